// The order form for cash transfer orders TForm51, driven through its controls, and its layout
// TForm50, which draws the whole form on blank A4, as kartella-render lays it out.

#include "forms/order-form/tform51.h"

#include "form_fixture.h"
#include "forms/order-form/issuing_office.h"
#include "printing/windows/preview_window.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

struct Form : FormUnderTest<TForm51> {
    Form() : FormUnderTest("TForm50", StartWith::postalCodes) {}
};

} // namespace

class OrderFormTest : public QObject {
    Q_OBJECT
private slots:
    void composedTexts_data();
    void composedTexts();
    void checks_data();
    void checks();
    void checkDigits_data();
    void checkDigits();
    void aWrongCheckDigitIsAskedAbout_data();
    void aWrongCheckDigitIsAskedAbout();
    void headerShowsTheOfficeAsSet_data();
    void headerShowsTheOfficeAsSet();
    void officeWindowStoresForEveryCopy();
    void everyBoxPrintsItsOwnCross();
    void secondPrintRefreshesTheOpenPreview();
    void postalCodeAndSettlementLookUpEachOther();
    void boxesLieUnderTheirControls();
    void layoutDrawsTheWholeFormOnOnePage();
};

void OrderFormTest::composedTexts_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("written");

    QTest::newRow("name and address joined by blanks")
        << QStringList{"Edit1=Minta Kft.", "ComboBox1=7621", "ComboBox2=Pécs", "Edit2=Király u. 4."}
        << "QRLabel10"
        << "Minta Kft. 7621 Pécs Király u. 4.";
    QTest::newRow("empty name and address keep the blanks") << QStringList{} << "QRLabel10"
                                                            << "   ";
    QTest::newRow("account of three blocks")
        << QStringList{"Edit6=11111111", "Edit7=22222222", "Edit8=33333333"} << "QRLabel17"
        << "11111111 - 22222222 - 33333333";
    QTest::newRow("account of two blocks ends in the separator")
        << QStringList{"Edit6=11111111", "Edit7=22222222"} << "QRLabel17"
        << "11111111 - 22222222 - ";
    QTest::newRow("account blocks as typed")
        << QStringList{"Edit6= 11111111", "Edit7=22222222 ", "Edit8= "} << "QRLabel17"
        << " 11111111 - 22222222  -  ";
    QTest::newRow("no account prints nothing") << QStringList{"Edit6= ", "Edit8=  "} << "QRLabel17"
                                               << "";
    QTest::newRow("holder's account") << QStringList{"Edit21=1234", "Edit23=99"} << "QRLabel43"
                                      << "1234 -  - 99";
    QTest::newRow("no holder's account prints nothing") << QStringList{"Edit22= "} << "QRLabel43"
                                                        << "";
    QTest::newRow("billing name and address")
        << QStringList{"Edit12=Minta Kft.", "Edit13=Pécs"} << "QRLabel25"
        << "Minta Kft. Pécs";
    QTest::newRow("invoice address") << QStringList{"Edit15=Szeged"} << "QRLabel27"
                                     << " Szeged";
    QTest::newRow("slips' address") << QStringList{"Edit16=a", "Edit17=b"} << "QRLabel29"
                                    << "a b";
    QTest::newRow("place and date of signing")
        << QStringList{"ComboBox3=Győr", "DateTimePicker1=2025-03-09"} << "QRLabel36"
        << "Győr, 2025. 03. 09.";
    QTest::newRow("e-mail as typed") << QStringList{"Edit5= a@b.hu "} << "QRLabel15"
                                     << " a@b.hu ";
    QTest::newRow("tax number as typed") << QStringList{"Edit9= 15789934-2-51"} << "QRLabel19"
                                         << " 15789934-2-51";
    QTest::newRow("order count") << QStringList{"Edit18=500"} << "QRLabel31"
                                 << "500";
    QTest::newRow("remark line") << QStringList{"Edit28=közlemény"} << "QRLabel50"
                                 << "közlemény";
    QTest::newRow("no office address set") << QStringList{} << "QRLabel2"
                                           << "";
    QTest::newRow("no office telephone or fax set") << QStringList{} << "QRLabel4"
                                                    << "";
    QTest::newRow("no office e-mail set") << QStringList{} << "QRLabel5"
                                          << "";
}

