// Opening the entry windows in the running program: the shipped postal-code table, 100,000
// partners and 1,000 senders in a temporary program directory, the main window with every
// window built in the idle time after start (so the list windows' grids follow their tables),
// and each entry window opened through its menu item, from the click to the window shown and
// painted; the partner and sender edit windows likewise, from the click on their list window's
// button. For every entry window that exists it prints the medians of RUNS openings (default 21):
//   open TForm21 first: ...    the first opening after start (a fresh program for each run)
//   open TForm21 again: ...    a reopening with nothing changed
//   open TForm21 changed: ...  a reopening after another connection added a partner
// It runs offscreen when DISPLAY is unset and on the display otherwise.
//
//   bench_entry_windows [RUNS]
// The measurements run in child processes of the bench, started with one of
//   --list                 print the entry windows that exist
//   --first NAME           open NAME once and print the time
//   --reopen NAME RUNS     open NAME once, then print the times of the reopenings
// in the prepared program directory as their working directory. For profiling a single step,
//   bench_entry_windows --prepare DIR
// fills DIR as the bench would and ends.

#include "app/application.h"
#include "app/tform1.h"
#include "app/windows.h"
#include "bench/median.h"
#include "bench/printed_dialogs.h"
#include "data/file_store.h"
#include "data/server.h"
#include "data/table.h"
#include "ui/dialogs.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QWidget>
#include <cstdio>
#include <functional>
#include <map>
#include <memory>
#include <vector>

using namespace kartella;
using kartella::bench::median;

namespace {

// The entry windows by name, with the menu item that opens each.
const std::vector<std::pair<QString, QString>>& entryWindows() {
    static const std::vector<std::pair<QString, QString>> windows{
        {"TForm2", "Bortk1"},
        {"TForm21", "Ajnlszevny1"},
        {"TForm23", "rtivevny1"},
        {"Tform36", "Nemzetkzitrtivevny1"},
        {"TForm25", "Kszpnzfite1"},
        {"TForm27", "Srgacsekk1"},
        {"TForm38", "udakozvny1"},
        {"TForm51", "Megrendellapkszpnztutalsimegbzsrendelshez1"},
        {"TForm40", "Bejeltlapbelterletenkvlilakotthelyrevalnkltzsrl1"},
        {"TForm42", "BejelentlapBeltereletenkvlrekltzsrl1"},
        {"TForm44", "Gazdasgitrsasgoksegybszervezetekvezetjnekbejelentse1"},
        {"TForm46", "Meghatalmazs1"},
        {"TForm48", "Meghatalmazs2"},
    };
    return windows;
}

// The partner and sender edit windows, each opened by a button of its list window, which its menu
// item opens first (not timed).
struct EditWindow {
    QString window, list, listMenuItem, button;
};
const std::vector<EditWindow>& editWindows() {
    static const std::vector<EditWindow> windows{
        {"TForm11", "TForm10", "N2", "BitBtn1"},
        {"TForm12", "TForm10", "N2", "BitBtn2"},
        {"TForm4", "TForm3", "Feladadatok1", "BitBtn1"},
        {"TForm5", "TForm3", "Feladadatok1", "BitBtn2"},
    };
    return windows;
}

QString menuItemOf(const QString& window) {
    for (const auto& [name, item] : entryWindows())
        if (name == window)
            return item;
    return {};
}

// Shows a modal window without blocking: shown, painted, timed from the click, hidden again.
// Any message the program would show is printed, so that a failing window does not pass unseen.
class TimingDialogs : public bench::PrintedDialogs {
public:
    void showModal(QWidget& window) override { showTimed(window); }
    void showAndWait(QWidget& window) override { showTimed(window); }

    // Milliseconds from the action's trigger to the window it opened painted.
    double open(QAction& action) {
        return open([&] { action.trigger(); });
    }
    double open(QAbstractButton& button) {
        return open([&] { button.click(); });
    }
    double open(const std::function<void()>& trigger) {
        m_shownMs = -1;
        m_timer.start();
        trigger();
        return m_shownMs;
    }

private:
    void showTimed(QWidget& window) {
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
        m_shownMs = double(m_timer.nsecsElapsed()) / 1e6;
        window.hide();
        QCoreApplication::processEvents();
    }

