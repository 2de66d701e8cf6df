// Two copies of the program sharing one directory: record locks and durability of posts.
#include "data/marked_records.h"
#include "data/server.h"
#include "data/table.h"
#include "tests/support/test_support.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QThread>
#include <QtTest>
#include <sqlite3.h>

using namespace kartella;
using namespace kartella::data;

namespace {

// A peer copy of the program whose output lines the test waits for.
class Peer {
public:
    explicit Peer(const QStringList& arguments) {
        m_process.setProgram(TABLE_PEER);
        m_process.setArguments(arguments);
        m_process.start();
        m_process.waitForStarted();
    }
    ~Peer() {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished();
        }
    }
    QString nextLine(int timeoutMs = 10000) {
        QElapsedTimer timer;
        timer.start();
        while (!m_process.canReadLine() && timer.elapsed() < timeoutMs)
            if (!m_process.waitForReadyRead(100) && m_process.state() == QProcess::NotRunning)
                break;
        return m_process.canReadLine() ? QString::fromUtf8(m_process.readLine()).trimmed()
                                       : QString("<none>");
    }
    QStringList allLines() {
        m_process.waitForFinished(20000);
        QStringList lines;
        while (m_process.canReadLine())
            lines << QString::fromUtf8(m_process.readLine()).trimmed();
        return lines;
    }
    void send(const QByteArray& line) {
        m_process.write(line + '\n');
        m_process.waitForBytesWritten();
    }
    void kill() {
        m_process.kill();
        m_process.waitForFinished();
    }

private:
    QProcess m_process;
};

struct Shared {
    testing::ProgramDirectory dir;
    Connection connection;
    Table partner{connection, partnerTable()};
    Shared() {
        connection.setLocation(dir.path());
        partner.setPassword("qjtmvb");
        partner.open();
        for (const char* name : {"Kiss", "Nagy"}) {
            partner.insert();
            partner.setFieldAsText("NEV", name);
            partner.setFieldAsText("CIM", "eredeti");
            partner.post();
        }
    }
    QString storedCim(const QString& name) {
        partner.refresh();
        partner.locate("NEV", name);
        return partner.fieldAsText("CIM");
    }
};

// Renames the partner table away and back through a connection of its own, so that every
// statement of the program on it fails meanwhile.
void hidePartnerTable(const testing::ProgramDirectory& dir, bool hide) {
    if (testing::onTestServer()) {
        Server server(dir.serverSetting());
        server.connect();
        server.exec(hide ? "ALTER TABLE \"Partner\" RENAME TO \"Elrejtve\""
                         : "ALTER TABLE \"Elrejtve\" RENAME TO \"Partner\"",
                    "teszt");
        return;
    }
    const QString directory = dir.path();
    sqlite3* db = nullptr;
    QVERIFY(sqlite3_open(QDir(directory).filePath("Partner.db").toUtf8().constData(), &db) == SQLITE_OK);
    const char* sql =
        hide ? "ALTER TABLE Partner RENAME TO Elrejtve" : "ALTER TABLE Elrejtve RENAME TO Partner";
    QCOMPARE(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
}

// Stops or starts the test's database server.
void serverControl(const QString& action) {
    QCOMPARE(QProcess::execute(qEnvironmentVariable("KARTELLA_TEST_SERVER_CONTROL"), {action}), 0);
}

} // namespace

class CopiesTest : public QObject {
    Q_OBJECT
private slots:
    void anotherCopysEditOfAHeldRecordGetsThePrompt() {
        Shared s;
        s.partner.locate("NEV", "Kiss");
        s.partner.edit();
        Peer refused({s.dir.path(), "edit", "Kiss", "n"});
        QCOMPARE(refused.allLines(), QStringList({"prompt", "abandoned"}));
        Peer other({s.dir.path(), "edit", "Nagy", ""}); // other records stay free
        QCOMPARE(other.allLines(), QStringList({"edited"}));
        s.partner.cancel(); // releases the lock
        Peer allowed({s.dir.path(), "edit", "Kiss", ""});
        QCOMPARE(allowed.allLines(), QStringList({"edited"}));
        QCOMPARE(s.storedCim("Kiss"), QString("a peer írta"));
    }

