#include "app/maker.h"
#include "app/shell.h"
#include "app/tform1.h"
#include "app/tform52.h"
#include "app/update_request.h"
#include "app/windows.h"
#include "tests/support/program_test_main.h"
#include "tests/support/scripted_dialogs.h"
#include "tests/support/test_support.h"
#include "ui/link_label.h"

#include <QAction>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>

using namespace kartella;

namespace {

// Every window the program has besides the main window; written out here, not taken from the list
// the code walks.
const QStringList kEveryWindow{"TForm8",  "TForm9",  "TForm10", "TForm11", "TForm12", "TForm13", "TForm2",
                               "TForm3",  "TForm4",  "TForm5",  "TForm6",  "TForm7",  "TForm14", "TForm16",
                               "TForm17", "TForm18", "TForm19", "TForm20", "TForm21", "TForm22", "TForm23",
                               "TForm24", "TForm25", "TForm26", "TForm27", "TForm28", "TForm29", "TForm30",
                               "TForm15", "TForm31", "TForm32", "TForm33", "Tform36", "TForm37", "TForm38",
                               "TForm39", "TForm40", "TForm41", "TForm42", "TForm43", "TForm44", "TForm45",
                               "TForm46", "TForm47", "TForm48", "TForm49", "TForm51", "TForm50", "TForm52"};

// The program started in a fresh program directory, which is the current directory.
struct Started {
    testing::ProgramDirectory dir;
    QString previousDirectory = QDir::currentPath();
    std::unique_ptr<TForm1> window;

    Started() {
        QDir::setCurrent(dir.path());
        window = std::make_unique<TForm1>();
        window->show();
    }
    ~Started() {
        window.reset();
        QDir::setCurrent(previousDirectory);
    }
    QString nativeDir() const { return QDir::toNativeSeparators(QDir(dir.path()).canonicalPath()); }
};

QStringList configRecords(data::Table& config) {
    QStringList records;
    for (config.first(); !config.eof(); config.next())
        records << config.fieldAsText("A") + "=" + config.fieldAsText("B");
    return records;
}

QStringList menuCaptions(const QList<QAction*>& actions, const QString& indent = {}) {
    QStringList captions;
    for (QAction* action : actions) {
        captions << indent + (action->isSeparator() ? "-" : action->text());
        if (action->menu())
            captions << menuCaptions(action->menu()->actions(), indent + "  ");
    }
    return captions;
}

} // namespace

class MainWindowTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;