// The joined texts keep their separators; nothing is trimmed; the two account numbers print only
// when one of their blocks holds more than blanks.
void OrderFormTest::composedTexts() {
    QFETCH(QStringList, entries);
    QFETCH(QString, element);
    QFETCH(QString, written);
    Form form;
    QVERIFY(open(form.window));
    for (const QString& entry : entries)
        form.enter(entry);
    form.clickPrint();
    QVERIFY(form.fixture.dialogs.messages.isEmpty());
    QVERIFY(form.fixture.layout->prepared());
    QCOMPARE(form.element(element), written);
}

void OrderFormTest::checks_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("message"); // empty: the print goes ahead

    const QString email = "A megrendelő e-mail címe hibás !";
    const QString account = "Hibás a számla szám !";
    const QString tax = "Hibás az adószám !";
    const QString holder = "Hibás a számlaszám !";

    QTest::newRow("all empty") << QStringList{} << QString();
    QTest::newRow("e-mail") << QStringList{"Edit5=a@b.hu"} << QString();
    QTest::newRow("e-mail with the dot first") << QStringList{"Edit5=a.b@c"} << QString();
    QTest::newRow("e-mail without a dot") << QStringList{"Edit5=a@bhu"} << email;
    QTest::newRow("e-mail without an at") << QStringList{"Edit5=a.b.hu"} << email;
    QTest::newRow("e-mail of blanks") << QStringList{"Edit5=   "} << email;
    QTest::newRow("account of two blocks") << QStringList{"Edit6=10032000", "Edit7=01076019"} << QString();
    QTest::newRow("account of three blocks, blanks around")
        << QStringList{"Edit6= 10400463", "Edit7=50526590 ", "Edit8= 78501009 "} << QString();
    QTest::newRow("account of blanks") << QStringList{"Edit6=  ", "Edit7= ", "Edit8= "} << QString();
    QTest::newRow("account first block short") << QStringList{"Edit6=1234567", "Edit7=87654321"} << account;
    QTest::newRow("account second block missing") << QStringList{"Edit6=12345678"} << account;
    QTest::newRow("account second block long") << QStringList{"Edit6=12345678", "Edit7=876543210"} << account;
    QTest::newRow("account third block short")
        << QStringList{"Edit6=12345678", "Edit7=87654321", "Edit8=1"} << account;
    QTest::newRow("account third block alone") << QStringList{"Edit8=12345678"} << account;
    QTest::newRow("account with a letter") << QStringList{"Edit6=1234567a", "Edit7=87654321"} << account;
    QTest::newRow("account with a hyphen") << QStringList{"Edit6=1234-678", "Edit7=87654321"} << account;
    QTest::newRow("account with other digits") << QStringList{"Edit6=1234567٣", "Edit7=87654321"} << account;
    QTest::newRow("tax number with hyphens") << QStringList{"Edit9=15789934-2-51"} << QString();
    QTest::newRow("tax number of 13 digits, blanks around")
        << QStringList{"Edit9= 1077338124400 "} << QString();
    QTest::newRow("tax number of 12") << QStringList{"Edit9=12345678-123"} << tax;
    QTest::newRow("tax number with a letter") << QStringList{"Edit9=12345678-1-2x"} << tax;
    QTest::newRow("tax number of blanks") << QStringList{"Edit9=   "} << tax;
    QTest::newRow("holder's blocks of any length")
        << QStringList{"Edit21=1", "Edit23=123456789012"} << QString();
    QTest::newRow("holder's block with a hyphen") << QStringList{"Edit22=1234-5678"} << holder;
    QTest::newRow("holder's block with a blank inside") << QStringList{"Edit23=1234 5678"} << holder;
    QTest::newRow("e-mail before account")
        << QStringList{"Edit5=x", "Edit6=1", "Edit9=1", "Edit21=a"} << email;
    QTest::newRow("account before tax number") << QStringList{"Edit6=1", "Edit9=1", "Edit21=a"} << account;
    QTest::newRow("tax number before holder's account") << QStringList{"Edit9=1", "Edit21=a"} << tax;
}

