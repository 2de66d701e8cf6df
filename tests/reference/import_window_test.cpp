// Import and export driven through the list windows and the import window's own controls.
#include "data/database.h"
#include "reference/address_windows.h"
#include "reference/csv.h"
#include "reference/import_window.h"
#include "tests/support/database_fixture.h"
#include "tests/support/scripted_dialogs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using namespace kartella;
using testing::OpenDatabase;

namespace {

QString writeFile(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Answers the named file dialog with the path (accepted), or cancels it for an empty path.
void answerFileDialog(ScriptedDialogs& dialogs, const char* name, const QString& path) {
    dialogs.onShow(name, [path](QWidget& w) {
        auto& dialog = dynamic_cast<QFileDialog&>(w);
        if (path.isEmpty()) {
            static_cast<QDialog&>(dialog).reject();
            return;
        }
        dialog.selectFile(path);
        static_cast<QDialog&>(dialog).accept();
    });
}

// The records of the table as another copy of the program opening the directory reads them.
QStringList namesInAnotherCopy(const OpenDatabase& o, const data::TableDef& def) {
    data::Connection c;
    c.setLocation(o.dir.path());
    data::Table t(c, def);
    t.setPassword(def.password);
    t.open();
    return t.fieldValues("NEV");
}

// A small file of partners in the three encodings and with the three separators: a header row,
// an accepted row, a quoted name with the separator and a doubled quote, a street on two lines,
// and a row without a name.
QByteArray partnerFile(csv::Encoding encoding, QChar separator) {
    const QString s(separator);
    QString text = "Név" + s + "Irányítószám" + s + "Település" + s + "Cím\r\n" + "Ősz Árpád" + s + "7600" +
                   s + "Pécs" + s + "Fő utca 1.\r\n" + "\"Tűző" + s + " \"\"Béla\"\" Bt.\"" + s + "9021" + s +
                   "Győr" + s + "\"Baross u. 2.\r\nII. emelet\"\r\n" + s + "1011" + s + "Budapest" + s +
                   "Ady u. 3.\r\n";
    if (encoding == csv::Encoding::Windows1250) {
        QByteArray bytes;
        for (QChar c : text) {
            // The few letters the file uses, by their Windows-1250 bytes.
            static const QHash<QChar, char> high{{u'Ő', '\xD5'}, {u'Á', '\xC1'}, {u'á', '\xE1'},
                                                 {u'é', '\xE9'}, {u'ű', '\xFB'}, {u'ő', '\xF5'},
                                                 {u'ó', '\xF3'}, {u'í', '\xED'}, {u'ü', '\xFC'}};
            bytes += c.unicode() < 0x80 ? char(c.unicode()) : high.value(c, '?');
        }
        return bytes;
    }
    return (encoding == csv::Encoding::Utf8WithBom ? QByteArray("\xEF\xBB\xBF") : QByteArray()) +
           text.toUtf8();
}

} // namespace

class ImportWindowTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;
    QTemporaryDir files;

private slots:
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
    }

    // Each encoding and separator is recognised and the file reads the same.
    void readsTheFileInEachEncodingAndSeparator_data() {
        QTest::addColumn<int>("encoding");
        QTest::addColumn<QChar>("separator");
        for (csv::Encoding e : csv::encodings())
            for (QChar s : csv::separators())
                QTest::addRow("%s, %s", qPrintable(csv::encodingName(e)), qPrintable(csv::separatorName(s)))
                    << int(e) << s;
    }
    void readsTheFileInEachEncodingAndSeparator() {
        QFETCH(int, encoding);
        QFETCH(QChar, separator);
        OpenDatabase o;
        o.addPostalCodes();
        const QString path =
            writeFile(files, QString("partnerek-%1-%2.csv").arg(encoding).arg(int(separator.unicode())),
                      partnerFile(csv::Encoding(encoding), separator));
        ImportWindow window(o.db, AddressBook::Partners);
        QVERIFY(window.load(path));
        QCOMPARE(window.encodingBox->currentData().toInt(), encoding);
        QCOMPARE(window.separatorBox->currentData().toString(), QString(separator));
        QVERIFY(window.headerBox->isChecked());
        QCOMPARE(window.preview->columnCount(), 4);
        QCOMPARE(window.columnBox(0)->currentData().toString(), QString("NEV"));
        QCOMPARE(window.columnBox(3)->currentData().toString(), QString("CIM"));
        QCOMPARE(window.preview->item(2, 0)->text(), QString("Tűző" + QString(separator) + " \"Béla\" Bt."));
        QCOMPARE(window.preview->item(2, 3)->text(), QString("Baross u. 2.\r\nII. emelet"));
        QCOMPARE(window.preview->verticalHeaderItem(3)->text(), QString("5")); // the line the row starts on
        QCOMPARE(window.summaryLabel->text(), QString("2 rekord importálható, 1 hibás, 0 ismétlődő"));
    }

    // The clerk changes what was detected: another separator, no header row, columns by hand.
    void theClerkOverridesTheDetection() {
        OpenDatabase o;
        o.addPostalCodes();
        const QString path = writeFile(files, "kezi.csv",
                                       "Kiss Anna;7600;Pécs;Fő u. 1., fsz.\r\n"
                                       "Nagy Béla;9021;Győr;Ady u. 2.\r\n");
        ImportWindow window(o.db, AddressBook::Senders);
        QVERIFY(window.load(path));
        QVERIFY(!window.headerBox->isChecked()); // no column named: every row is data
        QCOMPARE(window.summaryLabel->text().section('\n', 0, 0),
                 QString("0 rekord importálható, 2 hibás, 0 ismétlődő"));
        QVERIFY(!window.importButton->isEnabled());

        // Read as Windows-1250, the UTF-8 file's "é" turns into two letters; back again it is one.
        window.encodingBox->setCurrentIndex(window.encodingBox->findData(int(csv::Encoding::Windows1250)));
        QCOMPARE(window.preview->item(1, 2)->text(), QString("PĂ©cs"));
        window.encodingBox->setCurrentIndex(window.encodingBox->findData(int(csv::Encoding::Utf8)));
        QCOMPARE(window.preview->item(1, 2)->text(), QString("Pécs"));

        window.separatorBox->setCurrentIndex(window.separatorBox->findData(QString(",")));
        QCOMPARE(window.preview->columnCount(), 2);
        window.separatorBox->setCurrentIndex(window.separatorBox->findData(QString(";")));
        QCOMPARE(window.preview->columnCount(), 4);

        const QStringList fields{"NEV", "IRSZ", "TELEP", "CIM"};
        for (int c = 0; c < 4; ++c)
            window.columnBox(c)->setCurrentIndex(window.columnBox(c)->findData(fields[c]));
        QCOMPARE(window.summaryLabel->text(), QString("2 rekord importálható, 0 hibás, 0 ismétlődő"));
        // A field chosen for a second column leaves the first.
        window.columnBox(3)->setCurrentIndex(window.columnBox(3)->findData(QString("NEV")));
        QCOMPARE(window.columnBox(0)->currentIndex(), 0);
        QCOMPARE(window.check().acceptedRecords().first().first(), QString("Fő u. 1., fsz."));

        window.headerBox->setChecked(true); // the first row is taken as the header now
        QCOMPARE(window.preview->horizontalHeaderItem(0)->text(), QString("Kiss Anna"));
    }

    // From the list window's button to the stored records; a second copy sees them.
    void importsFromTheListWindow() {
        OpenDatabase o;
        o.addPostalCodes();
        testing::addParties(o.db.tbl_Partner, {{"Meglévő Kft.", "7600", "Pécs", "Fő utca 9."}});
        const QString path = writeFile(files, "lista.csv",
                                       "Név;Típus;Irányítószám;Település;Cím\r\n"
                                       "Új Partner;Vevő;7600;Pécz;Fő utca 1.\r\n"
                                       "Meglévő Kft.;;7600;Pécs;Fő utca 9.\r\n"
                                       "Túl Hosszú;Nagyon fontos vevő;7600;Pécs;x\r\n"
                                       "Ismeretlen;;7777;Sehol;y\r\n");
        TForm10 list(o.db, [](const QString&) { return nullptr; });
        answerFileDialog(scripted, kImportDialogName, path);
        const QString rejectedPath = files.filePath("elutasitott.csv");
        answerFileDialog(scripted, ImportWindow::kRejectedDialogName, rejectedPath);
        scripted.onShow(ImportWindow::kObjectName, [](QWidget& w) {
            auto& window = dynamic_cast<ImportWindow&>(w);
            QCOMPARE(window.summaryLabel->text().section('\n', 0, 0),
                     QString("2 rekord importálható, 1 hibás, 1 ismétlődő"));
            // The noted rows show the table's settlement; the clerk asks for it.
            QCOMPARE(window.problems->rowCount(), 4);
            QCOMPARE(window.problems->item(0, 2)->text(),
                     QString("a(z) 7600 irányítószámhoz a táblában: Pécs"));
            window.correctBox->setChecked(true);
            QCOMPARE(window.problems->item(0, 2)->text(), QString("település javítva: Pécz → Pécs"));
            QTest::mouseClick(window.saveRejectedButton, Qt::LeftButton);
            QTest::mouseClick(window.importButton, Qt::LeftButton);
            QVERIFY(!window.isVisible()); // done: the window closes itself
        });
        QTest::mouseClick(list.findChild<QPushButton*>("importButton"), Qt::LeftButton);

        QCOMPARE(scripted.shownWindows, QStringList({kImportDialogName, ImportWindow::kObjectName,
                                                     ImportWindow::kRejectedDialogName}));
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("2 rekord importálva !"));
        QCOMPARE(scripted.messages[0].caption, QString("Figyelem:"));
        QCOMPARE(o.db.tbl_Partner.recordCount(), 3);
        QCOMPARE(o.db.tbl_Partner.valueAt(1, "TELEP"), QString("Pécs"));
        QCOMPARE(o.db.tbl_Partner.valueAt(1, "TIP"), QString("Vevő"));
        QCOMPARE(o.db.tbl_Partner.valueAt(2, "TELEP"), QString("Sehol")); // imported as it is
        QCOMPARE(namesInAnotherCopy(o, data::partnerTable()),
                 QStringList({"Meglévő Kft.", "Új Partner", "Ismeretlen"}));

        const QString rejected = csv::decode(readFile(rejectedPath), csv::Encoding::Utf8WithBom);
        QCOMPARE(rejected, QString("Sor;Hiba;Név;Típus;Irányítószám;Település;Cím\r\n"
                                   "3;már szerepel a táblában;Meglévő Kft.;;7600;Pécs;Fő utca 9.\r\n"
                                   "4;túl hosszú: Típus (legfeljebb 15 karakter);Túl Hosszú;Nagyon fontos "
                                   "vevő;7600;Pécs;x\r\n"));
    }

    // Cancelled while storing: the table is as it was, in this copy and on disk, and the window
    // stays open for another try.
    void cancelLeavesTheTableAsItWas() {
        OpenDatabase o;
        testing::addParties(o.db.tbl_Partner, {{"Meglévő Kft.", "7600", "Pécs", "Fő utca 9."}});
        QByteArray bytes = "Név;Cím\r\n";
        for (int i = 0; i < 3000; ++i)
            bytes += QString("Partner %1;Ady u. %1.\r\n").arg(i).toUtf8();
        const QString path = writeFile(files, "sok.csv", bytes);
        ImportWindow window(o.db, AddressBook::Partners);
        QVERIFY(window.load(path));
        window.show();
        int cancelledAt = -1;
        connect(window.progressBar, &QProgressBar::valueChanged, &window, [&](int value) {
            QVERIFY(window.cancelButton->isVisible());
            QVERIFY(!window.importButton->isEnabled() && !window.closeButton->isEnabled());
            if (value > 0 && cancelledAt < 0) {
                cancelledAt = value;
                QTest::mouseClick(window.cancelButton, Qt::LeftButton);
            }
        });
        QTest::mouseClick(window.importButton, Qt::LeftButton);
        QVERIFY(cancelledAt > 0 && cancelledAt < 3000);
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("Az importálás megszakadt, a tábla nem változott !"));
        QCOMPARE(o.db.tbl_Partner.recordCount(), 1);
        QCOMPARE(namesInAnotherCopy(o, data::partnerTable()), QStringList({"Meglévő Kft."}));
        QVERIFY(window.isVisible());
        QVERIFY(window.importButton->isEnabled());
        QVERIFY(!window.cancelButton->isVisible());
        QCOMPARE(window.summaryLabel->text(), QString("3000 rekord importálható, 0 hibás, 0 ismétlődő"));
    }

    // Export from the list window, then import of the same file: nothing new, nothing changed.
    void exportThenImportStoresNothing_data() {
        QTest::addColumn<bool>("partners");
        QTest::newRow("partners") << true;
        QTest::newRow("senders") << false;
    }
    void exportThenImportStoresNothing() {
        QFETCH(bool, partners);
        OpenDatabase o;
        o.addPostalCodes();
        data::Table& table = partners ? o.db.tbl_Partner : o.db.tbl_Felado;
        testing::addParties(table, {{"Kovács \"Kis\" Kft.", "7600", "Pécs", "Fő utca 1; II. em."},
                                    {"Nagy Béla", "9021", "Győr", "Baross u. 2.\nhátsó ház"},
                                    {"Tóth Bt.", "7600", "Szeged", "x"}});
        AddressListWindow list(o.db, partners ? AddressBook::Partners : AddressBook::Senders,
                               [](const QString&) { return nullptr; });
        const QString path = files.filePath(partners ? "kiadott-partnerek.csv" : "kiadott-feladok.csv");
        answerFileDialog(scripted, kExportDialogName, path);
        QTest::mouseClick(list.findChild<QPushButton*>("exportButton"), Qt::LeftButton);
        QCOMPARE(scripted.messages.size(), 1);
        QCOMPARE(scripted.messages[0].text, QString("3 rekord exportálva !")); // nothing marked: no question
        const QByteArray file = readFile(path);
        QVERIFY(file.startsWith("\xEF\xBB\xBF"));

        const QList<QStringList> before = [&] {
            QList<QStringList> rows;
            table.forEachRecord({"NEV", "ORSZ", "IRSZ", "TELEP", "CIM", "TMP"},
                                [&](const QStringList& values) { rows << values; });
            return rows;
        }();
        answerFileDialog(scripted, kImportDialogName, path);
        bool importable = true;
        scripted.onShow(ImportWindow::kObjectName, [&](QWidget& w) {
            auto& window = dynamic_cast<ImportWindow&>(w);
            QCOMPARE(window.summaryLabel->text().section('\n', 0, 0),
                     QString("0 rekord importálható, 0 hibás, 3 ismétlődő"));
            importable = window.importButton->isEnabled();
        });
        QTest::mouseClick(list.findChild<QPushButton*>("importButton"), Qt::LeftButton);
        QVERIFY(!importable);
        QList<QStringList> after;
        table.forEachRecord({"NEV", "ORSZ", "IRSZ", "TELEP", "CIM", "TMP"},
                            [&](const QStringList& values) { after << values; });
        QCOMPARE(after, before);
    }

    void exportOfTheMarkedAsksAndWritesOnlyThose() {
        OpenDatabase o;
        testing::addParties(o.db.tbl_Partner, {{"A", "7600", "Pécs", "x"}, {"B", "7600", "Pécs", "y"}});
        o.db.tbl_Partner.first();
        o.db.tbl_Partner.next();
        o.db.tbl_Partner.edit();
        o.db.tbl_Partner.setFieldAsText("TMP", "X");
        o.db.tbl_Partner.post();
        TForm10 list(o.db, [](const QString&) { return nullptr; });
        const QString path = files.filePath("kijelolt.csv");
        answerFileDialog(scripted, kExportDialogName, path);
        scripted.answer(true);
        QTest::mouseClick(list.findChild<QPushButton*>("exportButton"), Qt::LeftButton);
        QCOMPARE(scripted.messages[0].kind, QString("ask"));
        QCOMPARE(scripted.messages[0].text, QString("Csak az etikettre kijelölt partnereket exportálja ?"));
        QCOMPARE(scripted.messages[1].text, QString("1 rekord exportálva !"));
        QCOMPARE(csv::decode(readFile(path), csv::Encoding::Utf8WithBom),
                 QString("Név;Típus;Ország;Irányítószám;Település;Cím\r\nB;;;7600;Pécs;y\r\n"));

        // An unwritable place is reported; nothing is claimed.
        answerFileDialog(scripted, kExportDialogName, files.filePath("nincs/ilyen.csv"));
        scripted.answer(false);
        QTest::mouseClick(list.findChild<QPushButton*>("exportButton"), Qt::LeftButton);
        QVERIFY(scripted.messages.last().text.startsWith("A fájl nem írható: "));
    }

    // A file that is gone by the time it is read is reported, and no import window opens.
    void aFileThatCannotBeReadIsReported() {
        OpenDatabase o;
        ImportWindow window(o.db, AddressBook::Senders);
        QVERIFY(!window.load(files.filePath("nincs-ilyen.csv")));
        QCOMPARE(scripted.messages.size(), 1);
        QVERIFY(scripted.messages[0].text.startsWith("A fájl nem olvasható: "));
    }
};

QTEST_MAIN(ImportWindowTest)
#include "import_window_test.moc"
