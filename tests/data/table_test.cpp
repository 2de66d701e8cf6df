#include "data/config_store.h"
#include "data/server.h"
#include "data/table.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_support.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>
#include <sqlite3.h>

using namespace kartella;
using namespace kartella::data;

namespace {

struct Tables {
    testing::ProgramDirectory dir;
    Connection connection;
    Table irsz{connection, irszTable()};
    Table partner{connection, partnerTable()};
    Table config{connection, configTable()};

    Tables() {
        connection.setLocation(dir.path());
        connection.connect();
        for (Table* t : {&irsz, &partner, &config}) {
            t->setPassword(t->definition().password);
            t->open();
        }
    }
};

// The partner table as another copy of the program sees it: its own connection to the same files.
struct OtherCopy {
    Connection connection;
    Table partner{connection, partnerTable()};

    explicit OtherCopy(const Tables& t) {
        connection.setLocation(t.dir.path());
        partner.setPassword(partnerTable().password);
        partner.open();
    }
};

void add(Table& table, const QStringList& fieldsAndValues) {
    table.insert();
    for (int i = 0; i + 1 < fieldsAndValues.size(); i += 2)
        table.setFieldAsText(fieldsAndValues[i], fieldsAndValues[i + 1]);
    table.post();
}

// A partner file of count records, written in one go.
void makePartnerFile(const QString& file, int count) {
    QList<QStringList> records;
    for (int i = 0; i < count; ++i)
        records.append({QString("Partner %1").arg(i), "", "", "", "", QString("Utca %1.").arg(i), ""});
    createTableFile(file, partnerTable(), partnerTable().password, records);
}

// Writes garbage over size bytes of the file from offset, as a failing disk or program would.
void overwrite(const QString& file, qint64 offset, int size) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(QByteArray(size, char(0x5a)));
}

QByteArray contents(const QString& file) {
    QFile f(file);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QStringList column(Table& table, const QString& field) {
    QStringList values;
    for (table.first(); !table.eof(); table.next())
        values << table.fieldAsText(field);
    return values;
}

void addSettlements(Table& irsz) {
    const QStringList rows{"7600", "Pécs",
                           "1011", "Budapest",
                           "3525", "Miskolc",
                           "8000", "Székesfehérvár",
                           "2000", "Szentendre",
                           "9700", "Szombathely",
                           "3300", "Eger",
                           "8900", "Zalaegerszeg",
                           "6000", "Kecskemét",
                           "3600", "Ózd",
                           "9400", "Sopron",
                           "2800", "Tatabánya",
                           "5600", "Békéscsaba",
                           "3390", "Füzesabony",
                           "4028", "Debrecen",
                           "9021", "Győr",
                           "7634", "Pécs",
                           "8174", "Balatonkenese",
                           "2943", "Bábolna",
                           "8693", "Öreglak",
                           "2870", "Kisbér",
                           "2881", "Ászár",
                           "5000", "Szolnok",
                           "2700", "Cegléd",
                           "2300", "Ráckeve",
                           "4400", "Nyíregyháza",
                           "9200", "Mosonmagyaróvár",
                           "6400", "Kiskunhalas",
                           "7100", "Szekszárd",
                           "2600", "Vác",
                           "8800", "Nagykanizsa",
                           "3000", "Hatvan",
                           "1111", "bácsalmás",
                           "9300", "Csorna",
                           "8300", "Cuha"};
    for (int i = 0; i < rows.size(); i += 2)
        add(irsz, {"IRSZ", rows[i], "TELEP", rows[i + 1]});
}

} // namespace

class TableTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;

