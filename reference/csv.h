#pragma once
// Comma-separated text as spreadsheet programs write and read it: the file's encoding and
// separator recognised, records split with quoted fields (doubled quotes, line breaks inside),
// and records written so that a Hungarian spreadsheet opens them with a double-click.
// No widgets: the import window drives it, tests and benchmarks call it directly.

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace kartella::csv {

enum class Encoding {
    Utf8,        // without a byte order mark
    Utf8WithBom, // what the export writes, and spreadsheet programs' "CSV UTF-8"
    Windows1250, // what spreadsheet programs on Hungarian Windows write as plain "CSV"
};

// The encodings in the order the import window offers them, and their names there.
const QList<Encoding>& encodings();
QString encodingName(Encoding encoding);

// A UTF-8 byte order mark, else valid UTF-8, else Windows-1250 (which any byte sequence is).
Encoding detectEncoding(QByteArrayView bytes);
// The text without its byte order mark. Bytes that are not valid UTF-8 become U+FFFD.
QString decode(QByteArrayView bytes, Encoding encoding);

// The separators the import window offers, and their names there.
const QList<QChar>& separators();
QString separatorName(QChar separator);

// The separator among ';', ',' and tab that splits the first records of the text into the same
// number of fields (more than one) most often; ';' when none does better.
QChar detectSeparator(QStringView text);

struct Record {
    int line = 0; // the line of the text the record starts on, from 1
    QStringList fields;
    bool unterminatedQuote = false; // a quoted field ran to the end of the text
};

// The records of the text. Line ends are CR LF, LF or CR; a field that starts with '"' is quoted
// (a doubled quote in it is one quote, separators and line breaks in it are its own), a quote
// anywhere else is an ordinary character. Empty lines give no record.
QList<Record> parse(QStringView text, QChar separator);

// The rows as UTF-8 with a byte order mark, ';' between fields and CR LF after each row; a field
// holding ';', '"', a line break or leading or trailing blanks is quoted.
QByteArray write(const QList<QStringList>& rows);

} // namespace kartella::csv
