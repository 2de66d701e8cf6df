// The CSV reader and writer, the check of an address file's rows, the export that the import
// reads back, and the table's bulk insert, without any window.
#include "data/database.h"
#include "reference/address_csv.h"
#include "reference/csv.h"
#include "tests/support/database_fixture.h"

#include <QStringDecoder>
#include <QtTest>

using namespace kartella;
using testing::OpenDatabase;

namespace {

// "Név;Irányítószám;Település" and one partner, in Windows-1250 bytes (ő 0xF5, Ő 0xD5, á 0xE1,
// é 0xE9, ű 0xFB).
const QByteArray windows1250File("N\xE9v;Ir\xE1nyit\xF3sz\xE1m;Telep\xFCl\xE9s\r\n"
                                 "\xD5sz \xC1rp\xE1\x64 Kft.;7600;P\xE9\x63s\r\n"
                                 "T\xFBz\xF5 B\xE9la;9021;Gy\xF5r\r\n");
const QString decodedFile = QStringLiteral("Név;Irányitószám;Település\r\n"
                                           "Ősz Árpád Kft.;7600;Pécs\r\n"
                                           "Tűző Béla;9021;Győr\r\n");

QList<QStringList> fieldsOf(const QList<csv::Record>& records) {
    QList<QStringList> result;
    for (const csv::Record& r : records)
        result << r.fields;
    return result;
}

addresses::PostalCodes postalCodes() {
    addresses::PostalCodes codes;
    for (const auto& [code, settlement] : {std::pair{"7600", "Pécs"},
                                           {"1011", "Budapest"},
                                           {"9021", "Győr"},
                                           {"2943", "Bábolna"},
                                           {"2943", "Tárkány"}})
        codes.add(code, settlement);
    return codes;
}

// A partner record in field order: NEV TIP ORSZ IRSZ TELEP CIM TMP.
QStringList partner(const QString& name, const QString& code, const QString& settlement,
                    const QString& street, const QString& country = {}, const QString& type = {}) {
    return {name, type, country, code, settlement, street, QString()};
}

addresses::ImportCheck checkText(const QString& text, const QList<QStringList>& stored = {},
                                 bool correct = false) {
    const QList<csv::Record> records = csv::parse(text, u';');
    addresses::ImportSettings settings;
    settings.columns = addresses::fieldsFromHeader(records.value(0).fields, data::partnerTable());
    settings.correctSettlements = correct;
    return addresses::checkImport(records, settings, data::partnerTable(), postalCodes(), stored);
}

} // namespace