    void noLeavesTheRecordAsTheOtherCopyHasIt() {
        Shared s;
        Peer holder({s.dir.path(), "hold", "Kiss"});
        QCOMPARE(holder.nextLine(), QString("held"));
        s.partner.locate("NEV", "Kiss");
        int prompts = 0;
        s.partner.setEditConflictHandler([&](const DatabaseError&) { return ++prompts < 0; });
        s.partner.setDeleteConflictHandler([&](const DatabaseError&) { return ++prompts < 0; });
        QVERIFY_THROWS_EXCEPTION(SilentAbort, s.partner.edit());
        QVERIFY_THROWS_EXCEPTION(SilentAbort, s.partner.remove());
        QCOMPARE(prompts, 2);
        QCOMPARE(s.partner.state(), Table::State::Browse);
        holder.send("post a másik példány írta");
        QCOMPARE(holder.nextLine(), QString("posted"));
        QCOMPARE(s.storedCim("Kiss"), QString("a másik példány írta"));
        QCOMPARE(s.partner.recordCount(), 2);
    }

    void yesTriesAgainUntilTheHolderLetsGo() {
        Shared s;
        Peer holder({s.dir.path(), "hold", "Kiss"});
        QCOMPARE(holder.nextLine(), QString("held"));
        s.partner.locate("NEV", "Kiss");
        int prompts = 0;
        s.partner.setEditConflictHandler([&](const DatabaseError&) {
            if (++prompts == 2) { // the other user finishes between the two answers
                holder.send("cancel");
                holder.nextLine();
            }
            return true;
        });
        s.partner.edit();
        QCOMPARE(prompts, 2);
        QCOMPARE(s.partner.state(), Table::State::Edit);
    }

    void aFailedEditOrPostLeavesNoLockAndNothingToPostLater_data() {
        QTest::addColumn<QString>("failing");
        QTest::newRow("edit, reading the record") << "edit";
        QTest::newRow("post of an edit") << "post edit";
        QTest::newRow("post of an insert") << "post insert";
    }
    void aFailedEditOrPostLeavesNoLockAndNothingToPostLater() {
        QFETCH(QString, failing);
        Shared s;
        QVERIFY(s.partner.locate("NEV", "Kiss"));
        if (failing == "post edit") {
            s.partner.edit();
            s.partner.setFieldAsText("CIM", "elavult");
        } else if (failing == "post insert") {
            s.partner.insert();
            s.partner.setFieldAsText("NEV", "Elavult");
        }
        hidePartnerTable(s.dir, true);
        if (failing == "edit")
            QVERIFY_THROWS_EXCEPTION(DatabaseError, s.partner.edit());
        else
            QVERIFY_THROWS_EXCEPTION(DatabaseError, s.partner.post());
        QCOMPARE(s.partner.state(), Table::State::Browse);
        hidePartnerTable(s.dir, false);

        QCOMPARE(s.partner.fieldAsText("NEV"), QString("Kiss"));
        Peer other({s.dir.path(), "edit", "Kiss", "n"}); // at once, without a lock prompt
        QCOMPARE(other.allLines(), QStringList({"edited"}));
        s.partner.first();
        s.partner.next();
        s.partner.refresh();
        QCOMPARE(s.partner.recordCount(), 2);
        QCOMPARE(s.storedCim("Kiss"), QString("a peer írta"));
    }

    void aCrashedCopyHoldsNoLock() {
        Shared s;
        Peer holder({s.dir.path(), "hold", "Kiss"});
        QCOMPARE(holder.nextLine(), QString("held"));
        holder.kill();
        s.partner.locate("NEV", "Kiss");
        // The operating system lets go of a file lock as the process ends; a server ends the lost
        // connection's session (and its locks) as soon as it notices, which takes a moment.
        QElapsedTimer noticed;
        noticed.start();
        s.partner.setEditConflictHandler([&](const DatabaseError&) -> bool {
            if (!testing::onTestServer() || noticed.elapsed() > 10000)
                throw std::logic_error("prompted");
            QThread::msleep(20);
            return true;
        });
        s.partner.edit();
        s.partner.setFieldAsText("CIM", "megvan");
        s.partner.post();
        QCOMPARE(s.storedCim("Kiss"), QString("megvan"));
    }