// The checks run in their order and the first that fails is the only one reported, captioned
// "Figyelem:"; a refused print fills and previews nothing and leaves every entry as typed.
void OrderFormTest::checks() {
    QFETCH(QStringList, entries);
    QFETCH(QString, message);
    Form form;
    QVERIFY(open(form.window));
    // An earlier print's values stay in the layout through a refused print.
    form.enter("Edit3=06 1 234 5678");
    form.clickPrint();
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    form.enter("Edit3=");
    for (const QString& entry : entries)
        form.enter(entry);
    form.clickPrint();

    if (message.isEmpty()) {
        QVERIFY(form.fixture.dialogs.messages.isEmpty());
        QCOMPARE(form.fixture.dialogs.shownWindows.size(), 2);
        QCOMPARE(form.element("QRLabel11"), QString());
        return;
    }
    QCOMPARE(form.fixture.dialogs.messages.size(), 1);
    QCOMPARE(form.fixture.dialogs.messages[0].kind, QStringLiteral("notice"));
    QCOMPARE(form.fixture.dialogs.messages[0].text, message);
    QCOMPARE(form.fixture.dialogs.messages[0].caption, QStringLiteral("Figyelem:"));
    QCOMPARE(form.fixture.dialogs.shownWindows.size(), 1);
    QCOMPARE(form.element("QRLabel11"), QStringLiteral("06 1 234 5678"));
    for (const QString& entry : entries)
        QCOMPARE(form.at<QLineEdit>(entry.section('=', 0, 0)).text(), entry.section('=', 1));
}

void OrderFormTest::checkDigits_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("question"); // empty: the print goes ahead without asking
    QTest::addColumn<QString>("field");    // the field a No goes back to

    const QString account = "A számlaszám ellenőrző számjegye hibás ! Biztosan így nyomtatja ?";
    const QString tax = "Az adószám ellenőrző számjegye hibás ! Biztosan így nyomtatja ?";

    // Published numbers: the tax authority's account for corporate tax and for personal income tax,
    // and a town council's 24-digit accounts (Dunaújváros; its middle block alone does not close:
    // the second check digit covers all sixteen digits after the first eight).
    QTest::newRow("tax authority's account")
        << QStringList{"Edit6=10032000", "Edit7=01076019"} << QString() << QString();
    QTest::newRow("24-digit council account")
        << QStringList{"Edit6=10400463", "Edit7=50526590", "Edit8=78501009"} << QString() << QString();
    QTest::newRow("24-digit account ending in 0001")
        << QStringList{"Edit6=10400463", "Edit7=00033542", "Edit8=00000001"} << QString() << QString();
    QTest::newRow("first block mistyped")
        << QStringList{"Edit6=10032001", "Edit7=01076019"} << account << "Edit6";
    QTest::newRow("second block mistyped")
        << QStringList{"Edit6=10032000", "Edit7=01076018"} << account << "Edit7";
    QTest::newRow("two digits swapped")
        << QStringList{"Edit6=10032000", "Edit7=01076091"} << account << "Edit7";
    QTest::newRow("third block mistyped")
        << QStringList{"Edit6=10400463", "Edit7=50526590", "Edit8=78501008"} << account << "Edit8";
    QTest::newRow("middle digit of a 24-digit account mistyped")
        << QStringList{"Edit6=10400463", "Edit7=50526570", "Edit8=78501009"} << account << "Edit8";

    // The tax authority's own tax number and a listed company's.
    QTest::newRow("tax authority's tax number")
        << QStringList{"Edit9=15789934-2-51"} << QString() << QString();
    QTest::newRow("company's tax number") << QStringList{"Edit9=10773381-2-44"} << QString() << QString();
    QTest::newRow("tax number mistyped") << QStringList{"Edit9=15789935-2-51"} << tax << "Edit9";
    QTest::newRow("tax number's digits swapped") << QStringList{"Edit9=15789943-2-51"} << tax << "Edit9";
    QTest::newRow("tax number, hyphens out of place")
        << QStringList{"Edit9=1578-9934-251"} << QString() << QString();

    QTest::newRow("holder's account in blocks")
        << QStringList{"Edit21=10032000", "Edit22=06056353"} << QString() << QString();
    QTest::newRow("holder's account in one field")
        << QStringList{"Edit21=100320000605635300000000"} << QString() << QString();
    QTest::newRow("holder's account mistyped")
        << QStringList{"Edit21=10032000", "Edit22=06056354"} << account << "Edit22";
    QTest::newRow("holder's account of another length is not checked")
        << QStringList{"Edit21=1003200", "Edit22=06056354"} << QString() << QString();

    QTest::newRow("the orderer's account is asked about first")
        << QStringList{"Edit6=10032001", "Edit7=01076019", "Edit9=15789935-2-51"} << account << "Edit6";
}