    QElapsedTimer m_timer;
    double m_shownMs = -1;
};

// Adds one partner through a connection of its own, as another copy of the program would.
class OtherCopy {
public:
    explicit OtherCopy(const QString& directory) {
        m_connection.setLocation(directory);
        m_partner.setPassword(m_partner.definition().password);
        m_partner.open();
    }
    void addPartner() {
        m_partner.insert();
        m_partner.setFieldAsText("NEV", QStringLiteral("Új partner %1").arg(++m_added));
        m_partner.post();
    }

private:
    data::Connection m_connection;
    data::Table m_partner{m_connection, data::partnerTable()};
    int m_added = 0;
};

// The list window's button that opens the edit window, the list window opened once before.
QAbstractButton* listButtonOf(TForm1& main, TimingDialogs& timing, const QString& window) {
    for (const EditWindow& edit : editWindows()) {
        QAction* listItem = main.menuItem(edit.listMenuItem);
        QWidget* list = main.windows().window(edit.list);
        if (edit.window != window || !listItem || !list)
            continue;
        timing.open(*listItem); // the list window opens and closes again, untimed
        return list->findChild<QAbstractButton*>(edit.button);
    }
    return nullptr;
}

// Runs the program in the current directory and the step once its main window is on screen.
int runProgram(int argc, char** argv, std::function<void(TForm1&, TimingDialogs&)> step) {
    return runKartella(argc, argv, [step](TForm1& main) {
        TimingDialogs timing;
        setDialogs(&timing);
        step(main, timing);
        std::fflush(stdout);
        QCoreApplication::exit(0);
    });
}

int child(int argc, char** argv) {
    const QString mode = QString::fromLocal8Bit(argv[1]);
    const QString name = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString();
    const int runs = argc > 3 ? std::max(1, std::atoi(argv[3])) : 21;
    return runProgram(argc, argv, [&](TForm1& main, TimingDialogs& timing) {
        if (mode == "--list") {
            for (const auto& [window, item] : entryWindows())
                if (main.windows().window(window) && main.menuItem(item))
                    std::printf("%s\n", qPrintable(window));
            for (const EditWindow& edit : editWindows())
                if (main.windows().window(edit.window) && main.menuItem(edit.listMenuItem))
                    std::printf("%s\n", qPrintable(edit.window));
            return;
        }
        // A clerk's first opening comes after the program has built its windows in idle time.
        while (!main.prepared())
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
        const QString menuItem = menuItemOf(name);
        QAction* menuAction = menuItem.isEmpty() ? nullptr : main.menuItem(menuItem);
        QAbstractButton* listButton = menuAction ? nullptr : listButtonOf(main, timing, name);
        if (!menuAction && !listButton)
            return;
        const std::function<void()> trigger = [&] {
            if (menuAction)
                menuAction->trigger();
            else
                listButton->click();
        };
        // The parent reads the figures with a full stop whatever the regional settings, so they are
        // written without them (printf's %f would write a decimal comma in Hungarian).
        const auto figure = [](double ms) { return QByteArray::number(ms, 'f', 3); };
        if (mode == "--first") {
            std::printf("%s\n", figure(timing.open(trigger)).constData());
            return;
        }
        timing.open(trigger); // the first opening, measured by --first
        std::vector<double> again, changed;
        for (int i = 0; i < runs; ++i)
            again.push_back(timing.open(trigger));
        OtherCopy other(QDir::currentPath());
        for (int i = 0; i < runs; ++i) {
            other.addPartner();
            changed.push_back(timing.open(trigger));
        }
        std::printf("%s %s\n", figure(median(again)).constData(), figure(median(changed)).constData());
    });
}

// Runs this program in the directory with the arguments and returns its output lines.
QStringList runChild(const QString& directory, const QStringList& arguments) {
    QProcess process;
    process.setProgram(QCoreApplication::applicationFilePath());
    process.setArguments(arguments);
    process.setWorkingDirectory(directory);
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start();
    process.waitForFinished(600000);
    return QString::fromUtf8(process.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
}

const long long partnerCount = 100000;

// The program directory: the shipped reference tables, the partners and the senders. With a
// database server in KARTELLA_TEST_SERVER (as tests/data/run-with-server.sh gives it), the tables
// go into a schema of their own there, and the directory names it.
void prepare(const QString& directory) {
    const QDir dir(directory);
    const QString server = qEnvironmentVariable("KARTELLA_TEST_SERVER");
    std::unique_ptr<data::Server> tables;
    if (server.isEmpty()) {
        for (const char* table : {"Irsz.db", "Orsz.db", "Config.db"})
            QFile::copy(QDir(PROGRAM_DIR).filePath(table), dir.filePath(table));
    } else {
        const QString schema = QStringLiteral("bench%1").arg(QCoreApplication::applicationPid());
        data::Server admin(server);
        admin.connect();
        admin.exec("CREATE SCHEMA " + schema.toUtf8(), QStringLiteral("bench"));
        const QString setting = server + QStringLiteral(" options='-csearch_path=%1'").arg(schema);
        QFile file(dir.filePath(data::serverSettingFile));
        if (!file.open(QIODevice::WriteOnly))
            qFatal("cannot write the server setting");
        file.write(setting.toUtf8());
        tables = std::make_unique<data::Server>(setting);
        for (const data::TableDef* table : {&data::irszTable(), &data::orszTable(), &data::configTable()}) {
            auto shipped = data::openFileStore(QDir(PROGRAM_DIR).filePath(table->name + ".db"), *table,
                                               table->password, 5000);
            data::createServerTable(*tables, *table, table->password,
                                    data::allRecords(*shipped, *table, false));
        }
    }
    QList<QStringList> partners, senders;
    for (int i = 0; i < partnerCount; ++i)
        partners.append({QString("Partner %1 Kft.").arg(i), "Vevő", "Magyarország", "1011", "Budapest",
                         QString("Fő utca %1.").arg(i), ""});
    for (int i = 0; i < 1000; ++i)
        senders.append({QString("Feladó %1 Bt.").arg(i), "Magyarország", "6720", "Szeged",
                        QString("Kárász utca %1.").arg(i), ""});
    if (tables) {
        data::createServerTable(*tables, data::partnerTable(), data::partnerTable().password, partners);
        data::createServerTable(*tables, data::feladoTable(), data::feladoTable().password, senders);
        return;
    }
    data::createTableFile(dir.filePath("Partner.db"), data::partnerTable(), data::partnerTable().password,
                          partners);
    data::createTableFile(dir.filePath("Felado.db"), data::feladoTable(), data::feladoTable().password,
                          senders);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc > 2 && QByteArray(argv[1]) == "--prepare") {
        prepare(QString::fromLocal8Bit(argv[2]));
        return 0;
    }
    if (argc > 1 && QByteArray(argv[1]).startsWith("--"))
        return child(argc, argv);

    QCoreApplication app(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 21;
    QTemporaryDir dir;
    prepare(dir.path());
    std::printf("opening entry windows, median of %d runs, %lld partners, 1000 senders (%s, %s)\n", runs,
                partnerCount, qEnvironmentVariableIsEmpty("DISPLAY") ? "offscreen" : "display",
                qEnvironmentVariableIsEmpty("KARTELLA_TEST_SERVER") ? "table files" : "database server");
    std::fflush(stdout);
    for (const QString& window : runChild(dir.path(), {"--list"})) {
        std::vector<double> first;
        for (int i = 0; i < runs; ++i)
            for (const QString& line : runChild(dir.path(), {"--first", window}))
                first.push_back(line.toDouble());
        const QStringList reopened =
            runChild(dir.path(), {"--reopen", window, QString::number(runs)}).value(0).split(' ');
        std::printf("open %s first: %.1f ms\n", qPrintable(window), median(first));
        std::printf("open %s again: %.1f ms\n", qPrintable(window), reopened.value(0).toDouble());
        std::printf("open %s changed: %.1f ms\n", qPrintable(window), reopened.value(1).toDouble());
        std::fflush(stdout);
    }
    return 0;
}