class AddressCsvTest : public QObject {
    Q_OBJECT

private slots:
    void encodingIsDetectedAndDecoded_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<int>("encoding");
        QTest::newRow("UTF-8 with BOM")
            << "\xEF\xBB\xBF" + decodedFile.toUtf8() << int(csv::Encoding::Utf8WithBom);
        QTest::newRow("UTF-8") << decodedFile.toUtf8() << int(csv::Encoding::Utf8);
        QTest::newRow("Windows-1250") << windows1250File << int(csv::Encoding::Windows1250);
        QTest::newRow("plain ASCII") << QByteArray("NEV;IRSZ\r\nKiss;7600\r\n") << int(csv::Encoding::Utf8);
    }
    void encodingIsDetectedAndDecoded() {
        QFETCH(QByteArray, bytes);
        QFETCH(int, encoding);
        QCOMPARE(int(csv::detectEncoding(bytes)), encoding);
        const QString text = csv::decode(bytes, csv::Encoding(encoding));
        if (QTest::currentDataTag() != QByteArray("plain ASCII"))
            QCOMPARE(text, decodedFile); // the byte order mark is not part of the text
    }

    // The code page's table against the toolkit's own converter, where this build has one.
    void windows1250MatchesTheToolkitsConverter() {
        QStringDecoder reference("windows-1250");
        if (!reference.isValid())
            QSKIP("this Qt has no Windows-1250 converter");
        for (int b = 0x80; b <= 0xFF; ++b) {
            const QByteArray byte(1, char(b));
            const QString expected = reference.decode(byte);
            QCOMPARE(csv::decode(byte, csv::Encoding::Windows1250),
                     expected.isEmpty() ? QString(QChar(0xFFFD)) : expected);
        }
    }

    void recordsAreSplit_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QList<QStringList>>("fields");
        QTest::addColumn<QList<int>>("lines");
        using Rows = QList<QStringList>;
        QTest::newRow("CR LF, empty fields kept") << "a;;c\r\n;b;\r\n"
                                                  << Rows{{"a", "", "c"}, {"", "b", ""}} << QList<int>{1, 2};
        QTest::newRow("LF and CR line ends, no end at the last")
            << "a;b\nc;d\re;f" << Rows{{"a", "b"}, {"c", "d"}, {"e", "f"}} << QList<int>{1, 2, 3};
        QTest::newRow("empty lines give no record") << "\r\na;b\r\n\r\n\nc;d\r\n"
                                                    << Rows{{"a", "b"}, {"c", "d"}} << QList<int>{2, 5};
        QTest::newRow("doubled quotes and the separator inside quotes")
            << "\"Kovács \"\"Kis\"\" Kft.\";\"Fő utca 1; II. em.\"\r\n"
            << Rows{{"Kovács \"Kis\" Kft.", "Fő utca 1; II. em."}} << QList<int>{1};
        QTest::newRow("line breaks inside quotes move the next record's line")
            << "\"Első\r\nmásodik\nharmadik\";x\r\nKiss;y\r\n"
            << Rows{{"Első\r\nmásodik\nharmadik", "x"}, {"Kiss", "y"}} << QList<int>{1, 4};
        QTest::newRow("a quote inside an unquoted field is a character")
            << "12\" lemez;a\"b\r\n"
            << Rows{{"12\" lemez", "a\"b"}} << QList<int>{1};
        QTest::newRow("an empty quoted field and a separator at the end")
            << "\"\";b;\r\n"
            << Rows{{"", "b", ""}} << QList<int>{1};
    }
    void recordsAreSplit() {
        QFETCH(QString, text);
        QFETCH(QList<QStringList>, fields);
        QFETCH(QList<int>, lines);
        const QList<csv::Record> records = csv::parse(text, u';');
        QCOMPARE(fieldsOf(records), fields);
        QList<int> starts;
        for (const csv::Record& r : records) {
            starts << r.line;
            QVERIFY(!r.unterminatedQuote);
        }
        QCOMPARE(starts, lines);
    }

    void aQuoteLeftOpenTakesTheRestOfTheFile() {
        const QList<csv::Record> records = csv::parse(u"Kiss;a\r\n\"Nagy;b\r\nKovács;c\r\n", u';');
        QCOMPARE(records.size(), 2);
        QVERIFY(!records[0].unterminatedQuote);
        QVERIFY(records[1].unterminatedQuote);
        QCOMPARE(records[1].fields, QStringList({"Nagy;b\r\nKovács;c\r\n"}));
    }

    void separatorIsDetected_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QChar>("separator");
        QTest::newRow("semicolon, commas in the values")
            << "Név;Cím\r\n\"Kovács, Kis Kft.\";Fő utca 1., II. em.\r\nNagy Bt.;Ady u. 2.\r\n"
            << QChar(';');
        QTest::newRow("comma, semicolon inside quotes")
            << "Név,Cím\r\nKiss,\"Fő u. 1; hátsó\"\r\nNagy,Ady u. 2\r\n"
            << QChar(',');
        QTest::newRow("tab") << "Név\tIrsz\tCím\r\nKiss, Anna\t7600\tFő u. 1\r\n" << QChar('\t');
        QTest::newRow("one column: semicolon") << "Kiss Anna\r\nNagy Béla\r\n" << QChar(';');
    }
    void separatorIsDetected() {
        QFETCH(QString, text);
        QFETCH(QChar, separator);
        QCOMPARE(csv::detectSeparator(text), separator);
    }

    void writtenRowsReadBackUnchanged() {
        const QList<QStringList> rows{{"Név", "Cím"},
                                      {"Kovács \"Kis\" Kft.", "Fő utca 1; II. em."},
                                      {"  két blank elöl", "utána egy "},
                                      {"Több\r\nsoros", "Sor\nvég"},
                                      {"", "Ősz, Tűző; Ű"}};
        const QByteArray bytes = csv::write(rows);
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QVERIFY(bytes.contains("\r\n"));
        QCOMPARE(csv::detectEncoding(bytes), csv::Encoding::Utf8WithBom);
        const QString text = csv::decode(bytes, csv::Encoding::Utf8WithBom);
        QCOMPARE(csv::detectSeparator(text), QChar(';'));
        QCOMPARE(fieldsOf(csv::parse(text, u';')), rows);
    }

    void headerNamesAssignTheColumns_data() {
        QTest::addColumn<QString>("header");
        QTest::addColumn<bool>("partners");
        QTest::addColumn<QStringList>("fields");
        QTest::newRow("export headings") << "Név;Típus;Ország;Irányítószám;Település;Cím" << true
                                         << QStringList{"NEV", "TIP", "ORSZ", "IRSZ", "TELEP", "CIM"};
        QTest::newRow("field names, another order, a column left out")
            << "cim;Megjegyzés;IRSZ;nev;TELEP" << true << QStringList{"CIM", "", "IRSZ", "NEV", "TELEP"};
        QTest::newRow("usual variants") << " Ir. szám ;Irányító szám;Partner neve;Város;Utca, házszám" << true
                                        << QStringList{"IRSZ", "", "NEV", "TELEP", "CIM"};
        QTest::newRow("senders have no type") << "Név;Típus;Cím" << false << QStringList{"NEV", "", "CIM"};
        QTest::newRow("no header") << "Kiss Anna;7600;Pécs" << true << QStringList{"", "", ""};
    }
    void headerNamesAssignTheColumns() {
        QFETCH(QString, header);
        QFETCH(bool, partners);
        QFETCH(QStringList, fields);
        QCOMPARE(addresses::fieldsFromHeader(header.split(';'),
                                             partners ? data::partnerTable() : data::feladoTable()),
                 fields);
    }

    // Every kind of row the check tells apart, in one file.
    void everyRowIsChecked() {
        const QString file = "Név;Típus;Ország;Irányítószám;Település;Cím\r\n"
                             "Kiss Anna;Vevő;;7600;Pécs;Fő utca 1.\r\n"                 // 2 accepted
                             ";Vevő;;7600;Pécs;Fő utca 2.\r\n"                          // 3 no name
                             "   ;;;;;\r\n"                                             // 4 blank name
                             "Nagy Béla;Nagyon fontos vevő;;7600;Pécs;Ady u. 3.\r\n"    // 5 type too long
                             "Szabó Kft.;;Magyarország;7601;Pécs;Rákóczi út 4.\r\n"     // 6 unknown code
                             "Tóth Bt.;;;7600;Szeged;Kossuth tér 5.\r\n"                // 7 other settlement
                             "Varga Zrt.;;;2943;tárkány;Petőfi u. 6.\r\n"               // 8 second of two
                             "Wien GmbH;;Ausztria;1010;Wien;Ring 7.\r\n"                // 9 foreign code
                             "KOVÁCS  JÁNOS;;Magyarország;1011;Budapest;Fő utca 8.\r\n" // 10 stored
                             "kiss anna;Szállító;;7600;Pécs;Fő utca 1.\r\n"             // 11 repeats 2
                             "Molnár Éva;;;9021;Győr;\"Baross u. 9.\r\n";               // 12 quote open
        const QList<QStringList> stored{partner("Kovács János", "1011", "Budapest", "Fő utca 8.")};
        const addresses::ImportCheck check = checkText(file, stored);

        QCOMPARE(check.summary(), QString("5 rekord importálható, 4 hibás, 2 ismétlődő"));
        QCOMPARE(check.noted, 2);
        using S = addresses::CheckedRow::Status;
        const QList<std::tuple<int, S, QString>> expected{
            {2, S::Accepted, ""},
            {3, S::Faulty, "hiányzik a név"},
            {4, S::Faulty, "hiányzik a név"},
            {5, S::Faulty, "túl hosszú: Típus (legfeljebb 15 karakter)"},
            {6, S::Accepted, "a(z) 7601 irányítószám nincs az irányítószám-táblában"},
            {7, S::Accepted, "a(z) 7600 irányítószámhoz a táblában: Pécs"},
            {8, S::Accepted, ""},
            {9, S::Accepted, ""},
            {10, S::Repeated, "már szerepel a táblában"},
            {11, S::Repeated, "ismétli a(z) 2. sort"},
            {12, S::Faulty, "lezáratlan idézőjel"},
        };
        QCOMPARE(check.rows.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            const auto& [line, status, note] = expected[i];
            QCOMPARE(check.rows[i].line, line);
            QCOMPARE(int(check.rows[i].status), int(status));
            QCOMPARE(check.rows[i].note, note);
        }
        // Values go to their fields as the file holds them.
        QCOMPARE(check.acceptedRecords().first(),
                 partner("Kiss Anna", "7600", "Pécs", "Fő utca 1.", "", "Vevő"));
        QCOMPARE(check.acceptedRecords().size(), 5);
    }

    void settlementsAreCorrectedOnRequest() {
        const QString file = "Név;Irányítószám;Település\r\n"
                             "Tóth Bt.;7600;Szeged\r\n"
                             "Varga Zrt.;2943;Győr\r\n" // two settlements for the code: none chosen
                             "Pap Kft.;9021;\r\n";
        const addresses::ImportCheck kept = checkText(file);
        QCOMPARE(kept.acceptedRecords().at(0).at(4), QString("Szeged"));
        const addresses::ImportCheck corrected = checkText(file, {}, true);
        QCOMPARE(corrected.summary(), QString("3 rekord importálható, 0 hibás, 0 ismétlődő"));
        QCOMPARE(corrected.rows[0].note, QString("település javítva: Szeged → Pécs"));
        QCOMPARE(corrected.rows[1].note, QString("a(z) 2943 irányítószámhoz a táblában: Bábolna, Tárkány"));
        QCOMPARE(corrected.rows[2].note, QString("település kitöltve: Győr"));
        QStringList settlements;
        for (const QStringList& r : corrected.acceptedRecords())
            settlements << r.at(4);
        QCOMPARE(settlements, QStringList({"Pécs", "Győr", "Győr"}));
    }

    // A corrected settlement can make a row repeat a stored record.
    void aCorrectedRowIsCheckedForRepeatsAsCorrected() {
        const QString file = "Név;Irányítószám;Település;Cím\r\nTóth Bt.;7600;Pécz;Fő u. 1.\r\n";
        const QList<QStringList> stored{partner("Tóth Bt.", "7600", "Pécs", "Fő u. 1.")};
        QCOMPARE(checkText(file, stored).summary(), QString("1 rekord importálható, 0 hibás, 0 ismétlődő"));
        QCOMPARE(checkText(file, stored, true).summary(),
                 QString("0 rekord importálható, 0 hibás, 1 ismétlődő"));
    }

    void rejectedRowsAreWrittenWithLineAndReason() {
        const addresses::ImportCheck check =
            checkText("Név;Cím\r\nKiss Anna;Fő u. 1.\r\n;\"Ady\r\nu. 2.\"\r\nKiss Anna;Fő u. 1.\r\n");
        const QList<csv::Record> saved =
            csv::parse(csv::decode(check.rejectedCsv(), csv::Encoding::Utf8WithBom), u';');
        QCOMPARE(fieldsOf(saved),
                 (QList<QStringList>{{"Sor", "Hiba", "Név", "Cím"},
                                     {"3", "hiányzik a név", "", "Ady\r\nu. 2."},
                                     {"5", "ismétli a(z) 2. sort", "Kiss Anna", "Fő u. 1."}}));
    }

    // Export, then import of the same file: nothing new, nothing changed, whatever the values hold.
    void exportReadsBackUnchanged_data() {
        QTest::addColumn<bool>("partners");
        QTest::newRow("partners") << true;
        QTest::newRow("senders") << false;
    }
    void exportReadsBackUnchanged() {
        QFETCH(bool, partners);
        OpenDatabase o;
        data::Table& table = partners ? o.db.tbl_Partner : o.db.tbl_Felado;
        const QList<QStringList> values{
            {"Kovács \"Kis\" Kft.", "Vevő", "Magyarország", "7600", "Pécs", "Fő utca 1; II. em."},
            {"  Blank elöl ", "", "", "7601", "Nincsilyen", "Két\r\nsorban"},
            {"Wien GmbH", "Egyéb", "Ausztria", "1010", "Wien", "Ring 7"},
            {"Ősz, Tűző", "", "", "", "", ""}};
        for (const QStringList& v : values) {
            QStringList pairs{"NEV", v[0], "ORSZ", v[2], "IRSZ", v[3], "TELEP", v[4], "CIM", v[5]};
            if (partners)
                pairs << "TIP" << v[1];
            OpenDatabase::add(table, pairs);
        }
        const QList<QStringList> stored = addresses::records(table);
        const QByteArray file = addresses::exportCsv(table.definition(), stored);
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));
        QVERIFY(file.contains(partners ? "Név;Típus;Ország;Irányítószám;Település;Cím\r\n"
                                       : "Név;Ország;Irányítószám;Település;Cím\r\n"));

        const csv::Encoding encoding = csv::detectEncoding(file);
        const QString text = csv::decode(file, encoding);
        const QList<csv::Record> records = csv::parse(text, csv::detectSeparator(text));
        addresses::ImportSettings settings;
        settings.columns = addresses::fieldsFromHeader(records.first().fields, table.definition());
        const addresses::ImportCheck check = addresses::checkImport(
            records, settings, table.definition(), addresses::PostalCodes::read(o.db.tbl_Irsz), stored);
        QCOMPARE(check.summary(), QString("0 rekord importálható, 0 hibás, 4 ismétlődő"));
        // Read into an empty table, the same file gives the same records back.
        const addresses::ImportCheck fresh = addresses::checkImport(
            records, settings, table.definition(), addresses::PostalCodes::read(o.db.tbl_Irsz), {});
        QCOMPARE(fresh.acceptedRecords(), stored);
    }

    void markedOnlyExportsTheMarkedRecords() {
        OpenDatabase o;
        testing::addParties(o.db.tbl_Felado, {{"A", "7600", "Pécs", "x"}, {"B", "7600", "Pécs", "y"}});
        o.db.tbl_Felado.first();
        o.db.tbl_Felado.edit();
        o.db.tbl_Felado.setFieldAsText("TMP", "X");
        o.db.tbl_Felado.post();
        QCOMPARE(addresses::records(o.db.tbl_Felado, true).size(), 1);
        QCOMPARE(addresses::records(o.db.tbl_Felado, true).first().first(), QString("A"));
        QCOMPARE(addresses::records(o.db.tbl_Felado).size(), 2);
    }

    // The table's bulk insert: all or nothing, and another copy sees the records.
    void bulkInsertStoresAllOrNothing() {
        OpenDatabase o;
        data::Table& table = o.db.tbl_Partner;
        testing::addParties(table, {{"Meglévő", "7600", "Pécs", "Fő u. 1."}});
        QList<QStringList> records;
        for (int i = 0; i < 1200; ++i)
            records << partner(QString("Partner %1").arg(i), "7600", "Pécs", QString("Ady u. %1.").arg(i));

        // Given up half-way: nothing stored.
        QVERIFY(!table.insertRecords(records, [](int written) { return written < 600; }));
        QCOMPARE(table.recordCount(), 1);
        // A value too long for its field: refused before anything is written.
        QList<QStringList> tooLong = records;
        tooLong.last()[1] = QString(16, 'x');
        QVERIFY_THROWS_EXCEPTION(data::DatabaseError, table.insertRecords(tooLong));
        QCOMPARE(table.recordCount(), 1);

        data::Connection other;
        other.setLocation(o.dir.path());
        data::Table copy(other, data::partnerTable());
        copy.setPassword(data::partnerTable().password);
        copy.open();
        QCOMPARE(copy.fieldValues("NEV").size(), 1); // the other copy holds a reading already

        table.first();
        QList<int> progress;
        QVERIFY(table.insertRecords(records, [&](int written) {
            progress << written;
            return true;
        }));
        QCOMPARE(progress.first(), 0);
        QCOMPARE(progress.last(), 1200);
        QCOMPARE(table.recordCount(), 1201);
        QCOMPARE(table.fieldAsText("NEV"), QString("Meglévő")); // the current record stays
        QCOMPARE(table.valueAt(1200, "CIM"), QString("Ady u. 1199."));
        QCOMPARE(table.fieldValues("NEV").size(), 1201);

        // Another copy sees them in the list it reads next.
        const QStringList names = copy.fieldValues("NEV");
        QCOMPARE(names.size(), 1201);
        QCOMPARE(names.last(), QString("Partner 1199"));
    }
};

QTEST_GUILESS_MAIN(AddressCsvTest)
#include "address_csv_test.moc"