// The check digits of both account numbers and of the tax number, on real published numbers and
// on the same numbers mistyped: a number that does not close is asked about, captioned
// "Figyelem:", and the clerk's No prints nothing and puts the focus on the field to correct.
void OrderFormTest::checkDigits() {
    QFETCH(QStringList, entries);
    QFETCH(QString, question);
    QFETCH(QString, field);
    Form form;
    QVERIFY(open(form.window));
    for (const QString& entry : entries)
        form.enter(entry);
    form.fixture.dialogs.answer(false);
    form.clickPrint();

    if (question.isEmpty()) {
        QVERIFY(form.fixture.dialogs.messages.isEmpty());
        QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
        return;
    }
    QCOMPARE(form.fixture.dialogs.messages.size(), 1);
    QCOMPARE(form.fixture.dialogs.messages[0].kind, QStringLiteral("ask"));
    QCOMPARE(form.fixture.dialogs.messages[0].text, question);
    QCOMPARE(form.fixture.dialogs.messages[0].caption, QStringLiteral("Figyelem:"));
    QVERIFY(form.fixture.dialogs.shownWindows.isEmpty());
    QVERIFY(!form.fixture.layout->prepared());
    QCOMPARE(form.window.focusWidget(), &form.at<QWidget>(field));
}

void OrderFormTest::aWrongCheckDigitIsAskedAbout_data() {
    QTest::addColumn<QList<bool>>("answers");
    QTest::addColumn<int>("questions");
    QTest::addColumn<bool>("printed");
    QTest::newRow("Yes to both prints") << QList<bool>{true, true} << 2 << true;
    QTest::newRow("No to the account asks nothing more") << QList<bool>{false} << 1 << false;
    QTest::newRow("Yes to the account, No to the tax number") << QList<bool>{true, false} << 2 << false;
}

// A wrong account and a wrong tax number: Yes goes on to the next question and finally prints the
// numbers as typed; a No anywhere ends the print there.
void OrderFormTest::aWrongCheckDigitIsAskedAbout() {
    QFETCH(QList<bool>, answers);
    QFETCH(int, questions);
    QFETCH(bool, printed);
    Form form;
    QVERIFY(open(form.window));
    form.enter("Edit6=10032000");
    form.enter("Edit7=01076018");
    form.enter("Edit9=15789935-2-51");
    for (bool yes : answers)
        form.fixture.dialogs.answer(yes);
    form.clickPrint();
    QCOMPARE(form.fixture.dialogs.messages.size(), questions);
    QCOMPARE(bool(form.fixture.layout->prepared()), printed);
    if (printed) {
        QCOMPARE(form.element("QRLabel17"), QStringLiteral("10032000 - 01076018 - "));
        QCOMPARE(form.element("QRLabel19"), QStringLiteral("15789935-2-51"));
    }
}

