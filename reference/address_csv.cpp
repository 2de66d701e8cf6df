#include "reference/address_csv.h"

#include "data/marked_records.h"
#include "data/table.h"
#include "data/table_defs.h"

#include <QSet>
#include <algorithm>

namespace kartella::addresses {

namespace {

const QString nameField = QStringLiteral("NEV");
const QString countryField = QStringLiteral("ORSZ");
const QString postalCodeField = QStringLiteral("IRSZ");
const QString settlementField = QStringLiteral("TELEP");
const QString streetField = QStringLiteral("CIM");

// A header's text reduced to lower-case letters and digits without accents.
QString headerKey(const QString& text) {
    QString key;
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.isLetterOrNumber())
            key += c.toLower();
    return key;
}

// The header texts each field is recognised by, as headerKey gives them.
const QHash<QString, QString>& headerAliases() {
    static const QHash<QString, QString> aliases = [] {
        QHash<QString, QString> a;
        const auto add = [&a](const QString& field, std::initializer_list<const char*> keys) {
            for (const char* key : keys)
                a.insert(QString::fromLatin1(key), field);
        };
        add(nameField, {"nev", "neve", "name", "partner", "partnernev", "partnerneve", "felado", "feladonev",
                        "feladoneve", "cimzett"});
        add(QStringLiteral("TIP"), {"tip", "tipus", "partnertipus", "type"});
        add(countryField, {"orsz", "orszag", "country"});
        add(postalCodeField, {"irsz", "irszam", "iranyitoszam", "isz", "postalcode", "zip"});
        add(settlementField, {"telep", "telepules", "varos", "helyseg", "city"});
        add(streetField, {"cim", "utca", "utcahazszam", "kozterulet", "address", "street"});
        return a;
    }();
    return aliases;
}

// Appends the value as values are compared: case folded, blanks at its ends left out and a run
// of blanks inside taken as one (simplified().toCaseFolded(), in one pass and no copies).
void appendFolded(QString& out, QStringView value) {
    bool blank = false;
    bool started = false;
    for (const QChar c : value) {
        if (c.isSpace()) {
            blank = started;
            continue;
        }
        if (blank)
            out += u' ';
        blank = false;
        started = true;
        out += c.toCaseFolded();
    }
}

QString folded(QStringView value) {
    QString out;
    out.reserve(value.size());
    appendFolded(out, value);
    return out;
}

bool hungarian(const QString& country) {
    if (country.isEmpty())
        return true;
    const QString c = folded(country);
    return c.isEmpty() || c == QStringLiteral("magyarország") || c == QStringLiteral("magyarorszag") ||
           c == QStringLiteral("hungary");
}

int fieldIndex(const data::TableDef& table, const QString& field) {
    for (int i = 0; i < table.fields.size(); ++i)
        if (table.fields[i].name == field)
            return i;
    return -1;
}

// The columns of a record that tell one address book entry from another.
struct KeyColumns {
    int name, country, postalCode, settlement, street;
    explicit KeyColumns(const data::TableDef& t)
        : name(fieldIndex(t, nameField)), country(fieldIndex(t, countryField)),
          postalCode(fieldIndex(t, postalCodeField)), settlement(fieldIndex(t, settlementField)),
          street(fieldIndex(t, streetField)) {}

    // Name and address, with no country and a Hungarian one taken alike.
    QString key(const QStringList& values) const {
        QString result;
        result.reserve(128);
        appendFolded(result, values[name]);
        result += u'\x1f';
        if (!hungarian(values[country]))
            appendFolded(result, values[country]);
        for (int column : {postalCode, settlement, street}) {
            result += u'\x1f';
            appendFolded(result, values[column]);
        }
        return result;
    }
};

} // namespace

QStringList fileFields(const data::TableDef& table) {
    QStringList fields;
    for (const data::FieldDef& f : table.fields)
        if (f.name != data::markField)
            fields << f.name;
    return fields;
}

QString fieldHeading(const QString& field) {
    static const QHash<QString, QString> headings{{nameField, QStringLiteral("Név")},
                                                  {QStringLiteral("TIP"), QStringLiteral("Típus")},
                                                  {countryField, QStringLiteral("Ország")},
                                                  {postalCodeField, QStringLiteral("Irányítószám")},
                                                  {settlementField, QStringLiteral("Település")},
                                                  {streetField, QStringLiteral("Cím")}};
    return headings.value(field, field);
}

QStringList fieldsFromHeader(const QStringList& header, const data::TableDef& table) {
    const QStringList available = fileFields(table);
    QStringList columns;
    for (const QString& cell : header) {
        QString field = headerAliases().value(headerKey(cell));
        if (!available.contains(field) || columns.contains(field))
            field.clear();
        columns << field;
    }
    return columns;
}

void PostalCodes::add(const QString& code, const QString& settlement) {
    m_settlements[code].append(settlement);
}

PostalCodes PostalCodes::read(const data::Table& irsz) {
    PostalCodes codes;
    irsz.forEachRecord({postalCodeField, settlementField},
                       [&codes](const QStringList& values) { codes.add(values[0], values[1]); });
    return codes;
}

QString ImportCheck::summary() const {
    return QStringLiteral("%1 rekord importálható, %2 hibás, %3 ismétlődő")
        .arg(accepted)
        .arg(faulty)
        .arg(repeated);
}

QList<QStringList> ImportCheck::acceptedRecords() const {
    QList<QStringList> result;
    result.reserve(accepted);
    for (const CheckedRow& row : rows)
        if (row.status == CheckedRow::Status::Accepted)
            result.append(row.values);
    return result;
}

