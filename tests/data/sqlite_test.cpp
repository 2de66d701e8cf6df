// The small layer over SQLite's C API: owned connections and transactions.
#include "data/sqlite.h"
#include <QtTest>
#include <type_traits>

using namespace kartella::data;

static_assert(!std::is_copy_constructible_v<sql::Transaction> &&
              !std::is_copy_assignable_v<sql::Transaction>);
static_assert(!std::is_copy_constructible_v<sql::Handle> && !std::is_copy_assignable_v<sql::Handle>);

namespace {

long long count(sqlite3* db) {
    sql::Statement query(db, "SELECT count(*) FROM t", "t");
    return query.step() ? query.integer(0) : -1;
}

} // namespace

class SqliteTest : public QObject {
    Q_OBJECT
private slots:
    void aTransactionLeftOpenIsRolledBackBeforeTheNextOne() {
        QTemporaryDir dir;
        sql::Handle db;
        QVERIFY(db.open(dir.filePath("t.db"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
        sql::exec(db, "CREATE TABLE t (x)", "t");
        // As a rollback that failed would leave it: the connection still inside a transaction.
        sql::exec(db, "BEGIN", "t");
        sql::exec(db, "INSERT INTO t VALUES ('abandoned')", "t");
        {
            sql::Transaction transaction(db, "t");
            sql::exec(db, "INSERT INTO t VALUES ('kept')", "t");
            transaction.commit();
        }
        QCOMPARE(count(db), 1);
        {
            sql::Transaction uncommitted(db, "t");
            sql::exec(db, "INSERT INTO t VALUES ('dropped')", "t");
        }
        QCOMPARE(count(db), 1);
        QVERIFY(sqlite3_get_autocommit(db));
    }

    void closingWithAnUnfinishedStatementIsReported() {
        QTemporaryDir dir;
        sql::Handle db;
        QVERIFY(db.open(dir.filePath("t.db"), SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE));
        sql::exec(db, "CREATE TABLE t (x)", "t");
        sql::Statement unfinished(db, "SELECT x FROM t", "t");
        try {
            db.close("t");
            QFAIL("closing with a running statement was not reported");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().startsWith("Adatbázis-hiba (t tábla, lezárás) ! ["), qPrintable(e.text()));
        }
        QVERIFY(db == nullptr); // released all the same; SQLite ends it with the statement
        db.close("t");          // closing a closed handle does nothing
        QVERIFY(!sql::Handle().open(dir.filePath("nincs/t.db"), SQLITE_OPEN_READWRITE));
    }

    void errorTextsLeadWithTheHungarianMeaning_data() {
        QTest::addColumn<int>("code");
        QTest::addColumn<QString>("meaning");
        QTest::addColumn<QString>("advice");
        const QString again = " Próbálja újra néhány másodperc múlva !";
        QTest::newRow("busy") << SQLITE_BUSY << "Az adatbázist egy másik felhasználó használja" << again;
        QTest::newRow("locked (extended)")
            << SQLITE_LOCKED_SHAREDCACHE << "Az adatbázist egy másik felhasználó használja" << again;
        QTest::newRow("read-only") << SQLITE_READONLY << "Az adatbázis csak olvasható"
                                   << " Ellenőrizze, hogy a program könyvtára és táblái írhatók-e !";
        QTest::newRow("not a database") << SQLITE_NOTADB << "Az adatbázis állománya sérült"
                                        << " Állítsa vissza a táblát a legutóbbi biztonsági mentésből !";
        QTest::newRow("corrupt (extended)") << SQLITE_CORRUPT_INDEX << "Az adatbázis állománya sérült"
                                            << " Állítsa vissza a táblát a legutóbbi biztonsági mentésből !";
        QTest::newRow("disk full") << SQLITE_FULL << "Betelt a lemez"
                                   << " Szabadítson fel helyet a lemezen !";
        QTest::newRow("constraint (extended)")
            << SQLITE_CONSTRAINT_CHECK << "Az adatbázis elutasította az adatot"
            << "";
        QTest::newRow("other") << SQLITE_MISMATCH << "Adatbázis-hiba"
                               << "";
    }

    void errorTextsLeadWithTheHungarianMeaning() {
        QFETCH(int, code);
        QFETCH(QString, meaning);
        QFETCH(QString, advice);
        QCOMPARE(sql::errorText(code, "some english text", "Partner", "parancs"),
                 meaning + " (Partner tábla, parancs) !" + advice + " [some english text]");
    }

    void aRealFailureNamesTheTableAndKeepsSqlitesTextInBrackets() {
        QTemporaryDir dir;
        QFile garbage(dir.filePath("t.db"));
        QVERIFY(garbage.open(QIODevice::WriteOnly));
        garbage.write(QByteArray(4096, 'x'));
        garbage.close();
        sql::Handle db;
        QVERIFY(db.open(garbage.fileName(), SQLITE_OPEN_READWRITE));
        try {
            sql::Statement query(db, "SELECT * FROM t", "Irsz");
            QFAIL("a file that is not a database was read");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().startsWith("Az adatbázis állománya sérült (Irsz tábla, lekérdezés) ! Állítsa "
                                         "vissza a táblát a legutóbbi biztonsági mentésből ! [") &&
                         e.text().endsWith("]"),
                     qPrintable(e.text()));
        }
    }
};

QTEST_GUILESS_MAIN(SqliteTest)
#include "sqlite_test.moc"