void OrderFormTest::headerShowsTheOfficeAsSet_data() {
    QTest::addColumn<QStringList>("office"); // address, telephone, fax, e-mail as stored
    QTest::addColumn<QStringList>("header"); // QRLabel2, QRLabel4, QRLabel5 as printed

    QTest::newRow("nothing set") << QStringList{"", "", "", ""} << QStringList{"", "", ""};
    QTest::newRow("everything set") << QStringList{"1138 Budapest, Dunavirág utca 2-6.", "06 1 234 5678",
                                                   "06 1 234 5679", "iroda@pelda.hu"}
                                    << QStringList{"1138 Budapest, Dunavirág utca 2-6.",
                                                   "Telefon: 06 1 234 5678, Fax: 06 1 234 5679",
                                                   "E-mail: iroda@pelda.hu"};
    QTest::newRow("telephone only") << QStringList{"", "06 1 234 5678", "", ""}
                                    << QStringList{"", "Telefon: 06 1 234 5678", ""};
    QTest::newRow("fax only") << QStringList{"", "", "06 1 234 5679", ""}
                              << QStringList{"", "Fax: 06 1 234 5679", ""};
    QTest::newRow("blanks only print nothing")
        << QStringList{"  ", " ", " ", "  "} << QStringList{"", "", ""};
}

// The header prints the office kept in the configuration store, read at each print; a value that
// is not set prints nothing, not even its caption, and nothing invented stands in for it.
void OrderFormTest::headerShowsTheOfficeAsSet() {
    QFETCH(QStringList, office);
    QFETCH(QStringList, header);
    Form form;
    QVERIFY(open(form.window));
    form.clickPrint(); // a first print before the office is set
    storeIssuingOffice(form.fixture.db.tbl_Config, {office[0], office[1], office[2], office[3]});
    const QMap<QString, Printed> printed = form.print();
    QCOMPARE((QStringList{printed.value("QRLabel2").text, printed.value("QRLabel4").text,
                          printed.value("QRLabel5").text}),
             header);
    QCOMPARE((QStringList{form.element("QRLabel2"), form.element("QRLabel4"), form.element("QRLabel5")}),
             header);
    QVERIFY(form.fixture.dialogs.messages.isEmpty());
}

// "Címzett adatai..." opens the office's settings window: empty at first, it keeps what the clerk
// saves, shows it again when reopened, ignores what was typed before "Mégse", and another copy of
// the program sharing the directory prints the same header.
void OrderFormTest::officeWindowStoresForEveryCopy() {
    Form form;
    QVERIFY(open(form.window));
    QStringList shownAtOpening;
    const auto fields = [](QWidget& window) {
        QStringList texts;
        for (const char* name : {"addressEdit", "phoneEdit", "faxEdit", "emailEdit"})
            texts << window.findChild<QLineEdit*>(name)->text();
        return texts;
    };
    const auto setAndPress = [&](const QStringList& values, const char* button) {
        form.fixture.dialogs.onShow("IssuingOfficeWindow", [&, values, button](QWidget& window) {
            shownAtOpening = fields(window);
            QCOMPARE(window.windowTitle(), QStringLiteral("Címzett adatai:"));
            const char* names[] = {"addressEdit", "phoneEdit", "faxEdit", "emailEdit"};
            for (int i = 0; i < 4; ++i) {
                window.findChild<QLineEdit*>(names[i])->setText(values[i]);
            }
            QTest::mouseClick(window.findChild<QPushButton*>(button), Qt::LeftButton);
            QVERIFY(!window.isVisible());
        });
        QTest::mouseClick(&form.at<QPushButton>("officeButton"), Qt::LeftButton);
    };
    QCOMPARE(form.at<QPushButton>("officeButton").text(), QStringLiteral("Címzett adatai..."));

    const QStringList office{"1138 Budapest, Dunavirág utca 2-6.", "06 1 234 5678", "", "iroda@pelda.hu"};
    setAndPress(office, "saveButton");
    QCOMPARE(shownAtOpening, (QStringList{"", "", "", ""}));
    setAndPress({"más", "más", "más", "más"}, "cancelButton");
    QCOMPARE(shownAtOpening, office);
    setAndPress(office, "cancelButton");
    QCOMPARE(shownAtOpening, office); // "Mégse" kept nothing
    QCOMPARE(form.fixture.dialogs.shownWindows.count("IssuingOfficeWindow"), 3);

    form.print();
    QCOMPARE(form.element("QRLabel4"), QStringLiteral("Telefon: 06 1 234 5678"));

    // Another copy of the program, with its own connection to the same directory.
    data::Database second;
    second.TdbDatabase1.setLocation(form.fixture.dir.path());
    second.TdbDatabase1.connect();
    second.tbl_Config.open();
    QCOMPARE(readIssuingOffice(second.tbl_Config),
             (IssuingOffice{office[0], office[1], office[2], office[3]}));
    storeIssuingOffice(second.tbl_Config, {office[0], office[1], "06 1 234 5679", office[3]});
    form.print();
    QCOMPARE(form.element("QRLabel4"), QStringLiteral("Telefon: 06 1 234 5678, Fax: 06 1 234 5679"));
    QCOMPARE(form.element("QRLabel2"), office[0]);
    QCOMPARE(form.element("QRLabel5"), QStringLiteral("E-mail: iroda@pelda.hu"));
    saveScreenshot(*form.window.findChild<QWidget*>("IssuingOfficeWindow"));
}