private slots:
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
        shell::setUrlOpener([](const QString&) { return true; });
        shell::setProgramStarter([](const QString&, const QStringList&) { return true; });
    }

    void startRecordsTheProgramDirectoryOnce() {
        {
            Started first;
            QVERIFY(first.window->started());
            QCOMPARE(first.window->programDirectory(), QDir::toNativeSeparators(QDir::currentPath()));
            QCOMPARE(configRecords(first.window->database().tbl_Config),
                     QStringList({"PRDIR=" + QDir::toNativeSeparators(QDir::currentPath())}));
            for (data::Table* table : {&first.window->database().tbl_Irsz, &first.window->database().tbl_Orsz,
                                       &first.window->database().tbl_Partner})
                QVERIFY(table->isOpen());
            // A later start finds the record and overwrites it with its own directory.
            data::ConfigStore(first.window->database().tbl_Config).write("PRDIR", "/egy/korabbi/indulas");
            first.window.reset();
            first.window = std::make_unique<TForm1>();
            first.window->show();
            QCOMPARE(configRecords(first.window->database().tbl_Config),
                     QStringList({"PRDIR=" + QDir::toNativeSeparators(QDir::currentPath())}));
        }
        QVERIFY(scripted.messages.isEmpty());
    }

    void aProgramDirectoryThatCannotBeRecordedIsReportedAndTheProgramGoesOn() {
        if (testing::onTestServer())
            QSKIP("table files only");
        Started s;
        // Recorded by a start elsewhere, so this start has a new directory to store.
        data::ConfigStore(s.window->database().tbl_Config).write("PRDIR", "/egy/korabbi/indulas");
        s.window.reset();
        QFile::remove(s.dir.filePath("Config.lck"));
        // Something in the way of the lock file: the PRDIR record cannot be put into edit state.
        QVERIFY(QDir(s.dir.path()).mkpath("Config.lck/foglalt"));
        s.window = std::make_unique<TForm1>();
        s.window->show();
        QVERIFY(s.window->started());
        QVERIFY(s.window->isVisible());
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].kind, QString("error"));
        QVERIFY(s.window->database().tbl_Partner.isOpen());
    }

    void aMissingTableIsNamedWithItsDirectoryAndStopsTheStart() {
        if (testing::onTestServer())
            QSKIP("table files only");
        {
            testing::ProgramDirectory dir;
            QFile::remove(dir.filePath("Irsz.db"));
            const QString before = QDir::currentPath();
            QDir::setCurrent(dir.path());
            {
                TForm1 window;
                window.show();
                QVERIFY(!window.started());
            }
            QCOMPARE(scripted.messages.size(), 1);
            QCOMPARE(scripted.messages[0].kind, QString("error"));
            QVERIFY2(scripted.messages[0].text.contains("Irsz") &&
                         scripted.messages[0].text.contains(QDir::toNativeSeparators(QDir::currentPath())),
                     qPrintable(scripted.messages[0].text));
            // The senders' table, opened first, the same way.
            QFile::remove(dir.filePath("Felado.db"));
            {
                TForm1 window;
                window.show();
                QVERIFY(!window.started());
            }
            QCOMPARE(scripted.messages.size(), 2);
            QVERIFY2(scripted.messages[1].text.contains("Felado"), qPrintable(scripted.messages[1].text));
            QDir::setCurrent(before);
            QVERIFY(!QFile::exists(dir.filePath("Irsz.db")));
        }
    }

    // A damaged address book stops the start with a message that names the file and says what
    // to do; nothing is written into the file.
    void aDamagedTableIsNamedWithAdviceAndLeftAlone() {
        if (testing::onTestServer())
            QSKIP("table files only");
        testing::ProgramDirectory dir;
        const QString file = dir.filePath("Partner.db");
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        f.resize(3 * 4096);
        f.seek(4096); // the table's own page, behind the intact first page
        f.write(QByteArray(4096, char(0x5a)));
        f.close();
        QVERIFY(f.open(QIODevice::ReadOnly));
        const QByteArray before = f.readAll();
        f.close();
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        {
            TForm1 window;
            window.show();
            // The check of every page runs right after the window is on screen.
            QTRY_VERIFY(!window.started());
            QTRY_VERIFY(!window.isVisible());
        }
        QDir::setCurrent(previous);
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].kind, QString("error"));
        QVERIFY2(scripted.messages[0].text.startsWith(
                     QString("A(z) Partner tábla állománya (%1) sérült, a program nem használhatja ! "
                             "Állítsa vissza a legutóbbi biztonsági mentésből !")
                         .arg(QDir::toNativeSeparators(QDir(dir.path()).canonicalPath() + "/Partner.db"))),
                 qPrintable(scripted.messages[0].text));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == before);
    }

    // The program's own start: the first frame is on screen before any table is opened; the
    // tables open right after it, and a table that cannot be opened is reported then and ends the
    // program. A menu item chosen in between opens them first.
    void theRealStartDrawsTheWindowBeforeOpeningTheTables() {
        QFETCH(bool, irszPresent);
        QFETCH(bool, menuBeforeTheTables);
        if (!irszPresent && testing::onTestServer())
            QSKIP("table files only");
        testing::ProgramDirectory dir;
        if (!irszPresent)
            QFile::remove(dir.filePath("Irsz.db"));
        const QString previous = QDir::currentPath();
        QDir::setCurrent(dir.path());
        {
            TForm1 window;
            bool openAtFirstFrame = true;
            int firstFrames = 0;
            bool startedWhileWaiting = false;
            window.startAfterFirstFrame([&] {
                ++firstFrames;
                openAtFirstFrame = window.database().tbl_Partner.isOpen();
                // A step that waits in its own event loop (as the benchmark waits for the idle
                // preparation) does not hold the start back.
                QElapsedTimer waited;
                waited.start();
                while (!window.started() && window.isVisible() && waited.elapsed() < 10000)
                    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                startedWhileWaiting = window.started();
            });
            window.show();
            QVERIFY(!window.started());
            if (menuBeforeTheTables) {
                window.menuItem("Bortk1")->trigger();
                QCOMPARE(scripted.shownWindows, irszPresent ? QStringList{"TForm2"} : QStringList{});
            }
            // (A start that already failed closes the window before its first frame.)
            if (irszPresent || !menuBeforeTheTables) {
                QTRY_COMPARE(firstFrames, 1);
                QVERIFY(!openAtFirstFrame || menuBeforeTheTables);
            }
            if (irszPresent) {
                QVERIFY(startedWhileWaiting);
                QTRY_VERIFY(window.started());
                QVERIFY(window.database().tbl_Partner.isOpen() && window.database().tbl_Irsz.isOpen());
                QVERIFY(scripted.messages.isEmpty());
            } else {
                QTRY_VERIFY(!window.isVisible());
                QVERIFY(!window.started());
                QCOMPARE(scripted.messages.size(), 1);
                QVERIFY2(scripted.messages[0].text.contains("Irsz"), qPrintable(scripted.messages[0].text));
            }
        }
        QDir::setCurrent(previous);
    }
    void theRealStartDrawsTheWindowBeforeOpeningTheTables_data() {
        QTest::addColumn<bool>("irszPresent");
        QTest::addColumn<bool>("menuBeforeTheTables");
        QTest::newRow("tables present") << true << false;
        QTest::newRow("a table missing") << false << false;
        QTest::newRow("a menu item before the tables") << true << true;
        QTest::newRow("a menu item, a table missing") << false << true;
    }

    // The program's own start, as a process: it reads the fonts beside its other work, shows its
    // window and ends cleanly (the start-up probe says "shown" at the first frame and quits).
    void theProgramItselfShowsItsWindowAndEnds() {
        testing::ProgramDirectory dir;
        QProcess program;
        program.setWorkingDirectory(dir.path());
        program.start(QStringLiteral(KARTELLA_STARTUP_PROBE), {});
        QVERIFY(program.waitForFinished(30000));
        QCOMPARE(program.exitStatus(), QProcess::NormalExit);
        QCOMPARE(program.readAllStandardOutput(), QByteArray("shown\n"));
        QCOMPARE(program.exitCode(), 0);
    }

    void closingAsksAndOnlyYesEnds() {
        Started s;
        QVERIFY(!s.window->close()); // no answer given: No
        QCOMPARE(scripted.messages.last().text,
                 QString("Biztosan be kívánja fejezni a program használatát ?"));
        QCOMPARE(scripted.messages.last().caption, QString("Figyelem:"));
        QVERIFY(s.window->isVisible());
        QVERIFY(s.window->database().tbl_Partner.isOpen());
        scripted.answer(true);
        s.window->menuItem("Befejezs1")->trigger();
        QCOMPARE(scripted.messages.size(), 2);
        QVERIFY(!s.window->isVisible());
        QVERIFY(!s.window->database().tbl_Partner.isOpen());
        QVERIFY(!s.window->database().tbl_Config.isOpen());
    }

    void theMenuHasItsCaptionsAndDisablesWhatIsNotBuilt() {
        Started s;
        const QStringList captions = menuCaptions(s.window->menuBar()->actions());
        QCOMPARE(captions.mid(0, 6),
                 QStringList({"Adatok karbantartása", "  Országok", "  Postai irányítószámok", "  -",
                              "  Partner adatok", "  Feladó adatok"}));
        QVERIFY(captions.contains("    Feladóvémy (Ajánlószelvény)"));
        QVERIFY(captions.contains("    Bejeltő lap belterületen kívüli lakott helyre valónköltözésről"));
        QCOMPARE(captions.mid(captions.indexOf("Információk")),
                 QStringList({"Információk", "  Frissítés", "  -", "  Bemutatkozás", "Vége", "  Befejezés"}));
        const QStringList alwaysThere{"Frissts1", "Bemutatkozs1", "Befejezs1"};
        const QHash<QString, QString> opens{{"Orszgok1", "TForm8"},     {"N2", "TForm10"},
                                            {"Feladadatok1", "TForm3"}, {"Bortk1", "TForm2"},
                                            {"rtivevny1", "TForm23"},   {"Partnerek1", "TForm31"}};
        for (const QString& name : alwaysThere)
            QVERIFY2(s.window->menuItem(name)->isEnabled(), qPrintable(name));
        for (auto it = opens.begin(); it != opens.end(); ++it)
            QCOMPARE(s.window->menuItem(it.key())->isEnabled(), s.window->windows().available(it.value()));
        QString aboutFolder;
        scripted.onShow("TForm52", [&](QWidget& about) {
            aboutFolder = about.findChild<QLabel*>("DataFolderLabel")->text();
        });
        s.window->menuItem("Bemutatkozs1")->trigger();
        QCOMPARE(scripted.shownWindows, QStringList({"TForm52"}));
        // The about window and the status bar name the folder whose tables the program uses, or
        // the server and database.
        const QLabel* status = s.window->findChild<QLabel*>("StatusBar1Panel1");
        QVERIFY(status);
        if (testing::onTestServer()) {
            const QString server = s.window->database().TdbDatabase1.serverName();
            QVERIFY2(server.endsWith(", adatbázis: kartella"), qPrintable(server));
            QCOMPARE(aboutFolder, "Adatbázis-kiszolgáló:\n" + server);
            QCOMPARE(status->toolTip(), "Adatbázis-kiszolgáló: " + server);
        } else {
            QCOMPARE(aboutFolder, "Adatkönyvtár:\n" + s.window->programDirectory());
            QCOMPARE(status->toolTip(), "Adatkönyvtár: " + s.window->programDirectory());
        }
    }

    void windowsAreCreatedWhenFirstOpenedAndKeptForTheRun() {
        Started s;
        Windows& windows = s.window->windows();
        QCOMPARE(windows.created(), QStringList()); // the start builds the main window alone
        QVERIFY(s.window->menuItem("Bortk1")->isEnabled());
        s.window->menuItem("Bortk1")->trigger();
        QCOMPARE(scripted.shownWindows, QStringList({"TForm2"}));
        QCOMPARE(windows.created(), QStringList({"TForm2"}));
        QWidget* envelope = windows.window("TForm2");
        s.window->menuItem("Bortk1")->trigger();
        QCOMPARE(windows.window("TForm2"), envelope); // the same window, with what it holds
        QCOMPARE(windows.created(), QStringList({"TForm2"}));

        // Asking for every window creates each, once, in the order asked.
        for (const QString& name : kEveryWindow)
            QVERIFY2(windows.window(name) || windows.layout(name), qPrintable(name));
        QStringList expected = kEveryWindow;
        expected.removeOne("TForm2");
        expected.prepend("TForm2");
        QCOMPARE(windows.created(), expected);
        for (const QString& name : kEveryWindow)
            QVERIFY2(windows.window(name) || windows.layout(name), qPrintable(name)); // asked again
        QCOMPARE(windows.created(), expected);
        QVERIFY(!windows.available("TForm99") && !windows.window("TForm99"));
    }

    void theOtherWindowsAreBuiltInIdleTimeLeavingTheTablesWhereTheyWere() {
        Started s;
        data::Table& partner = s.window->database().tbl_Partner;
        for (const char* name : {"Kiss", "Nagy", "Szabó"}) {
            partner.insert();
            partner.setFieldAsText("NEV", name);
            partner.post();
        }
        partner.first();
        partner.next();
        QVERIFY(!s.window->prepared());
        QTRY_VERIFY_WITH_TIMEOUT(s.window->prepared(), 60000);
        // Every window, each once (the order of the idle steps is the registry's, no one's concern).
        QStringList created = s.window->windows().created(), expected = kEveryWindow;
        created.sort();
        expected.sort();
        QCOMPARE(created, expected);
        QCOMPARE(partner.fieldAsText("NEV"), QString("Nagy")); // the lists were read without moving it
        QVERIFY(scripted.messages.isEmpty());
    }

    void theClockShowsShortDateAndLongTime() {
        Started s;
        auto* clock = s.window->findChild<QLabel*>("StatusBar1Panel2");
        QCOMPARE(clock->text(), QString()); // empty until the first tick
        s.window->Timer1Timer();
        QVERIFY2(QRegularExpression(R"(^\d{4}\. \d{2}\. \d{2}\. \d{1,2}:\d{2}:\d{2}$)")
                     .match(clock->text())
                     .hasMatch(),
                 qPrintable(clock->text()));
    }

    void webLinksOpenFromTheProgramDirectoryOrSaySoWhenNoBrowser() {
        Started s;
        QStringList opened;
        shell::setUrlOpener([&](const QString& address) {
            opened << address + "@" + QDir::toNativeSeparators(QDir::currentPath());
            return true;
        });
        QDir::setCurrent(QDir::tempPath());
        s.window->Label1Click();
        auto* about = qobject_cast<TForm52*>(s.window->windows().window("TForm52"));
        about->Label9Click();
        QCOMPARE(opened, QStringList({QString(maker::web) + "@" + s.window->programDirectory(),
                                      QString(maker::store) + "@" + s.window->programDirectory()}));
        QVERIFY(scripted.messages.isEmpty());

        shell::setUrlOpener([](const QString&) { return false; });
        s.window->Label1Click();
        about->Label7Click();
        QCOMPARE(scripted.messages.size(), 2);
        for (const auto& message : scripted.messages) {
            QCOMPARE(message.text, QString("Nincs Internet böngésző program !!!"));
            QCOMPARE(message.caption, QString("Hiba történt:"));
        }
    }

    void theUpdateRequestWritesTheFileStartsTheUpdaterAndEnds() {
        Started s;
        QStringList started;
        shell::setProgramStarter([&](const QString& program, const QStringList& arguments) {
            started << program << arguments;
            return true;
        });
        s.window->menuItem("Frissts1")->trigger();
        QCOMPARE(started, QStringList({QDir(s.dir.path()).absoluteFilePath(updaterProgram()), "update.nfo"}));
        QFile request(s.dir.filePath("update.nfo"));
        QVERIFY(request.open(QIODevice::ReadOnly));
        QCOMPARE(request.readAll().count("\r\n"), 12);
        QVERIFY(!s.window->isVisible()); // ended without asking
        QVERIFY(scripted.messages.isEmpty());
    }

    void anUpdaterThatCannotStartIsReportedAndTheProgramGoesOn() {
        Started s;
        shell::setProgramStarter([](const QString&, const QStringList&) { return false; });
        s.window->menuItem("Frissts1")->trigger();
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].kind, QString("notice"));
        QCOMPARE(scripted.messages[0].text, updaterMissingText(s.dir.path()));
        QCOMPARE(scripted.messages[0].caption, QString("Hiba történt:"));
        QVERIFY(s.window->isVisible());
        QVERIFY(s.window->database().tbl_Partner.isOpen());
    }

    void anUnwritableRequestReachesTheUserAndTheProgramGoesOn() {
        Started s;
        bool updaterStarted = false;
        shell::setProgramStarter([&](const QString&, const QStringList&) { return updaterStarted = true; });
        // A directory in the way of the file: it cannot be written, even by an administrator.
        QVERIFY(QDir(s.dir.path()).mkpath("update.nfo/foglalt"));
        QMetaObject::invokeMethod(s.window->menuItem("Frissts1"), "trigger", Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].kind, QString("error"));
        QVERIFY(scripted.messages[0].text.contains("update.nfo"));
        QVERIFY(!updaterStarted);
        QVERIFY(s.window->isVisible());
        QVERIFY(s.window->database().tbl_Config.isOpen());
    }

    void aFailedConfigurationSearchIsReportedBeforeTheMissingDirectory() {
        Started s;
        s.window->database().tbl_Config.close(); // every key search now fails with a database error
        s.window->Frissts1Click();
        QCOMPARE(scripted.messages.size(), 2);
        QCOMPARE(scripted.messages[0].kind, QString("notice"));
        QCOMPARE(scripted.messages[0].text, QString("Hiba történt !!!"));
        QCOMPARE(scripted.messages[0].caption, QString("Config állomány:"));
        QCOMPARE(scripted.messages[1].text, QString("Program könyvtár nem állítható be !!!"));
        QVERIFY(!QFile::exists(s.dir.filePath("update.nfo")));
    }

    void aMissingProgramDirectoryIsReported() {
        Started s;
        data::Table& config = s.window->database().tbl_Config;
        config.first();
        config.remove();
        s.window->Frissts1Click();
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("Program könyvtár nem állítható be !!!"));
        QCOMPARE(scripted.messages[0].caption, QString("Hiba történt:"));
        QVERIFY(!QFile::exists(s.dir.filePath("update.nfo")));
        QVERIFY(s.window->isVisible());
    }

    void recordLockConflictsAskToTryAgain() {
        Started s;
        data::Table& partner = s.window->database().tbl_Partner;
        partner.insert();
        partner.setFieldAsText("NEV", "Kiss");
        partner.post();
        data::Connection other;
        other.setLocation(s.dir.path());
        data::Table held(other, data::partnerTable());
        held.setPassword("qjtmvb");
        held.open();
        held.edit();

        QVERIFY_THROWS_EXCEPTION(data::SilentAbort, partner.edit());
        QVERIFY_THROWS_EXCEPTION(data::SilentAbort, partner.remove());
        QCOMPARE(scripted.messages.size(), 2);
        QCOMPARE(
            scripted.messages[0].text,
            QString("Az adatrekord nem szerkeszthető (másik felhasználó zárolta) ! Megpróbáljuk újra ?"));
        QCOMPARE(scripted.messages[1].text,
                 QString("Az adatrekord nem törölhető (másik felhasználó zárolta) ! Megpróbáljuk újra ?"));
        QCOMPARE(scripted.messages[1].caption, QString("Figyelem:"));
        QCOMPARE(partner.recordCount(), 1);
        // An abandoned action ends without any further message.
        QMetaObject::invokeMethod(
            s.window.get(), [&] { partner.edit(); }, Qt::QueuedConnection);
        QCoreApplication::processEvents();
        QCOMPARE(scripted.messages.size(), 3);
        QCOMPARE(scripted.messages[2].kind, QString("ask"));
    }
};

KARTELLA_PROGRAM_TEST_MAIN(MainWindowTest)
#include "main_window_test.moc"
