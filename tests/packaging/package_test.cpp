#include "data/config_store.h"
#include "data/table.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella;

namespace {

struct Run {
    int exitCode = -1;
    QString output;
};

Run run(const QString& program, const QStringList& arguments, int timeoutMs = 240000) {
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
    }
    return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
            QString::fromLocal8Bit(process.readAll())};
}

// The PRDIR a program has recorded in the Config table of the folder, if any yet.
QString recordedDirectory(const QString& folder) {
    if (!QFile::exists(QDir(folder).filePath("Config.db")))
        return {};
    try {
        data::Connection connection;
        connection.setLocation(folder);
        data::Table config(connection, data::configTable());
        config.open();
        return data::ConfigStore(config).read("PRDIR").value_or(QString());
    } catch (const data::DatabaseError&) {
        return {}; // being made at this moment
    }
}

int recordCount(const QString& folder, const data::TableDef& definition) {
    data::Connection connection;
    connection.setLocation(folder);
    data::Table table(connection, definition);
    table.setPassword(definition.password);
    table.open();
    return table.recordCount();
}

} // namespace

class PackageTest : public QObject {
    Q_OBJECT
    QTemporaryDir work;
    QString package;
    QString root;

    // Starts the installed program in `directory` with an empty home, waits until its main window
    // has recorded `folder` as the program directory in that folder's Config table (or for a
    // minute), and ends it. Returns what was recorded last.
    QString startInstalled(const QString& directory, const QString& home, const QString& folder) {
        QProcess program;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("HOME", home);
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        for (const char* variable : {"XDG_DATA_HOME", "XDG_CONFIG_HOME", "XDG_CACHE_HOME"})
            environment.remove(variable);
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(directory);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(QDir(root).filePath("usr/bin/kartella"), {});
        QString recorded;
        QElapsedTimer waited;
        waited.start();
        while (recorded != QDir::toNativeSeparators(folder) && program.state() != QProcess::NotRunning &&
               waited.elapsed() < 60000) {
            program.waitForFinished(100);
            recorded = recordedDirectory(folder);
        }
        const bool ranOn = program.state() != QProcess::NotRunning;
        program.kill();
        program.waitForFinished();
        if (!ranOn || recorded != QDir::toNativeSeparators(folder))
            qWarning("the installed program said: %s", program.readAll().constData());
        return recorded;
    }

private slots:
    void initTestCase() {
        const Run packed = run(CPACK_COMMAND, {"-G", "DEB", "-B", work.path(), "--config",
                                               QDir(BUILD_DIR).filePath("CPackConfig.cmake")});
        QVERIFY2(packed.exitCode == 0, qPrintable(packed.output));
        package = work.filePath(QStringLiteral("kartella_%1_amd64.deb").arg(PACKAGE_VERSION));
        QVERIFY2(QFile::exists(package), qPrintable(packed.output));
        root = work.filePath("root");
        const Run extracted = run("dpkg-deb", {"-x", package, root});
        QVERIFY2(extracted.exitCode == 0, qPrintable(extracted.output));
    }

    void thePackageHoldsTheProgramItsTablesAndWhatTheDesktopNeeds() {
        const QStringList files{"usr/bin/kartella",
                                "usr/share/kartella/Irsz.db",
                                "usr/share/kartella/Orsz.db",
                                "usr/share/kartella/licenses/hu-postal-codes-LICENSE.txt",
                                "usr/share/applications/hu.kartella.kartella.desktop",
                                "usr/share/metainfo/hu.kartella.kartella.metainfo.xml",
                                "usr/share/icons/hicolor/scalable/apps/kartella.svg",
                                "usr/share/icons/hicolor/48x48/apps/kartella.png",
                                "usr/share/icons/hicolor/256x256/apps/kartella.png",
                                "usr/share/doc/kartella/copyright",
                                "usr/share/doc/kartella/changelog.gz"};
        for (const QString& file : files)
            QVERIFY2(QFileInfo(QDir(root).filePath(file)).isFile(), qPrintable(file));
        // Only the reference tables come with the program: the address book is the user's.
        QCOMPARE(QDir(QDir(root).filePath("usr/share/kartella")).entryList({"*.db"}),
                 QStringList({"Irsz.db", "Orsz.db"}));
        QVERIFY(QFileInfo(QDir(root).filePath("usr/bin/kartella")).isExecutable());
        const Run desktop = run("grep", {"-x", "Categories=Office;", QDir(root).filePath(files[4])});
        QCOMPARE(desktop.exitCode, 0);
    }