// Each of the six boxes crosses its own box of the layout; all may be ticked at once.
void OrderFormTest::everyBoxPrintsItsOwnCross() {
    Form form;
    QVERIFY(open(form.window));
    const QStringList boxes{"CheckBox1", "CheckBox2", "CheckBox3", "Checkbox4", "CheckBox5", "CheckBox6"};
    for (int i = 0; i < boxes.size(); ++i) {
        form.at<QCheckBox>(boxes[i]).setChecked(true);
        form.clickPrint();
        QCOMPARE(crosses(printedElements(*form.fixture.layout->prepared())),
                 QStringList{QStringLiteral("QRPCheckBox%1").arg(i + 1)});
        form.at<QCheckBox>(boxes[i]).setChecked(false);
    }
    for (const QString& box : boxes)
        form.at<QCheckBox>(box).setChecked(true);
    form.clickPrint();
    QCOMPARE(crosses(printedElements(*form.fixture.layout->prepared())).size(), 6);
}

// The preview is a child window of the entry window; printing again while it is open refreshes
// it instead of opening a second one, and the entries stay for a further print.
void OrderFormTest::secondPrintRefreshesTheOpenPreview() {
    Form form;
    QVERIFY(open(form.window));
    form.enter("Edit1=Első");
    QStringList shownInPreview;
    bool childOfTheEntryWindow = false;
    form.fixture.dialogs.onShow("PreviewWindow", [&](QWidget& preview) {
        childOfTheEntryWindow = preview.parentWidget() == &form.window;
        auto& open = static_cast<printing::PreviewWindow&>(preview);
        shownInPreview << printedElements(open.report()).value("QRLabel10").text;
        form.enter("Edit1=Második");
        form.clickPrint();
        shownInPreview << printedElements(open.report()).value("QRLabel10").text;
        form.enter("Edit5=hibás");
        form.clickPrint(); // refused: the preview keeps its page
        shownInPreview << printedElements(open.report()).value("QRLabel10").text;
    });
    form.clickPrint();
    QVERIFY(childOfTheEntryWindow);
    QCOMPARE(form.fixture.dialogs.shownWindows, QStringList{"PreviewWindow"});
    QCOMPARE(shownInPreview, (QStringList{"Első", "Második", "Második"}));
    QCOMPARE(reported(form.fixture.dialogs), QStringList{"notice: A megrendelő e-mail címe hibás !"});
    QCOMPARE(form.at<QLineEdit>("Edit1").text(), QStringLiteral("Második"));
    QVERIFY(form.window.isVisible());
}

// Leaving the postal code fills the settlement and the other way round; an unknown one changes
// nothing.
void OrderFormTest::postalCodeAndSettlementLookUpEachOther() {
    Form form;
    QVERIFY(open(form.window));
    auto& code = form.at<QComboBox>("ComboBox1");
    auto& settlement = form.at<QComboBox>("ComboBox2");
    leavePicker(code, "6720");
    QCOMPARE(settlement.currentText(), QStringLiteral("Szeged"));
    leavePicker(code, "0000");
    QCOMPARE(settlement.currentText(), QStringLiteral("Szeged"));
    leavePicker(settlement, "Győr");
    QCOMPARE(code.currentText(), QStringLiteral("9021"));
    leavePicker(settlement, "Sehol");
    QCOMPARE(code.currentText(), QStringLiteral("9021"));
}