private slots:
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
    }

    void cursorWalksInInsertionOrder() {
        Tables t;
        QVERIFY(t.partner.eof());
        QCOMPARE(t.partner.recordCount(), 0);
        QCOMPARE(t.partner.fieldAsText("NEV"), QString());
        for (const char* name : {"Zoltán Kft.", "Ádám Bt.", "Béla"})
            add(t.partner, {"NEV", name});
        QCOMPARE(column(t.partner, "NEV"), QStringList({"Zoltán Kft.", "Ádám Bt.", "Béla"}));
        QVERIFY(t.partner.eof());
        t.partner.last();
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Béla"));
        t.partner.prior();
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Ádám Bt."));
        t.partner.open(); // opening an open table does nothing
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Ádám Bt."));
        t.partner.close();
        t.partner.close();
        QVERIFY(!t.partner.isOpen());
    }

    void indexesOrderHungarianIgnoringCase() {
        Tables t;
        addSettlements(t.irsz);
        t.irsz.setIndex("TELEP");
        const QStringList names = column(t.irsz, "TELEP");
        // Á sorts with A, Ö after O, "bácsalmás" among the B's in spite of its case, Cs after C.
        QVERIFY(names.indexOf("Ászár") < names.indexOf("Bábolna"));
        QVERIFY(names.indexOf("Ózd") < names.indexOf("Öreglak"));
        QVERIFY(names.indexOf("Öreglak") < names.indexOf("Pécs"));
        QVERIFY(names.indexOf("Bábolna") < names.indexOf("bácsalmás"));
        QVERIFY(names.indexOf("bácsalmás") < names.indexOf("Balatonkenese"));
        QVERIFY(names.indexOf("Cuha") < names.indexOf("Csorna"));
        QVERIFY(names.indexOf("Sopron") < names.indexOf("Szekszárd"));
        t.irsz.setIndex("IRSZ");
        QCOMPARE(column(t.irsz, "IRSZ").first(), QString("1011"));
        QCOMPARE(column(t.irsz, "IRSZ").last(), QString("9700"));
    }

    void findNearestAndFindKey_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("nearest");
        QTest::addColumn<bool>("found");
        QTest::newRow("prefix") << "TELEP"
                                << "Bu"
                                << "Budapest" << false;
        QTest::newRow("lower-case prefix") << "TELEP"
                                           << "bu"
                                           << "Budapest" << false;
        QTest::newRow("whole name any case") << "TELEP"
                                             << "pécs"
                                             << "Pécs" << true;
        QTest::newRow("accent is a letter") << "TELEP"
                                            << "Ö"
                                            << "Öreglak" << false;
        QTest::newRow("between") << "TELEP"
                                 << "Kisk"
                                 << "Kiskunhalas" << false;
        QTest::newRow("past the end") << "TELEP"
                                      << "Zz"
                                      << "Zalaegerszeg" << false;
        QTest::newRow("code exact") << "IRSZ"
                                    << "3390"
                                    << "Füzesabony" << true;
        QTest::newRow("code nearest") << "IRSZ"
                                      << "3391"
                                      << "Miskolc" << false;
    }
    void findNearestAndFindKey() {
        QFETCH(QString, index);
        QFETCH(QString, search);
        QFETCH(QString, nearest);
        QFETCH(bool, found);
        Tables t;
        addSettlements(t.irsz);
        t.irsz.setIndex(index);
        t.irsz.findNearest(search);
        QCOMPARE(t.irsz.fieldAsText("TELEP"), nearest);
        QCOMPARE(t.irsz.findKey(search), found);
        if (found)
            QCOMPARE(t.irsz.fieldAsText("TELEP"), nearest);
    }

    void locateIsExactAndFirstInOrder() {
        Tables t;
        addSettlements(t.irsz);
        QVERIFY(t.irsz.locate("TELEP", "Pécs"));
        QCOMPARE(t.irsz.fieldAsText("IRSZ"), QString("7600")); // the first of Pécs's codes
        QVERIFY(!t.irsz.locate("TELEP", "pécs"));
        QVERIFY(!t.irsz.locate("TELEP", "Pé"));
        QVERIFY(!t.irsz.locate("TELEP", ""));
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.irsz.locate("NOPE", "x"));
    }

    void postKeepsTheStoredRecordCurrent() {
        Tables t;
        addSettlements(t.irsz);
        t.irsz.setIndex("TELEP");
        add(t.irsz, {"IRSZ", "8600", "TELEP", "Siófok"});
        QCOMPARE(t.irsz.fieldAsText("TELEP"), QString("Siófok"));
        t.irsz.next();
        QCOMPARE(t.irsz.fieldAsText("TELEP"), QString("Sopron")); // where the index put it
        t.irsz.edit();
        t.irsz.setFieldAsText("TELEP", "Abaújszántó");
        t.irsz.post();
        QCOMPARE(t.irsz.fieldAsText("TELEP"), QString("Abaújszántó"));
        QCOMPARE(t.irsz.currentRow(), 0);

        add(t.partner, {"NEV", "Első"});
        add(t.partner, {"NEV", "Második"});
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Második"));
    }

    void deleteMakesTheFollowingRecordCurrent() {
        Tables t;
        for (const char* name : {"A", "B", "C"})
            add(t.partner, {"NEV", name});
        t.partner.first();
        t.partner.remove();
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("B"));
        t.partner.last();
        t.partner.remove(); // the last one: the new last becomes current
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("B"));
        t.partner.remove();
        QCOMPARE(t.partner.recordCount(), 0);
        QVERIFY(t.partner.eof());
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.partner.remove());
    }

    void cancelRestoresAndMovingAwayPosts() {
        Tables t;
        add(t.partner, {"NEV", "Régi"});
        t.partner.edit();
        t.partner.setFieldAsText("NEV", "Új");
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Új"));
        t.partner.cancel();
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Régi"));
        t.partner.edit();
        t.partner.setFieldAsText("NEV", "Új");
        t.partner.first(); // leaving the record stores it rather than losing the change
        QCOMPARE(t.partner.state(), Table::State::Browse);
        t.partner.refresh();
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Új"));
    }

    void tooLongTextIsRefusedAndNothingStored() {
        Tables t;
        add(t.partner, {"NEV", "Kiss"});
        t.partner.edit();
        t.partner.setFieldAsText("NEV", QString(partyTextSize + 1, 'x'));
        t.partner.setFieldAsText("CIM", "Fő utca 1.");
        try {
            t.partner.post();
            QFAIL("post accepted a name longer than the field");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("NEV") && e.text().contains(QString::number(partyTextSize)),
                     qPrintable(e.text()));
        }
        QCOMPARE(t.partner.state(), Table::State::Edit);
        t.partner.cancel();
        OtherCopy other(t);
        Table& fresh = other.partner;
        QCOMPARE(fresh.fieldAsText("NEV"), QString("Kiss"));
        QCOMPARE(fresh.fieldAsText("CIM"), QString());
    }

    void filterShowsOnlyMatchingRecords() {
        Tables t;
        for (const auto& [name, mark] : {std::pair{"A", "X"}, {"B", ""}, {"C", "X"}, {"D", ""}})
            add(t.partner, {"NEV", name, "TMP", mark});
        t.partner.setFilter("TMP = 'X'");
        QCOMPARE(t.partner.recordCount(), 4); // not in force until switched on
        t.partner.setFiltered(true);
        QCOMPARE(t.partner.recordCount(), 2);
        QCOMPARE(column(t.partner, "NEV"), QStringList({"A", "C"}));
        QStringList seen;
        t.partner.forEachRecord({"NEV", "NOPE"}, [&](const QStringList& v) { seen << v.join('|'); });
        QCOMPARE(seen, QStringList({"A|", "C|"}));
        QVERIFY(t.partner.locate("NEV", "C"));
        QVERIFY(!t.partner.locate("NEV", "B")); // hidden by the filter

        t.partner.setFieldOnVisibleRecords("TMP", "");
        QCOMPARE(t.partner.recordCount(), 0);
        t.partner.setFiltered(false);
        QCOMPARE(column(t.partner, "TMP"), QStringList({"", "", "", ""}));
    }

    void filterExpressionsOtherThanFieldEqualsValueAreRefused_data() {
        QTest::addColumn<QString>("expression");
        QTest::newRow("unknown field") << "XYZ = 'X'";
        QTest::newRow("other operator") << "TMP <> 'X'";
        QTest::newRow("unquoted") << "TMP = X";
        QTest::newRow("two terms") << "TMP = 'X' OR NEV = 'A'";
        QTest::newRow("injection") << "TMP = 'X'; DROP TABLE Partner";
    }
    void filterExpressionsOtherThanFieldEqualsValueAreRefused() {
        QFETCH(QString, expression);
        Tables t;
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.partner.setFilter(expression));
        QCOMPARE(t.partner.filter(), QString());
    }

    void passwordAndMissingFileRefuseToOpen() {
        testing::ProgramDirectory dir;
        Connection c;
        c.setLocation(dir.path());
        Table partner(c, partnerTable());
        partner.setPassword("rossz");
        try {
            partner.open();
            QFAIL("opened with a wrong password");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("Partner") && e.text().contains("jelszó"), qPrintable(e.text()));
        }
        QVERIFY(!partner.isOpen());
        partner.setPassword("QJTMVB"); // passwords are case-sensitive
        QVERIFY_THROWS_EXCEPTION(DatabaseError, partner.open());
        partner.setPassword("qjtmvb");
        partner.open();
        QVERIFY(partner.isOpen());

        if (testing::onTestServer())
            return; // no files there
        QVERIFY(QFile::remove(dir.filePath("Orsz.db")));
        Table orsz(c, orszTable());
        orsz.setPassword("QJTMVB");
        try {
            orsz.open();
            QFAIL("opened a missing table");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("Orsz") && e.text().contains(QDir::toNativeSeparators(dir.path())),
                     qPrintable(e.text()));
        }
        QVERIFY(!QFile::exists(dir.filePath("Orsz.db"))); // the program never creates a table
    }

    void tablesOpenInTheCurrentDirectoryWhenNoLocationIsSet() {
        testing::ProgramDirectory dir;
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        Connection c;
        Table felado(c, feladoTable());
        felado.open();
        add(felado, {"NEV", "Iroda"});
        const QString opened = c.filePath(feladoTable());
        QDir::setCurrent(before);
        QCOMPARE(QFileInfo(opened).canonicalFilePath(),
                 QFileInfo(dir.filePath("Felado.db")).canonicalFilePath());
        c.disconnect();
        QVERIFY(!felado.isOpen());
    }

    // The server setting in the program directory: a connection string, a URI or a service name,
    // with comment lines; an empty one is refused rather than taken for "no server".
    void theServerSettingIsReadFromTheProgramDirectory_data() {
        QTest::addColumn<QByteArray>("file");
        QTest::addColumn<QString>("setting");
        QTest::newRow("connection string")
            << QByteArray("host=db.iroda.lan dbname=kartella\n") << "host=db.iroda.lan dbname=kartella";
        QTest::newRow("on lines, with comments")
            << QByteArray("# az iroda kiszolgálója\r\nhost=db.iroda.lan\r\n\r\ndbname=kartella\r\n")
            << "host=db.iroda.lan dbname=kartella";
        QTest::newRow("service name") << QByteArray("kartella\n") << "service=kartella";
        QTest::newRow("URI") << QByteArray("postgresql://db.iroda.lan/kartella")
                             << "postgresql://db.iroda.lan/kartella";
        QTest::newRow("only a comment") << QByteArray("# semmi\n") << "";
    }
    void theServerSettingIsReadFromTheProgramDirectory() {
        QFETCH(QByteArray, file);
        QFETCH(QString, setting);
        QTemporaryDir dir;
        QCOMPARE(serverSettingIn(dir.path()), QString()); // no file: the table files
        QFile f(dir.filePath("kartella-server.conf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(file);
        f.close();
        if (setting.isEmpty()) {
            QVERIFY_THROWS_EXCEPTION(DatabaseError, serverSettingIn(dir.path()));
            return;
        }
        QCOMPARE(serverSettingIn(dir.path()), setting);
    }

    // An office's IT sets the server up in libpq's service file; the setting names the service,
    // and the program names the server and database the service reached.
    void aServiceNameReachesTheServerOfTheServiceFile() {
        if (!testing::onTestServer())
            QSKIP("database server only");
        testing::ProgramDirectory dir;
        QTemporaryDir home;
        QFile services(home.filePath("pg_service.conf"));
        QVERIFY(services.open(QIODevice::WriteOnly));
        // The directory's own setting (a connection string) as the service's lines.
        const QString setting = dir.serverSetting();
        const qsizetype options = setting.indexOf(" options=");
        services.write("[iroda]\n" + setting.left(options).replace(' ', '\n').toUtf8() + '\n' +
                       setting.mid(options + 1).remove('\'').toUtf8() + '\n');
        services.close();
        qputenv("PGSERVICEFILE", services.fileName().toUtf8());
        QFile conf(dir.filePath("kartella-server.conf"));
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write("iroda\n");
        conf.close();
        Connection c;
        c.setLocation(dir.path());
        Table partner(c, partnerTable());
        partner.setPassword(partnerTable().password);
        partner.open();
        qunsetenv("PGSERVICEFILE");
        add(partner, {"NEV", "Kiss"});
        QCOMPARE(partner.recordCount(), 1);
        const QString host = setting.section("host=", 1).section(' ', 0, 0);
        QCOMPARE(c.serverName(), host + ", adatbázis: kartella");
        QCOMPARE(databaseInUse(c), "Adatbázis-kiszolgáló: " + host + ", adatbázis: kartella");
    }

    void configStoreWritesOneRecordPerKey() {
        Tables t;
        ConfigStore store(t.config);
        QCOMPARE(store.read("PRDIR"), std::optional<QString>());
        store.write("PRDIR", "/elso/indulas");
        QCOMPARE(t.config.recordCount(), 1);
        store.write("MASIK", "x");
        store.write("PRDIR", "/masodik/indulas");
        QCOMPARE(t.config.recordCount(), 2);
        QCOMPARE(store.read("PRDIR"), std::optional<QString>("/masodik/indulas"));
        QCOMPARE(store.read("MASIK"), std::optional<QString>("x"));
        QVERIFY(scripted.messages.isEmpty());
    }

    void configStoreReportsAFailedKeySearchThroughItsCaller() {
        Tables t;
        int reports = 0;
        ConfigStore store(t.config, [&reports] { ++reports; });
        store.write("PRDIR", "/a");
        QCOMPARE(store.read("PRDIR"), std::optional<QString>("/a"));
        QCOMPARE(reports, 0);
        t.config.close(); // every search now fails with a database error
        QCOMPARE(store.read("PRDIR"), std::optional<QString>());
        QCOMPARE(reports, 1);
        QVERIFY(scripted.messages.isEmpty()); // the table layer itself shows nothing
    }

    void fieldValuesMatchAWalkOfTheCursor_data() {
        QTest::addColumn<QString>("index");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("field");
        QTest::newRow("insertion order") << ""
                                         << ""
                                         << "TELEP";
        QTest::newRow("settlement order") << "TELEP"
                                          << ""
                                          << "TELEP";
        QTest::newRow("postal-code order, other field") << "IRSZ"
                                                        << ""
                                                        << "TELEP";
        QTest::newRow("filtered, duplicates kept") << "TELEP"
                                                   << "TELEP = 'Pécs'"
                                                   << "IRSZ";
        QTest::newRow("one record") << ""
                                    << "IRSZ = '3390'"
                                    << "TELEP";
        QTest::newRow("nothing visible") << "IRSZ"
                                         << "TELEP = 'Nincs'"
                                         << "IRSZ";
    }
    void fieldValuesMatchAWalkOfTheCursor() {
        QFETCH(QString, index);
        QFETCH(QString, filter);
        QFETCH(QString, field);
        Tables t;
        addSettlements(t.irsz);
        t.irsz.setIndex(index);
        t.irsz.setFilter(filter);
        t.irsz.setFiltered(!filter.isEmpty());
        const QStringList walked = column(t.irsz, field);
        const int walkRow = t.irsz.currentRow();
        const bool walkBof = t.irsz.bof();

        t.irsz.first();
        QSignalSpy moved(&t.irsz, &Table::currentChanged);
        QSignalSpy changed(&t.irsz, &Table::dataChanged);
        QCOMPARE(t.irsz.fieldValues(field), walked);
        QCOMPARE(moved.count(), t.irsz.recordCount() > 1 ? 1 : 0); // one move, not one per record
        QCOMPARE(changed.count(), 0);
        QCOMPARE(t.irsz.currentRow(), walkRow);
        QVERIFY(t.irsz.eof());
        QCOMPARE(t.irsz.bof(), walkBof);
        QCOMPARE(t.irsz.fieldAsText(field), walked.isEmpty() ? QString() : walked.last());
    }

    void fieldValuesAreReusedUntilTheTableChanges() {
        Tables t;
        for (const char* name : {"Kiss", "Nagy", "Kiss"})
            add(t.partner, {"NEV", name});
        const QStringList first = t.partner.fieldValues("NEV");
        QCOMPARE(first, QStringList({"Kiss", "Nagy", "Kiss"}));
        // The same data, not a second reading; another field's reading does not displace it.
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"", "", ""}));
        t.partner.first();
        t.partner.refresh();
        QCOMPARE(t.partner.fieldValues("NEV").constData(), first.constData());

        // Writes through this object.
        add(t.partner, {"NEV", "Tóth"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy", "Kiss", "Tóth"}));
        t.partner.first();
        t.partner.edit();
        t.partner.setFieldAsText("NEV", "Kovács");
        t.partner.post();
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kovács", "Nagy", "Kiss", "Tóth"}));
        t.partner.remove();
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kovács", "Nagy", "Kiss"}));
        t.partner.insert(); // a pending insert is posted first
        t.partner.setFieldAsText("NEV", "Fekete");
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kovács", "Nagy", "Kiss", "Fekete"}));
        QCOMPARE(t.partner.state(), Table::State::Browse);
        t.partner.setFieldOnVisibleRecords("CIM", "x");
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"x", "x", "x", "x"}));

        // The filter in force.
        t.partner.setFilter("NEV = 'Kiss'");
        t.partner.setFiltered(true);
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss"}));
        t.partner.setFiltered(false);
        QCOMPARE(t.partner.fieldValues("NEV").size(), 4);
    }

    void fieldValuesShowChangesByAnotherConnection() {
        Tables t;
        add(t.partner, {"NEV", "Kiss"});
        add(t.partner, {"NEV", "Nagy"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy"}));

        OtherCopy otherCopy(t);
        Table& other = otherCopy.partner;
        QVERIFY(other.locate("NEV", "Nagy"));
        other.edit();
        other.setFieldAsText("NEV", "Nagy Éva");
        other.post();
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy Éva"}));

        add(other, {"NEV", "Tóth"});
        QSignalSpy changed(&t.partner, &Table::dataChanged);
        QSignalSpy moved(&t.partner, &Table::currentChanged);
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy Éva", "Tóth"}));
        QCOMPARE(changed.count(), 1); // the new record shows, as after refresh()
        QCOMPARE(moved.count(), 1);
        QCOMPARE(t.partner.recordCount(), 3);
        QCOMPARE(t.partner.currentRow(), 2);
        QVERIFY(t.partner.eof());
        QCOMPARE(t.partner.fieldAsText("NEV"), QString("Tóth"));

        QVERIFY(other.locate("NEV", "Kiss"));
        other.remove();
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Nagy Éva", "Tóth"}));
    }

    // Records that another copy only added are read on their own and appended to every reading
    // held; any update or delete, alone or together with additions, makes a whole new reading.
    void fieldValuesAfterAnotherCopyAddsUpdatesOrDeletes() {
        Tables t;
        add(t.partner, {"NEV", "Kiss", "CIM", "a"});
        add(t.partner, {"NEV", "Nagy", "CIM", "b"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy"}));
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"a", "b"}));

        OtherCopy otherCopy(t);
        Table& other = otherCopy.partner;
        const auto otherChanges = [&](const QString& nameToChange, const QString& newName,
                                      const char* added) {
            if (!nameToChange.isEmpty()) {
                QVERIFY(other.locate("NEV", nameToChange));
                if (newName.isEmpty()) {
                    other.remove();
                } else {
                    other.edit();
                    other.setFieldAsText("NEV", newName);
                    other.post();
                }
            }
            if (added)
                add(other, {"NEV", added, "CIM", "új"});
        };

        otherChanges({}, {}, "Tóth");
        otherChanges({}, {}, "Szabó");
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy", "Tóth", "Szabó"}));
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"a", "b", "új", "új"}));
        QCOMPARE(t.partner.recordCount(), 4);

        otherChanges("Nagy", "Nagy Éva", "Fekete"); // an update with an addition
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy Éva", "Tóth", "Szabó", "Fekete"}));
        otherChanges("Kiss", {}, "Vörös"); // a delete with an addition
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Nagy Éva", "Tóth", "Szabó", "Fekete", "Vörös"}));
        other.setFieldOnVisibleRecords("CIM", "x"); // every record at once
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"x", "x", "x", "x", "x"}));

        // This copy's own addition joins the readings, and another copy's additions follow it.
        add(t.partner, {"NEV", "Ács", "CIM", "y"});
        otherChanges({}, {}, "Baka");
        QCOMPARE(t.partner.fieldValues("NEV"),
                 QStringList({"Nagy Éva", "Tóth", "Szabó", "Fekete", "Vörös", "Ács", "Baka"}));
        QCOMPARE(t.partner.fieldValues("CIM"), QStringList({"x", "x", "x", "x", "x", "y", "új"}));

        // Under a filter only the added records that pass it join.
        t.partner.setFilter("CIM = 'új'");
        t.partner.setFiltered(true);
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Baka"}));
        add(other, {"NEV", "Cseh", "CIM", "z"});
        otherChanges({}, {}, "Dózsa");
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Baka", "Dózsa"}));
        t.partner.setFiltered(false);
        QCOMPARE(t.partner.fieldValues("NEV").size(), 9);
    }

    // Another copy commits between the steps of a reading (the version check, then the records):
    // the commit lands wholly before or after the reading, and the list never misses the record.
    void aCommitDuringAReadingIsNeverMissed_data() {
        QTest::addColumn<QString>("reading");
        QTest::newRow("list of a field") << "fieldValues";
        QTest::newRow("refresh, then the list") << "refresh";
    }
    void aCommitDuringAReadingIsNeverMissed() {
        QFETCH(QString, reading);
        Tables t;
        add(t.partner, {"NEV", "Kiss"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss"}));
        OtherCopy otherCopy(t);
        Table& other = otherCopy.partner;
        add(other, {"NEV", "Nagy"});
        other.locate("NEV", "Nagy");
        other.edit(); // an update as well, so that the next list is a whole new reading
        other.setFieldAsText("CIM", "x");
        other.post();

        // Another process's insert, tried in the middle of the reading; it may have to wait
        // until the reading is over (then it is made right after). On the server it counts the
        // change as every writer does.
        sqlite3* writer = nullptr;
        std::unique_ptr<Server> serverWriter;
        if (testing::onTestServer()) {
            serverWriter = std::make_unique<Server>(t.dir.serverSetting());
            serverWriter->connect();
        } else {
            QCOMPARE(sqlite3_open(QDir(t.dir.path()).filePath("Partner.db").toUtf8().constData(), &writer),
                     SQLITE_OK);
        }
        const auto insert = [&] {
            if (!serverWriter)
                return sqlite3_exec(writer, "INSERT INTO Partner (NEV) VALUES ('Tóth')", nullptr, nullptr,
                                    nullptr) == SQLITE_OK;
            for (const char* sql :
                 {"BEGIN", "INSERT INTO \"Partner\" (\"NEV\") VALUES ('Tóth')",
                  "UPDATE kartella_changes SET changes = changes + 1 WHERE tbl = 'Partner'", "COMMIT"})
                serverWriter->exec(sql, "teszt");
            return true;
        };
        bool insertedDuringReading = false;
        t.partner.setBetweenReadingSteps([&] {
            if (!insertedDuringReading)
                insertedDuringReading = insert();
        });
        if (reading == "refresh")
            t.partner.refresh();
        else
            t.partner.fieldValues("NEV");
        t.partner.setBetweenReadingSteps({});
        if (!insertedDuringReading)
            QVERIFY(insert());
        sqlite3_close(writer);
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy", "Tóth"}));
        add(other, {"NEV", "Szabó"}); // and what is added afterwards joins it
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy", "Tóth", "Szabó"}));
    }

    // This copy adds a record after another copy added one it has not read yet: both show.
    void anAdditionAfterAnotherCopysKeepsBoth() {
        Tables t;
        add(t.partner, {"NEV", "Kiss"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss"}));
        OtherCopy otherCopy(t);
        add(otherCopy.partner, {"NEV", "Nagy"});
        add(t.partner, {"NEV", "Tóth"});
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList({"Kiss", "Nagy", "Tóth"}));
        QCOMPARE(t.partner.recordCount(), 3);
    }

    // A file that is damaged, empty or not a table file is refused at opening with a Hungarian
    // message that names the file and says what to do, and nothing is written into it.
    void aDamagedOrForeignFileIsRefusedAndLeftAlone_data() {
        QTest::addColumn<QString>("damage");
        QTest::addColumn<QString>("what");
        QTest::newRow("garbage in the middle") << "middle"
                                               << "sérült";
        QTest::newRow("garbage at the start") << "start"
                                              << "sérült";
        QTest::newRow("zero bytes") << "empty"
                                    << "üres, vagy nem ennek a táblának az állománya";
        QTest::newRow("another table's file") << "foreign"
                                              << "üres, vagy nem ennek a táblának az állománya";
    }
    void aDamagedOrForeignFileIsRefusedAndLeftAlone() {
        if (testing::onTestServer())
            QSKIP("table files only");
        QFETCH(QString, damage);
        QFETCH(QString, what);
        testing::ProgramDirectory dir;
        const QString file = dir.filePath("Partner.db");
        makePartnerFile(file, 3000);
        if (damage == "foreign") {
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::copy(dir.filePath("Felado.db"), file));
        } else if (damage == "empty") {
            QVERIFY(QFile::resize(file, 0));
        } else {
            overwrite(file, damage == "start" ? 0 : QFileInfo(file).size() / 2 / 4096 * 4096, 4096);
        }
        const QByteArray before = contents(file);

        Connection c;
        c.setLocation(dir.path());
        Table partner(c, partnerTable());
        partner.setPassword(partnerTable().password);
        try {
            // Opening reads only what tells the file is this table's; the check of every page,
            // which the program runs right after its start and every write runs first, finds the rest.
            partner.open();
            partner.checkFile();
            QFAIL("a damaged file was opened");
        } catch (const DatabaseError& e) {
            const QString expected =
                QString("A(z) Partner tábla állománya (%1) %2, a program nem használhatja ! "
                        "Állítsa vissza a legutóbbi biztonsági mentésből !")
                    .arg(QDir::toNativeSeparators(file), what);
            QVERIFY2(e.text().startsWith(expected), qPrintable(e.text()));
        }
        QVERIFY(!partner.isOpen());
        QVERIFY(contents(file) == before);

        // A reference table names the set-up that builds it again.
        QVERIFY(QFile::resize(dir.filePath("Irsz.db"), 0));
        Table irsz(c, irszTable());
        irsz.setPassword(irszTable().password);
        try {
            irsz.open();
            irsz.checkFile();
            QFAIL("an empty reference table was opened");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().endsWith("Futtassa újra a program telepítését, amely újra létrehozza !"),
                     qPrintable(e.text()));
        }
    }

    // A write into a file whose pages were not checked yet checks them first, and refuses.
    void aWriteIntoADamagedFileIsRefused() {
        if (testing::onTestServer())
            QSKIP("table files only");
        testing::ProgramDirectory dir;
        const QString file = dir.filePath("Partner.db");
        makePartnerFile(file, 3000);
        // Damage a page that opening does not read: the first page of the file's free pages,
        // which deleting records in the middle of the table makes.
        {
            sqlite3* db = nullptr;
            QCOMPARE(sqlite3_open(file.toUtf8().constData(), &db), SQLITE_OK);
            QCOMPARE(sqlite3_exec(db, "DELETE FROM Partner WHERE rowid BETWEEN 500 AND 2500", nullptr,
                                  nullptr, nullptr),
                     SQLITE_OK);
            sqlite3_close(db);
        }
        const QByteArray first = contents(file).left(100); // the file's header
        const int pageSize = (uchar(first[16]) << 8 | uchar(first[17]));
        const int freePage =
            int(uchar(first[32]) << 24 | uchar(first[33]) << 16 | uchar(first[34]) << 8 | uchar(first[35]));
        QVERIFY(freePage > 1);
        overwrite(file, qint64(freePage - 1) * pageSize, pageSize);
        const QByteArray before = contents(file);
        Connection c;
        c.setLocation(dir.path());
        Table partner(c, partnerTable());
        partner.setPassword(partnerTable().password);
        partner.open();
        partner.insert();
        partner.setFieldAsText("NEV", "Új partner");
        try {
            partner.post();
            QFAIL("a record was written into a damaged file");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().contains("sérült, a program nem használhatja"), qPrintable(e.text()));
        }
        QVERIFY(!partner.isOpen());
        QVERIFY(contents(file) == before);
    }

    void fieldValuesOfAnEmptyOrClosedTable() {
        Tables t;
        QCOMPARE(t.partner.fieldValues("NEV"), QStringList());
        QVERIFY(t.partner.eof());
        QVERIFY(t.partner.bof());
        QCOMPARE(t.partner.currentRow(), -1);
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.partner.fieldValues("NINCS"));
        t.partner.close();
        QVERIFY_THROWS_EXCEPTION(DatabaseError, t.partner.fieldValues("NEV"));
    }

    void signalsLetGridsFollowTheCursor() {
        Tables t;
        add(t.partner, {"NEV", "A"});
        add(t.partner, {"NEV", "B"});
        QSignalSpy moved(&t.partner, &Table::currentChanged);
        QSignalSpy changed(&t.partner, &Table::dataChanged);
        t.partner.first();
        QVERIFY(moved.count() >= 1);
        add(t.partner, {"NEV", "C"});
        QVERIFY(changed.count() >= 1);
        QCOMPARE(t.partner.valueAt(2, "NEV"), QString("C"));
        QCOMPARE(t.partner.valueAt(7, "NEV"), QString());
    }
};

QTEST_GUILESS_MAIN(TableTest)
#include "table_test.moc"