    // A record deleted by another copy whose number was then given to a new record: the delete
    // or the change this copy goes on with must reach neither, and say why.
    void aDeletedRecordsNumberNeverReachesAnotherRecord_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("delete") << "delete";
        QTest::newRow("modify") << "modify";
    }
    void aDeletedRecordsNumberNeverReachesAnotherRecord() {
        QFETCH(QString, action);
        Shared s;
        QVERIFY(s.partner.locate("NEV", "Nagy")); // the last record, as the delete window shows it
        int prompts = 0;
        s.partner.setEditConflictHandler([&](const DatabaseError&) { return ++prompts < 3; });
        s.partner.setDeleteConflictHandler([&](const DatabaseError&) { return ++prompts < 3; });
        {
            Connection c;
            c.setLocation(s.dir.path());
            Table other(c, partnerTable());
            other.setPassword(partnerTable().password);
            other.open();
            QVERIFY(other.locate("NEV", "Nagy"));
            other.remove();
            other.insert();
            other.setFieldAsText("NEV", "Uj Partner B");
            other.setFieldAsText("CIM", "B címe");
            other.post();
        }
        try {
            if (action == "delete") {
                s.partner.remove();
            } else {
                s.partner.edit();
                s.partner.setFieldAsText("CIM", "A írta");
                s.partner.post();
            }
            QFAIL("the action reached a record it was not meant for");
        } catch (const DatabaseError& e) {
            QCOMPARE(e.text(),
                     QString("Az adatrekordot időközben egy másik felhasználó törölte (Partner tábla) !"));
        }
        QCOMPARE(prompts, 0);
        QCOMPARE(s.partner.state(), Table::State::Browse);
        QCOMPARE(s.storedCim("Uj Partner B"), QString("B címe"));
        QCOMPARE(s.partner.recordCount(), 2);
    }

    // The lock prompt is for a lock another copy holds; any other failure is said once, and
    // answering Yes to a prompt that should not have come can never loop.
    void otherFailuresOfEditAndDeleteAreNotCalledALock_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("edit") << "edit";
        QTest::newRow("delete") << "delete";
    }
    void otherFailuresOfEditAndDeleteAreNotCalledALock() {
        QFETCH(QString, action);
        if (testing::onTestServer())
            QSKIP("table files only: the server needs no lock file");
        Shared s;
        QVERIFY(s.partner.locate("NEV", "Kiss"));
        int prompts = 0;
        s.partner.setEditConflictHandler([&](const DatabaseError&) { return ++prompts < 3; });
        s.partner.setDeleteConflictHandler([&](const DatabaseError&) { return ++prompts < 3; });
        // The record locks' file cannot be made (here a folder stands in its place).
        QVERIFY(QDir(s.dir.path()).mkdir("Partner.lck"));
        try {
            if (action == "edit")
                s.partner.edit();
            else
                s.partner.remove();
            QFAIL("no lock could be taken, yet the action went on");
        } catch (const SilentAbort&) {
            QFAIL("a failure to make the lock file was answered with the lock prompt");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().startsWith("A rekordzárolás állománya nem hozható létre: ") &&
                         e.text().endsWith("Ellenőrizze, hogy a program könyvtára írható-e !"),
                     qPrintable(e.text()));
        }
        QCOMPARE(prompts, 0);
        QCOMPARE(s.partner.state(), Table::State::Browse);
        QCOMPARE(s.partner.recordCount(), 2);
    }

    // Clearing the marks of a batch print while another copy edits one of the marked records: the
    // lock prompt comes, No leaves every mark as it was (none cleared, not some), and once the other
    // copy is done every mark goes in one go.
    void marksAreClearedAllTogetherOrNotAtAll() {
        Shared s;
        s.partner.setFieldOnVisibleRecords("TMP", "X");
        Peer holder({s.dir.path(), "hold", "Nagy"});
        QCOMPARE(holder.nextLine(), QString("held"));
        int prompts = 0;
        s.partner.setEditConflictHandler([&](const DatabaseError&) { return ++prompts < 0; });
        {
            MarkedRecordsOnly marked(s.partner);
            QCOMPARE(s.partner.recordCount(), 2);
            QVERIFY_THROWS_EXCEPTION(SilentAbort, marked.clearMarks());
        }
        QCOMPARE(prompts, 1);
        s.partner.refresh();
        QCOMPARE(s.partner.fieldValues("TMP"), QStringList({"X", "X"}));
        holder.send("cancel");
        QCOMPARE(holder.nextLine(), QString("cancelled"));
        {
            MarkedRecordsOnly marked(s.partner);
            marked.clearMarks();
        }
        QCOMPARE(prompts, 1);
        QCOMPARE(s.partner.fieldValues("TMP"), QStringList({"", ""}));
        Peer other({s.dir.path(), "edit", "Kiss", "n"}); // and no lock is left behind
        QCOMPARE(other.allLines(), QStringList({"edited"}));
    }

    // A server that cannot be reached at start: the message names it, and nothing is made in
    // the program directory (on both stores: the setting alone decides).
    void anUnreachableServerIsNamedAndNothingIsMade() {
        QTemporaryDir dir;
        QFile setting(dir.filePath("kartella-server.conf"));
        QVERIFY(setting.open(QIODevice::WriteOnly));
        setting.write(QString("# az iroda kiszolgálója\nhost=%1/nincs-itt user=kartella dbname=iroda\n")
                          .arg(dir.path())
                          .toUtf8());
        setting.close();
        Connection c;
        c.setLocation(dir.path());
        Table partner(c, partnerTable());
        try {
            partner.open();
            QFAIL("opened a table of a server that is not there");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().startsWith(QString("Az adatbázis-kiszolgáló nem érhető el: %1/nincs-itt, "
                                                 "adatbázis: iroda !")
                                             .arg(dir.path())),
                     qPrintable(e.text()));
        }
        QVERIFY(!c.connected());
        QVERIFY(!partner.isOpen());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList({"kartella-server.conf"}));
    }

    // The server goes away under a copy at work: the action that needed it fails with the
    // message, nothing of it is written, its lock went with the connection, and the next action
    // connects again.
    void aLostConnectionFailsTheActionAndTheNextConnectsAgain_data() {
        QTest::addColumn<QString>("action");
        QTest::newRow("post of an edit") << "edit";
        QTest::newRow("post of an insert") << "insert";
        QTest::newRow("delete") << "delete";
        QTest::newRow("opening") << "open";
    }
    void aLostConnectionFailsTheActionAndTheNextConnectsAgain() {
        QFETCH(QString, action);
        if (!testing::onTestServer())
            QSKIP("database server only");
        Shared s;
        QVERIFY(s.partner.locate("NEV", "Kiss"));
        if (action == "edit") {
            s.partner.edit();
            s.partner.setFieldAsText("CIM", "félig");
        } else if (action == "insert") {
            s.partner.insert();
            s.partner.setFieldAsText("NEV", "Félig");
        }
        serverControl("stop");
        if (action == "open") {
            Connection c;
            c.setLocation(s.dir.path());
            Table other(c, partnerTable());
            other.setPassword(partnerTable().password);
            try {
                other.open();
                QFAIL("opened without a server");
            } catch (const DatabaseError& e) {
                QVERIFY2(e.text().startsWith("Az adatbázis-kiszolgáló nem érhető el: ") &&
                             e.text().contains(", adatbázis: kartella"),
                         qPrintable(e.text()));
            }
        }
        serverControl("start");
        try {
            if (action == "delete")
                s.partner.remove();
            else if (action == "open")
                s.partner.refresh();
            else
                s.partner.post();
            QFAIL("the action went on without its connection");
        } catch (const DatabaseError& e) {
            QVERIFY2(e.text().startsWith("Megszakadt a kapcsolat az adatbázis-kiszolgálóval: ") &&
                         e.text().contains("semmi sem íródott félig"),
                     qPrintable(e.text()));
        }
        QCOMPARE(s.partner.state(), Table::State::Browse);
        QCOMPARE(s.storedCim("Kiss"), QString("eredeti")); // connects again
        QCOMPARE(s.partner.recordCount(), 2);
        Peer other({s.dir.path(), "edit", "Kiss", "n"}); // no lock left: at once, without a prompt
        QCOMPARE(other.allLines(), QStringList({"edited"}));
        QCOMPARE(s.storedCim("Kiss"), QString("a peer írta"));
    }

    // Copies killed at random moments while adding records or changing one, as many times as fit
    // in a few seconds: after each, the file is whole, every post that returned is there, the
    // post under way is there wholly or not at all, and no lock is left behind.
    void killedWhilePostingLosesNothingPosted() {
        testing::ProgramDirectory dir;
        {
            Connection c;
            c.setLocation(dir.path());
            Table partner(c, partnerTable());
            partner.setPassword(partnerTable().password);
            partner.open();
            partner.insert();
            partner.setFieldAsText("NEV", "Kiss");
            partner.setFieldAsText("CIM", "eredeti");
            partner.post();
        }
        QRandomGenerator random(20261213);
        QElapsedTimer elapsed;
        elapsed.start();
        QString lastEdit = "eredeti";
        int trials = 0;
        for (; trials < 8 || elapsed.elapsed() < 4000; ++trials) {
            const bool editing = trials % 2 == 1;
            const QString prefix = QString("t%1-").arg(trials);
            int lastPosted = -1;
            {
                Peer writer(editing ? QStringList{dir.path(), "edit-loop", "1000000", "Kiss"}
                                    : QStringList{dir.path(), "insert-loop", "1000000", prefix});
                const int posts = 1 + int(random.bounded(40));
                for (int i = 0; i < posts; ++i) {
                    const QString line = writer.nextLine();
                    QVERIFY2(line.startsWith("posted"), qPrintable(line));
                    lastPosted = line.mid(7).toInt();
                }
                writer.kill(); // most probably in the middle of the next post
                // Posts it acknowledged before it died that were not read yet.
                for (const QString& line : writer.allLines())
                    if (line.startsWith("posted"))
                        lastPosted = line.mid(7).toInt();
            }
            if (!testing::onTestServer()) { // the server keeps its files whole itself
                sqlite3* raw = nullptr;
                QCOMPARE(sqlite3_open(QDir(dir.path()).filePath("Partner.db").toUtf8().constData(), &raw),
                         SQLITE_OK);
                sqlite3_stmt* check = nullptr;
                sqlite3_prepare_v2(raw, "PRAGMA integrity_check", -1, &check, nullptr);
                QCOMPARE(sqlite3_step(check), SQLITE_ROW);
                const QString integrity =
                    QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(check, 0)));
                sqlite3_finalize(check);
                sqlite3_close(raw);
                QCOMPARE(integrity, QString("ok"));
            }

            Connection c;
            c.setLocation(dir.path());
            Table partner(c, partnerTable());
            partner.setPassword(partnerTable().password);
            partner.open();
            partner.setEditConflictHandler(
                [](const DatabaseError&) -> bool { throw std::logic_error("lock left"); });
            QVERIFY(partner.locate("NEV", "Kiss"));
            const QString cim = partner.fieldAsText("CIM");
            if (editing) {
                // The last post that returned, or the one under way when the copy died.
                QVERIFY2(cim == QString("v%1").arg(lastPosted) || cim == QString("v%1").arg(lastPosted + 1),
                         qPrintable(QString("%1 after v%2").arg(cim).arg(lastPosted)));
                lastEdit = cim;
            } else {
                QCOMPARE(cim, lastEdit);
            }
            partner.edit(); // no lock left on the record the copy edited
            partner.cancel();
            if (!editing) {
                const QStringList names = partner.fieldValues("NEV").filter(QRegularExpression("^" + prefix));
                QVERIFY2(names.size() == lastPosted + 1 || names.size() == lastPosted + 2,
                         qPrintable(QString("%1 records of %2 after posting %3")
                                        .arg(names.size())
                                        .arg(prefix)
                                        .arg(lastPosted)));
                for (int i = 0; i < names.size(); ++i) {
                    QCOMPARE(names[i], prefix + QString::number(i));
                    QVERIFY(partner.locate("NEV", names[i]));
                    QCOMPARE(partner.fieldAsText("CIM"), QString("cim-%1-").arg(i).repeated(2));
                    QCOMPARE(partner.fieldAsText("TELEP"), QString("T%1").arg(i));
                }
                partner.edit(); // nor on the last record it added
                partner.cancel();
            }
        }
        qInfo("%d copies killed while posting", trials);
    }
};

QTEST_GUILESS_MAIN(CopiesTest)
#include "copies_test.moc"
