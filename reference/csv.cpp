#include "reference/csv.h"

#include <QStringDecoder>
#include <array>
#include <map>

namespace kartella::csv {

namespace {

// Windows-1250 bytes 0x80 to 0xFF; the five bytes the code page leaves undefined give the control
// characters of the same number, as Windows itself decodes them.
// A table of its own rather than the toolkit's converter, which knows this code page only where
// it was built with ICU.
constexpr std::array<char16_t, 128> windows1250High{
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, 0x0088, 0x2030, 0x0160, 0x2039, 0x015A,
    0x0164, 0x017D, 0x0179, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, 0x0098, 0x2122,
    0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, 0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6,
    0x00A7, 0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, 0x00B0, 0x00B1, 0x02DB, 0x0142,
    0x00B4, 0x00B5, 0x00B6, 0x00B7, 0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

const QByteArray utf8Bom("\xEF\xBB\xBF", 3);

bool validUtf8(QByteArrayView bytes) {
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    return !decoder.hasError();
}

} // namespace

const QList<Encoding>& encodings() {
    static const QList<Encoding> all{Encoding::Utf8WithBom, Encoding::Utf8, Encoding::Windows1250};
    return all;
}

QString encodingName(Encoding encoding) {
    switch (encoding) {
    case Encoding::Utf8:
        return QStringLiteral("UTF-8");
    case Encoding::Utf8WithBom:
        return QStringLiteral("UTF-8 (BOM)");
    case Encoding::Windows1250:
        break;
    }
    return QStringLiteral("Windows-1250");
}

Encoding detectEncoding(QByteArrayView bytes) {
    if (bytes.startsWith(utf8Bom))
        return Encoding::Utf8WithBom;
    return validUtf8(bytes) ? Encoding::Utf8 : Encoding::Windows1250;
}

QString decode(QByteArrayView bytes, Encoding encoding) {
    if (encoding == Encoding::Windows1250) {
        QString text(bytes.size(), Qt::Uninitialized);
        QChar* out = text.data();
        for (const char byte : bytes) {
            const auto b = static_cast<unsigned char>(byte);
            *out++ = QChar(b < 0x80 ? char16_t(b) : windows1250High[b - 0x80]);
        }
        return text;
    }
    if (bytes.startsWith(utf8Bom))
        bytes = bytes.sliced(utf8Bom.size());
    return QString::fromUtf8(bytes);
}

const QList<QChar>& separators() {
    static const QList<QChar> all{u';', u',', u'\t'};
    return all;
}

QString separatorName(QChar separator) {
    if (separator == u';')
        return QStringLiteral("pontosvessző (;)");
    if (separator == u',')
        return QStringLiteral("vessző (,)");
    return QStringLiteral("tabulátor");
}

QChar detectSeparator(QStringView text) {
    // The first records are enough, and a large file is not split three times for it.
    constexpr qsizetype sample = 64 * 1024;
    if (text.size() > sample) {
        const qsizetype end = text.lastIndexOf(u'\n', sample);
        text = text.first(end > 0 ? end : sample);
    }
    QChar best = u';';
    int bestScore = 0;
    for (const QChar separator : separators()) {
        const QList<Record> records = parse(text, separator).mid(0, 50);
        // The records that have the most common field count, when that count is above one.
        std::map<qsizetype, int> counts;
        for (const Record& r : records)
            ++counts[r.fields.size()];
        int score = 0;
        for (const auto& [fieldCount, recordCount] : counts)
            if (fieldCount > 1)
                score = std::max(score, recordCount);
        if (score > bestScore) {
            best = separator;
            bestScore = score;
        }
    }
    return best;
}

QList<Record> parse(QStringView text, QChar separator) {
    QList<Record> records;
    const qsizetype n = text.size();
    qsizetype i = 0;
    int line = 1;
    while (i < n) {
        // A line with nothing on it is no record.
        if (text[i] == u'\n' || text[i] == u'\r') {
            if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            ++i;
            ++line;
            continue;
        }
        Record record;
        record.line = line;
        bool recordEnds = false;
        while (!recordEnds) {
            QString field;
            if (i < n && text[i] == u'"') {
                ++i;
                bool closed = false;
                while (i < n) {
                    // Everything up to the next quote is the field's own, line breaks included.
                    qsizetype quote = text.indexOf(u'"', i);
                    if (quote < 0)
                        quote = n;
                    const QStringView run = text.sliced(i, quote - i);
                    line += int(run.count(u'\n'));
                    // A CR without LF after it ends a line as well.
                    for (qsizetype cr = run.indexOf(u'\r'); cr >= 0; cr = run.indexOf(u'\r', cr + 1))
                        if (i + cr + 1 >= n || text[i + cr + 1] != u'\n')
                            ++line;
                    field += run;
                    i = quote;
                    if (i >= n)
                        break;
                    if (i + 1 < n && text[i + 1] == u'"') {
                        field += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                if (!closed)
                    record.unterminatedQuote = true;
            }
            // An unquoted field, or what follows a closing quote before the separator.
            const qsizetype start = i;
            while (i < n && text[i] != separator && text[i] != u'\n' && text[i] != u'\r')
                ++i;
            field += text.sliced(start, i - start);
            record.fields.append(field);
            if (i < n && text[i] == separator) {
                ++i;
                continue;
            }
            recordEnds = true;
            if (i < n) {
                if (text[i] == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                    ++i;
                ++i;
                ++line;
            }
        }
        records.append(std::move(record));
    }
    return records;
}

QByteArray write(const QList<QStringList>& rows) {
    QString text;
    for (const QStringList& row : rows) {
        QStringList fields;
        fields.reserve(row.size());
        for (const QString& value : row) {
            const bool quote = value.contains(u';') || value.contains(u'"') || value.contains(u'\n') ||
                               value.contains(u'\r') || value.startsWith(u' ') || value.endsWith(u' ');
            if (quote)
                fields.append(u'"' + QString(value).replace(u'"', QStringLiteral("\"\"")) + u'"');
            else
                fields.append(value);
        }
        text += fields.join(u';');
        text += QStringLiteral("\r\n");
    }
    return utf8Bom + text.toUtf8();
}

} // namespace kartella::csv