QByteArray ImportCheck::rejectedCsv() const {
    QList<QStringList> lines{{QStringLiteral("Sor"), QStringLiteral("Hiba")}};
    lines.first() += header;
    for (const CheckedRow& row : rows)
        if (row.status != CheckedRow::Status::Accepted)
            lines.append(QStringList{QString::number(row.line), row.note} + row.fields);
    return csv::write(lines);
}

ImportCheck checkImport(const QList<csv::Record>& records, const ImportSettings& settings,
                        const data::TableDef& table, const PostalCodes& postalCodes,
                        const QList<QStringList>& stored) {
    const KeyColumns keys(table);
    // Where each column's value goes in the record, and the field it is.
    QList<int> target;
    for (const QString& field : settings.columns)
        target << (field.isEmpty() || field == data::markField ? -1 : fieldIndex(table, field));
    QSet<QString> storedKeys;
    storedKeys.reserve(stored.size());
    for (const QStringList& record : stored)
        storedKeys.insert(keys.key(record));
    QHash<QString, int> earlier; // an accepted row's key -> its line

    ImportCheck check;
    qsizetype from = 0;
    if (settings.headerRow && !records.isEmpty()) {
        check.header = records.first().fields;
        from = 1;
    }
    check.rows.reserve(records.size() - from);
    for (qsizetype r = from; r < records.size(); ++r) {
        const csv::Record& record = records[r];
        CheckedRow row;
        row.line = record.line;
        row.fields = record.fields;
        row.values = QStringList(QList<QString>(table.fields.size()));
        for (qsizetype c = 0; c < target.size() && c < record.fields.size(); ++c)
            if (target[c] >= 0)
                row.values[target[c]] = record.fields[c];

        QStringList faults;
        if (record.unterminatedQuote)
            faults << QStringLiteral("lezáratlan idézőjel");
        if (row.values[keys.name].trimmed().isEmpty())
            faults << QStringLiteral("hiányzik a név");
        for (qsizetype f = 0; f < table.fields.size(); ++f)
            if (row.values[f].size() > table.fields[f].size)
                faults << QStringLiteral("túl hosszú: %1 (legfeljebb %2 karakter)")
                              .arg(fieldHeading(table.fields[f].name))
                              .arg(table.fields[f].size);
        if (!faults.isEmpty()) {
            row.status = CheckedRow::Status::Faulty;
            row.note = faults.join(QStringLiteral("; "));
            ++check.faulty;
            check.rows.append(std::move(row));
            continue;
        }

        const QString code = row.values[keys.postalCode].trimmed();
        if (!code.isEmpty() && hungarian(row.values[keys.country])) {
            const QStringList settlements = postalCodes.settlementsOf(code);
            QString& settlement = row.values[keys.settlement];
            const QString typed = folded(settlement);
            const bool known = std::any_of(settlements.begin(), settlements.end(),
                                           [&typed](const QString& s) { return folded(s) == typed; });
            if (settlements.isEmpty()) {
                row.note = QStringLiteral("a(z) %1 irányítószám nincs az irányítószám-táblában").arg(code);
            } else if (!known) {
                if (settings.correctSettlements && settlements.size() == 1) {
                    row.note = settlement.trimmed().isEmpty()
                                   ? QStringLiteral("település kitöltve: %1").arg(settlements.first())
                                   : QStringLiteral("település javítva: %1 → %2")
                                         .arg(settlement, settlements.first());
                    settlement = settlements.first();
                } else {
                    row.note = QStringLiteral("a(z) %1 irányítószámhoz a táblában: %2")
                                   .arg(code, settlements.join(QStringLiteral(", ")));
                }
            }
        }

        const QString key = keys.key(row.values);
        if (storedKeys.contains(key)) {
            row.status = CheckedRow::Status::Repeated;
            row.note = QStringLiteral("már szerepel a táblában");
        } else if (const auto first = earlier.constFind(key); first != earlier.constEnd()) {
            row.status = CheckedRow::Status::Repeated;
            row.note = QStringLiteral("ismétli a(z) %1. sort").arg(first.value());
        } else {
            earlier.insert(key, row.line);
        }
        if (row.status == CheckedRow::Status::Repeated) {
            ++check.repeated;
        } else {
            ++check.accepted;
            if (!row.note.isEmpty())
                ++check.noted;
        }
        check.rows.append(std::move(row));
    }
    return check;
}

QList<QStringList> records(const data::Table& table, bool markedOnly) {
    QStringList fields;
    for (const data::FieldDef& f : table.definition().fields)
        fields << f.name;
    const qsizetype mark = fields.indexOf(data::markField);
    QList<QStringList> result;
    table.forEachRecord(fields, [&](const QStringList& values) {
        if (!markedOnly || values.value(mark) == data::markedText)
            result.append(values);
    });
    return result;
}

QByteArray exportCsv(const data::TableDef& table, const QList<QStringList>& records) {
    const QStringList fields = fileFields(table);
    QList<int> columns;
    QStringList header;
    for (const QString& field : fields) {
        columns << fieldIndex(table, field);
        header << fieldHeading(field);
    }
    QList<QStringList> rows{header};
    rows.reserve(records.size() + 1);
    for (const QStringList& record : records) {
        QStringList row;
        for (int c : columns)
            row << record.value(c);
        rows.append(row);
    }
    return csv::write(rows);
}

} // namespace kartella::addresses
