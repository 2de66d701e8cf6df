#include "app/update_request.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

using namespace kartella;

class UpdateRequestTest : public QObject {
    Q_OBJECT
private slots:
    void encodesLinesInTheCommonUuencodeForm_data() {
        QTest::addColumn<QByteArray>("plain");
        QTest::addColumn<QByteArray>("encoded");
        QTest::newRow("one byte left over")
            << QByteArray("PROXY USING     : 0") << QByteArray("34%)/6%D@55-)3D<@(\"`@(#H@,```");
        QTest::newRow("two bytes left over") << QByteArray("PROGRAM NAME    : Kartella")
                                             << QByteArray(":4%)/1U)!32!.04U%(\"`@(#H@2V%R=&5L;&$`");
        QTest::newRow("whole groups") << QByteArray("AFTER RUN       : Kartella.exe")
                                      << QByteArray(">049415(@4E5.(\"`@(\"`@(#H@2V%R=&5L;&$N97AE");
        QTest::newRow("zero bits become back-quotes") << QByteArray("  ") << QByteArray("\"(\"``");
    }
    void encodesLinesInTheCommonUuencodeForm() {
        QFETCH(QByteArray, plain);
        QFETCH(QByteArray, encoded);
        QCOMPARE(uuencodeLine(plain), encoded);
        QCOMPARE(uuencodeLine(plain).size(), 1 + 4 * ((plain.size() + 2) / 3));
    }

    void writesTheTwelveLinesByteForByteAndReplacesAnEarlierFile() {
        QTemporaryDir dir;
        QFile old(dir.filePath("update.nfo"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write(QByteArray(5000, 'x'));
        old.close();
        writeUpdateRequest(dir.path());
        writeUpdateRequest(dir.path());
        QFile file(dir.filePath("update.nfo"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray expected = ":4%)/1U)!32!.04U%(\"`@(#H@2V%R=&5L;&$`\r\n"
                                    "94%)/1U)!32!615)324].(#H@,2XP+C`N,```\r\n"
                                    ":4%)/1U)!32!465!%(\"`@(#H@1E)%15=!4D4`\r\n"
                                    "C4T525D52($1)4B`@(\"`@(#H@86YO;E]F='`O=7!D871E<V(`\r\n"
                                    "B4T525D52($E.1B!&24Q%(#H@=7!D+6MA<G1E;&QA+F-F9P``\r\n"
                                    ">049415(@4E5.(\"`@(\"`@(#H@2V%R=&5L;&$N97AE\r\n"
                                    "34%)/6%D@55-)3D<@(\"`@(#H@,```\r\n"
                                    "54%)/6%D@2$]35\"`@(\"`@(#H@3FEL\r\n"
                                    "54%)/6%D@55-%4B`@(\"`@(#H@3FEL\r\n"
                                    "54%)/6%D@4$%34U=/4D0@(#H@3FEL\r\n"
                                    "54%)/6%D@4$]25\"`@(\"`@(#H@3FEL\r\n"
                                    "54%)/6%D@5%E012`@(\"`@(#H@3FEL\r\n";
        QCOMPARE(file.readAll(), expected);
    }

    void theUpdaterStartsInItsDirectoryOrSaysItCannot() {
        QTemporaryDir dir;
        QVERIFY(!startUpdater(dir.path())); // no updater there
        QCOMPARE(updaterMissingText(dir.path()),
                 QStringLiteral("A frissítő program nem indítható el: %1 !")
                     .arg(QDir::toNativeSeparators(dir.filePath(updaterProgram()))));
#ifndef _WIN32
        // A stand-in updater that notes its argument and its working directory.
        QFile updater(dir.filePath(updaterProgram()));
        QVERIFY(updater.open(QIODevice::WriteOnly));
        updater.write("#!/bin/sh\necho \"$1 $(pwd)\" > started.txt\n");
        updater.close();
        updater.setPermissions(updater.permissions() | QFile::ExeOwner);
        const QString before = QDir::currentPath();
        QDir::setCurrent(dir.path());
        const bool started = startUpdater(dir.path());
        QDir::setCurrent(before);
        QVERIFY(started);
        QFile note(dir.filePath("started.txt"));
        QTRY_VERIFY(note.exists() && note.size() > 0);
        QVERIFY(note.open(QIODevice::ReadOnly));
        QCOMPARE(note.readAll().trimmed(), ("update.nfo " + QDir(dir.path()).canonicalPath()).toUtf8());
#endif
    }

    // A link named update.nfo (to a file elsewhere) is replaced by the request, never written
    // through; no temporary file is left behind.
    void aLinkInPlaceOfTheRequestIsReplacedNotWrittenThrough() {
        QTemporaryDir program, elsewhere;
        const QString outside = elsewhere.filePath("fontos.txt");
        QFile file(outside);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("ne írd felül");
        file.close();
        QVERIFY(QFile::link(outside, program.filePath("update.nfo")));
        writeUpdateRequest(program.path());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("ne írd felül"));
        file.close();
        const QFileInfo request(program.filePath("update.nfo"));
        QVERIFY(!request.isSymLink());
        QTemporaryDir plain;
        writeUpdateRequest(plain.path());
        QFile written(request.filePath()), expected(plain.filePath("update.nfo"));
        QVERIFY(written.open(QIODevice::ReadOnly) && expected.open(QIODevice::ReadOnly));
        QCOMPARE(written.readAll(), expected.readAll());
        QCOMPARE(QDir(program.path()).entryList(QDir::Files | QDir::Hidden | QDir::System),
                 QStringList({"update.nfo"}));
    }

    void anUnwritableDirectoryIsAnErrorWithTheFileName() {
        QTemporaryDir dir;
        const QString missing = dir.filePath("nincs/ilyen");
        try {
            writeUpdateRequest(missing);
            QFAIL("wrote into a directory that does not exist");
        } catch (const std::runtime_error& e) {
            QVERIFY(QString::fromUtf8(e.what()).contains("update.nfo"));
        }
    }
};

QTEST_GUILESS_MAIN(UpdateRequestTest)
#include "update_request_test.moc"