// Every entry lies exactly over its box of the form's picture.
void OrderFormTest::boxesLieUnderTheirControls() {
    Form form;
    QVERIFY(open(form.window));
    const auto& picture = form.at<QSvgWidget>("Image1");
    QCOMPARE(picture.size(), QSize(770, 1266));
    QCOMPARE(picture.renderer()->viewBox(), QRect(0, 0, 770, 1266));
    const QStringList misplaced = boxesBesideTheirControls(picture);
    QVERIFY2(misplaced.isEmpty(), qPrintable(misplaced.join("\n")));
    saveScreenshot(form.window);
}

// The layout as kartella-render lays it out: one A4 page, the drawing order shapes, labels, check
// boxes; texts whole and exact; the signature line above its caption.
void OrderFormTest::layoutDrawsTheWholeFormOnOnePage() {
    const QJsonObject doc = renderJson("TForm50", {"--text", "QRLabel36=Győr, 2025. 03. 09.", "--text",
                                                   "QRLabel43=1 - 2 - 3", "--tick", "QRPCheckBox5"});
    // Memos are texts like the labels and lie among them.
    const testing::OneA4Sheet sheet = testing::oneA4Sheet(doc);
    QVERIFY2(sheet.faults.isEmpty(), qPrintable(sheet.faults.join("; ")));
    const QJsonArray& elements = sheet.elements;
    QCOMPARE(sheet.kinds, (QMap<QString, int>{{"shape", 2}, {"label", 61}, {"memo", 3}, {"check-box", 6}}));

    const auto linesOf = [&](const char* name) { return testing::linesOf(elementNamed(elements, name)); };
    QCOMPARE(linesOf("QRLabel6"), QStringList{"MEGRENDELŐLAP"});
    QCOMPARE(linesOf("QRLabel22"), QStringList{"Cégjegyzék / nyilvántartási  szám:"});
    QCOMPARE(linesOf("QRLabel28"), QStringList{"Legyártott bizonyatok postázási címe:"});
    QCOMPARE(
        linesOf("QRLabel52"),
        QStringList{
            "Megbízás (befizetés) jogcíme: - a feladóvevényen jelenithető meg - (maximum 3*14 karakter"});
    QCOMPARE(linesOf("QRLabel61"), QStringList{"A megrendelő aláírása,bélyegzőlenyomata"});
    QCOMPARE(linesOf("QRLabel36"), QStringList{"Győr, 2025. 03. 09."});
    QCOMPARE(linesOf("QRLabel43"), QStringList{"1 - 2 - 3"});
    QVERIFY(linesOf("QRMemo3").join(' ').contains("(www.posta.hu)."));
    QVERIFY(linesOf("QRMemo1").size() >= 3);
    QVERIFY(elementNamed(elements, "QRPCheckBox5")["ticked"].toBool());
    QVERIFY(!elementNamed(elements, "QRPCheckBox4")["ticked"].toBool());
    const QJsonObject title = elementNamed(elements, "QRLabel6");
    QCOMPARE(title["font"]["size"].toDouble(), 13.0);
    QVERIFY(title["font"]["bold"].toBool());
    QCOMPARE(title["align"].toString(), QStringLiteral("centre"));

    // The signature line is not hidden by its caption: the caption is transparent.
    const QJsonObject line = elementNamed(elements, "QRShape2");
    const QJsonObject caption = elementNamed(elements, "QRLabel61");
    QCOMPARE(line["box"]["top"].toDouble(), 287.3); // the band's 277.3 mm below the top margin
    QCOMPARE(caption["box"]["top"].toDouble(), 287.3);
    QVERIFY(caption["box"]["top"].toDouble() + caption["box"]["height"].toDouble() <= 297.0);
    QVERIFY(!caption["opaque"].toBool());
}

QTEST_MAIN(OrderFormTest)
#include "order_form_test.moc"
