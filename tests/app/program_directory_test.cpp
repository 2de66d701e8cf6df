#include "app/program_directory.h"
#include "data/database_error.h"
#include "data/table.h"
#include "tests/support/test_support.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella;

namespace {

// Reference tables as a program ships them, one settlement and one country in each.
void writeShippedTables(const QString& directory, const QString& settlement = "Budapest") {
    QDir().mkpath(directory);
    for (const char* file : {"Irsz.db", "Orsz.db"})
        QFile::remove(QDir(directory).filePath(file));
    data::createTableFile(QDir(directory).filePath("Irsz.db"), data::irszTable(), data::irszTable().password,
                          {{"1011", settlement, ""}});
    data::createTableFile(QDir(directory).filePath("Orsz.db"), data::orszTable(), data::orszTable().password,
                          {{"HU", "Magyarország", "348"}});
}

// The values of one field of a table file, in table order.
QStringList values(const QString& directory, const data::TableDef& definition, const QString& field) {
    data::Connection connection;
    connection.setLocation(directory);
    data::Table table(connection, definition);
    table.setPassword(definition.password);
    table.open();
    return table.fieldValues(field);
}

void setTime(const QString& file, const QDateTime& time) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::ReadWrite));
    QVERIFY(f.setFileTime(time, QFileDevice::FileModificationTime));
}

} // namespace

class ProgramDirectoryTest : public QObject {
    Q_OBJECT
    QTemporaryDir root;
    QString shipped, user, empty;

private slots:
    void init() {
        shipped = root.filePath("usr/share/kartella");
        user = root.filePath("home/.local/share/kartella");
        empty = root.filePath("munka");
        QDir(root.path()).removeRecursively();
        QDir().mkpath(empty);
        writeShippedTables(shipped);
    }

    void aFolderHoldingTablesIsUsedAsItIs_data() {
        QTest::addColumn<QStringList>("files");
        QTest::newRow("an office's shared folder")
            << QStringList{"Irsz", "Orsz", "Partner", "Felado", "Config"};
        // A folder with a table missing stays the program directory, so the start names what is missing.
        QTest::newRow("a folder missing tables") << QStringList{"Partner"};
    }
    void aFolderHoldingTablesIsUsedAsItIs() {
        QFETCH(QStringList, files);
        for (const data::TableDef* table : data::allTables())
            if (files.contains(table->name))
                data::createTableFile(QDir(empty).filePath(table->name + ".db"), *table, table->password);
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), empty);
        QVERIFY(!QDir(user).exists());
        QCOMPARE(QDir(empty).entryList({"*.db"}).size(), files.size());
    }

    void anyOtherFolderGetsTheUsersOwnMadeFromTheShippedTables() {
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QCOMPARE(QDir(user).entryList({"*.db"}, QDir::Files, QDir::Name),
                 QStringList({"Config.db", "Felado.db", "Irsz.db", "Orsz.db", "Partner.db"}));
        QVERIFY(QDir(empty).isEmpty());
        QCOMPARE(values(user, data::irszTable(), "TELEP"), QStringList{"Budapest"});
        QCOMPARE(values(user, data::orszTable(), "MEGNEV"), QStringList{"Magyarország"});
        for (const data::TableDef* table :
             {&data::partnerTable(), &data::feladoTable(), &data::configTable()})
            QCOMPARE(values(user, *table, table->fields.first().name), QStringList());
    }

    void laterStartsKeepTheAddressBookAndTakeNewerReferenceTablesOnly() {
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        data::createTableFile(root.filePath("Partner.db"), data::partnerTable(),
                              data::partnerTable().password,
                              {{"Kiss Anna", "Vevő", "Magyarország", "6720", "Szeged", "Fő utca 1.", ""}});
        QVERIFY(QFile::remove(QDir(user).filePath("Partner.db")));
        QVERIFY(QFile::rename(root.filePath("Partner.db"), QDir(user).filePath("Partner.db")));
        const QDateTime shippedTime = QFileInfo(QDir(shipped).filePath("Irsz.db")).lastModified();
        const QDateTime countriesTime = QFileInfo(QDir(user).filePath("Orsz.db")).lastModified();
        QCOMPARE(countriesTime, QFileInfo(QDir(shipped).filePath("Orsz.db")).lastModified());

        // The same shipped tables again: nothing is copied.
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QCOMPARE(values(user, data::partnerTable(), "NEV"), QStringList{"Kiss Anna"});

        // An update ships a newer postal-code table: it replaces the copy, the address book stays.
        writeShippedTables(shipped, "Budapest I. kerület");
        setTime(QDir(shipped).filePath("Irsz.db"), shippedTime.addDays(30));
        setTime(QDir(shipped).filePath("Orsz.db"), shippedTime.addDays(-30));
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QCOMPARE(values(user, data::irszTable(), "TELEP"), QStringList{"Budapest I. kerület"});
        QCOMPARE(values(user, data::partnerTable(), "NEV"), QStringList{"Kiss Anna"});
        // An older shipped table never replaces the user's copy.
        QCOMPARE(QFileInfo(QDir(user).filePath("Orsz.db")).lastModified(), countriesTime);
    }

    void aMissingTableOfTheUsersFolderIsMadeAgain() {
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QVERIFY(QFile::remove(QDir(user).filePath("Felado.db")));
        QVERIFY(QFile::remove(QDir(user).filePath("Orsz.db")));
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QCOMPARE(values(user, data::orszTable(), "MEGNEV"), QStringList{"Magyarország"});
        QCOMPARE(values(user, data::feladoTable(), "NEV"), QStringList());
    }

    void withoutShippedTablesTheStartStaysWhereItIs() {
        QCOMPARE(prepareProgramDirectory(empty, user, QString()), empty);
        QVERIFY(!QDir(user).exists());
        // A user folder made earlier is still used.
        QCOMPARE(prepareProgramDirectory(empty, user, shipped), user);
        QCOMPARE(prepareProgramDirectory(empty, user, QString()), user);
    }

    void aUserFolderThatCannotBeMadeIsReportedInHungarian() {
        QVERIFY(QDir().mkpath(QFileInfo(user).path()));
        QFile inTheWay(user);
        QVERIFY(inTheWay.open(QIODevice::WriteOnly)); // a file where the folder should be
        inTheWay.close();
        try {
            prepareProgramDirectory(empty, user, shipped);
            QFAIL("no error");
        } catch (const data::DatabaseError& error) {
            QVERIFY2(error.text().startsWith("A program adatkönyvtára nem készíthető el: ") &&
                         error.text().contains(QDir::toNativeSeparators(user)),
                     qPrintable(error.text()));
        }
    }

    void theShippedTablesAreFoundBesideTheExecutable() {
        // Installed: <prefix>/bin/kartella and <prefix>/share/kartella.
        QDir().mkpath(root.filePath("usr/bin"));
        QCOMPARE(shippedTablesDirectory(root.filePath("usr/bin")), QDir::cleanPath(shipped));
        // A build: the tables lie beside the executable.
        QCOMPARE(shippedTablesDirectory(shipped), QDir::cleanPath(shipped));
        QCOMPARE(shippedTablesDirectory(empty), QString());
    }
};

QTEST_GUILESS_MAIN(ProgramDirectoryTest)
#include "program_directory_test.moc"