    void theCheckersFindNoErrors_data() {
        QTest::addColumn<QString>("checker");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("debianPackage");
        QTest::newRow("lintian") << "lintian" << QStringList{"--fail-on", "error", "--display-info", package}
                                 << "lintian";
        QTest::newRow("desktop-file-validate")
            << "desktop-file-validate"
            << QStringList{QDir(root).filePath("usr/share/applications/hu.kartella.kartella.desktop")}
            << "desktop-file-utils";
        QTest::newRow("appstreamcli")
            << "appstreamcli"
            << QStringList{"validate", "--no-net",
                           QDir(root).filePath("usr/share/metainfo/hu.kartella.kartella.metainfo.xml")}
            << "appstream";
    }
    void theCheckersFindNoErrors() {
        QFETCH(QString, checker);
        QFETCH(QStringList, arguments);
        QFETCH(QString, debianPackage);
        if (QStandardPaths::findExecutable(checker).isEmpty())
            QFAIL(qPrintable(QStringLiteral("%1 is missing: install the Debian package %2 (setup.sh does)")
                                 .arg(checker, debianPackage)));
        const Run checked = run(checker, arguments);
        qInfo("%s", qPrintable(checked.output.trimmed()));
        QVERIFY2(checked.exitCode == 0, qPrintable(checked.output));
    }

    void startedFromTheDesktopItMakesTheUsersOwnFolder() {
        const QString home = work.filePath("home"), elsewhere = work.filePath("elsewhere");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(elsewhere));
        const QString folder = QDir(home).filePath(".local/share/kartella");
        QCOMPARE(startInstalled(elsewhere, home, folder), folder);
        QCOMPARE(QDir(folder).entryList({"*.db"}, QDir::Files, QDir::Name),
                 QStringList({"Config.db", "Felado.db", "Irsz.db", "Orsz.db", "Partner.db"}));
        const QString shipped = QDir(root).filePath("usr/share/kartella");
        QCOMPARE(recordCount(folder, data::irszTable()), recordCount(shipped, data::irszTable()));
        QVERIFY(recordCount(folder, data::irszTable()) > 3000);
        QCOMPARE(recordCount(folder, data::orszTable()), recordCount(shipped, data::orszTable()));
        QCOMPARE(recordCount(folder, data::partnerTable()), 0);
        QCOMPARE(recordCount(folder, data::feladoTable()), 0);
        QVERIFY(QDir(elsewhere).isEmpty()); // nothing left in the folder it was started in
    }

    void startedInAnOfficeFolderItWorksThere() {
        // The office's shared folder: the tables of a first start, moved there.
        const QString home = work.filePath("home2"), office = work.filePath("iroda");
        QVERIFY(QDir().mkpath(home) && QDir().mkpath(office));
        const QString made = QDir(work.filePath("home")).filePath(".local/share/kartella");
        for (const QString& file : QDir(made).entryList({"*.db"}))
            QVERIFY(QFile::copy(QDir(made).filePath(file), QDir(office).filePath(file)));
        QCOMPARE(startInstalled(office, home, office), QDir::toNativeSeparators(office));
        QVERIFY(!QDir(QDir(home).filePath(".local/share/kartella")).exists());
    }
};

QTEST_GUILESS_MAIN(PackageTest)
#include "package_test.moc"
