// The inquiry's entry window TForm38, driven through its controls, and its layout TForm39, which
// draws the whole form on blank A4, as kartella-render lays it out.

#include "forms/inquiry/tform38.h"

#include "app/tform1.h"
#include "app/windows.h"
#include "cells_fixture.h"
#include "form_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kartella;
using namespace kartella::testing;

namespace {

// Partner rows for the partner table. The second partner shares postal code, place and street with
// the first sender, except that the partner's street has no trailing dot, so the expected texts
// show which table a lookup read from.
const QList<Party> partners{
    {"Kovács Béla", "7621", "Pécs", "Király utca 4."},
    {"Város Kft.", "1234", "Város", "Fő utca 1"},
};
// Sender rows for the sender table. The second sender has an empty street, which the "sender
// without street" row expects to print as the place followed by a bare comma.
const QList<Party> senders{
    {"Név", "1234", "Város", "Fő utca 1."},
    {"Másik Iroda", "6720", "Szeged", ""},
};

// The 34 codes in the exact order that both currency lists must offer. currencyLists and
// reopeningResetsTheWindow compare whole lists against this sequence, so any reordering fails both
// tests.
const QStringList currencies{"CHF", "EUR", "USD", "AUD", "BGN", "BRL", "CAD", "CNY", "CZK",
                             "DKK", "GBP", "HKD", "HUF", "IDR", "ILS", "INR", "ISK", "JPY",
                             "KRW", "MXN", "MYR", "NOK", "NZD", "PHP", "PLN", "RON", "RSD",
                             "RUB", "SEK", "SGD", "THB", "TRY", "UAH", "ZAR"};

// The labels every print writes, and the entry box behind each cross.
const QStringList filledLabels{"QRLabel21", "QRLabel22", "QRLabel24", "QRLabel26", "QRLabel29",
                               "QRLabel31", "QRLabel33", "QRLabel35", "QRLabel37", "QRLabel39",
                               "QRLabel42", "QRLabel46", "QRLabel49"};
// Each entry check box is paired with the layout check box it must cross. The pairing does not
// follow the numbers (CheckBox1 crosses QRPCheckBox7), and the twelve pairs name twelve distinct
// crosses.
const std::pair<const char*, const char*> crossesOf[]{
    {"CheckBox1", "QRPCheckBox7"},  {"CheckBox2", "QRPCheckBox1"},   {"CheckBox3", "QRPCheckBox10"},
    {"CheckBox4", "QRPCheckBox8"},  {"CheckBox5", "QRPCheckBox2"},   {"CheckBox6", "QRPCheckBox6"},
    {"CheckBox7", "QRPCheckBox4"},  {"CheckBox8", "QRPCheckBox3"},   {"CheckBox9", "QRPCheckBox5"},
    {"CheckBox10", "QRPCheckBox9"}, {"CheckBox11", "QRPCheckBox12"}, {"CheckBox12", "QRPCheckBox13"},
};
// These are the thirteen line edits that blankFormPrintsOnlyTheDates fills and empties, and that
// reopening must leave empty.
const QStringList edits{"Edit1", "Edit2", "Edit3",  "Edit4",  "Edit5",  "Edit6", "Edit7",
                        "Edit8", "Edit9", "Edit10", "Edit11", "Edit12", "Edit13"};
// The two name pickers, the two currency lists and the post-office list, in that order, as the
// tests below use them.
const QStringList combos{"ComboBox1", "ComboBox2", "ComboBox3", "ComboBox4", "ComboBox5"};

// This is the harness for the entry window with its layout TForm39. It starts from empty tables,
// so the pickers can offer only the parties added here.
struct Form : FormUnderTest<TForm38> {
    // The parties are added after the base has set up empty tables. reopeningResetsTheWindow
    // expects the sender list in exactly this insertion order.
    Form() : FormUnderTest("TForm39", StartWith::emptyTables) {
        addParties(fixture.db.tbl_Partner, partners);
        addParties(fixture.db.tbl_Felado, senders);
    }

    // "Control=value" as any form takes it, except that the two pickers are typed into and left.
    void enter(const QString& entry) {
        // The control name is the text before the first '='. section('=', 1) keeps everything
        // after it, so a value that itself contains '=' survives whole.
        const QString name = entry.section('=', 0, 0);
        // Only the two name pickers are left through leavePicker. The "a partner is no sender" row
        // relies on this: the hand-typed Edit4 text must stay in place after an unknown sender
        // name is left.
        if (name == "ComboBox1" || name == "ComboBox2")
            leavePicker(combo(name), entry.section('=', 1));
        else
            FormUnderTest::enter(entry);
    }
};

// Returns a date in the default locale's short format. The blank prints compare QRLabel31 and
// QRLabel49 against this text built from today's date.
QString shortDate(const QDate& date) {
    return QLocale().toString(date, QLocale::ShortFormat);
}

// Reads a text resource as UTF-8 lines. Empty lines are dropped, so a trailing newline adds no
// empty name to the count. qFatal aborts the whole run if the resource cannot be opened.
QStringList fileLines(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        qFatal("cannot read %s", qPrintable(path));
    return QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
}

} // namespace

// Each private slot is a QtTest function. Every slot ending in _data supplies the rows that its
// same-named test runs once each.
class InquiryTest : public QObject {
    Q_OBJECT
private slots:
    void composedTexts_data();
    void composedTexts();
    void blankFormPrintsOnlyTheDates();
    void eachBoxCrossesOnlyItsPartner_data();
    void eachBoxCrossesOnlyItsPartner();
    void currencyLists();
    void postOfficeListInHungarianOrder();
    void reopeningResetsTheWindow();
    void enterDoesNotAdvance();
    void layoutAsRendered_data();
    void layoutAsRendered();
    void layoutHasItsElementsOnOnePage();
    void captionsPrintWhole_data();
    void captionsPrintWhole();
    void longValuesStayInTheirCells_data();
    void longValuesStayInTheirCells();
    void warnsOnceBeforeACutValue_data();
    void warnsOnceBeforeACutValue();
};

// Each row lists "Control=value" entries, the layout element to check, and the exact text that
// element must hold.
void InquiryTest::composedTexts_data() {
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("written");

    // The amount and currency are joined by one blank. With no amount the blank still leads ("
    // EUR"), and with neither part a lone " " remains.
    QTest::newRow("insured value and currency") << QStringList{"Edit5=100", "ComboBox3=EUR"} << "QRLabel21"
                                                << "100 EUR";
    QTest::newRow("currency without amount") << QStringList{"ComboBox3=EUR"} << "QRLabel21"
                                             << " EUR";
    QTest::newRow("insured value empty") << QStringList{} << "QRLabel21"
                                         << " ";
    QTest::newRow("cash on delivery typed currency")
        << QStringList{"Edit7=2 500", "ComboBox4=Ft"} << "QRLabel24"
        << "2 500 Ft";
    QTest::newRow("amount without currency") << QStringList{"Edit7=12"} << "QRLabel24"
                                             << "12 ";
    // A sender prints as name, blank, postal code, blank, place, comma and street, with no blank
    // after the comma. An empty street leaves the trailing comma.
    QTest::newRow("sender from the senders") << QStringList{"ComboBox1=Név"} << "QRLabel37"
                                             << "Név 1234 Város,Fő utca 1.";
    QTest::newRow("sender without street") << QStringList{"ComboBox1=Másik Iroda"} << "QRLabel37"
                                           << "Másik Iroda 6720 Szeged,";
    // ComboBox1 looks names up only among senders. A partner's name therefore becomes the typed
    // name plus Edit4's hand-written address.
    QTest::newRow("a partner is no sender")
        << QStringList{"Edit4=kézi cím", "ComboBox1=Kovács Béla"} << "QRLabel37"
        << "Kovács Béla kézi cím";
    QTest::newRow("addressee from the partners") << QStringList{"ComboBox2=Város Kft."} << "QRLabel39"
                                                 << "Város Kft. 1234 Város,Fő utca 1";
    // ComboBox2 looks names up only among partners. A sender's name therefore gives just the name
    // and a blank, because the address part stays empty.
    QTest::newRow("a sender is no addressee") << QStringList{"ComboBox2=Név"} << "QRLabel39"
                                              << "Név ";
    // Edit1, Edit3 and Edit10 are joined by single blanks in that order. An empty middle leaves
    // two blanks ("a  c").
    QTest::newRow("contents joined by blanks")
        << QStringList{"Edit1=könyv", "Edit3=két darab", "Edit10=papírdobozban"} << "QRLabel42"
        << "könyv két darab papírdobozban";
    QTest::newRow("contents with an empty middle line") << QStringList{"Edit1=a", "Edit10=c"} << "QRLabel42"
                                                        << "a  c";
    // The two pickers get different days here, so QRLabel49 must take DateTimePicker2 while
    // QRLabel31 takes DateTimePicker1. Mixing them up fails this row.
    QTest::newRow("place and date of signing, not of posting")
        << QStringList{"Edit11=Budapest", "DateTimePicker1=2024-01-02", "DateTimePicker2=2025-03-09"}
        << "QRLabel49"
        << "Budapest, 2025. 03. 09.";
    QTest::newRow("date of posting") << QStringList{"DateTimePicker1=2024-01-02"} << "QRLabel31"
                                     << "2024. 01. 02.";
    // Leading and trailing blanks of typed text reach the element unchanged.
    QTest::newRow("post office as typed") << QStringList{"ComboBox5=Kisfalu posta "} << "QRLabel33"
                                          << "Kisfalu posta ";
    QTest::newRow("other description as typed") << QStringList{"Edit6= törékeny "} << "QRLabel22"
                                                << " törékeny ";
}

// The joined texts keep their separators whether or not the parts are empty; nothing is trimmed.
void InquiryTest::composedTexts() {
    QFETCH(QStringList, entries);
    QFETCH(QString, element);
    QFETCH(QString, written);
    // A fresh form for each row, so no entry from an earlier row can carry over.
    Form form;
    QVERIFY(open(form.window));
    for (const QString& entry : entries)
        form.enter(entry);
    form.print();
    QCOMPARE(form.element(element), written);
}

// Straight after opening the form prints blank but for today's date after "Feladás kelte:" and
// ", " with today's date after "Hely és kelt:"; a later print of an emptied window writes every
// element again, so nothing of the earlier print remains.
void InquiryTest::blankFormPrintsOnlyTheDates() {
    Form form;
    QVERIFY(open(form.window));
    const QString today = shortDate(QDate::currentDate());
    // In round 0 the test prints the blank form, fills every control, prints, and empties every
    // control again. Round 1 then checks that the emptied window prints exactly like the first
    // blank print.
    for (int round = 0; round < 2; ++round) {
        const QMap<QString, Printed> printed = form.print();
        // Each round's print must end in the preview window.
        QCOMPARE(form.fixture.dialogs.shownWindows.last(), QStringLiteral("PreviewWindow"));
        // The joined texts keep their bare separators.
        const QMap<QString, QString> written{
            {"QRLabel21", " "},  {"QRLabel24", " "},   {"QRLabel37", " "},         {"QRLabel39", " "},
            {"QRLabel42", "  "}, {"QRLabel31", today}, {"QRLabel49", ", " + today}};
        // Labels absent from the map must be empty, because QMap::value returns an empty QString
        // for a missing key.
        for (const QString& label : filledLabels)
            QCOMPARE(form.element(label), written.value(label));
        QCOMPARE(printed.value("QRLabel31").text, today);
        QCOMPARE(printed.value("QRLabel49").text, ", " + today);
        // With every box unticked, no cross may be drawn.
        QCOMPARE(crosses(printed), QStringList{});
        if (round == 0) {
            // Filling every control makes every element non-empty, so round 1 would catch any
            // element that a later print fails to rewrite.
            for (const QString& edit : edits)
                form.at<QLineEdit>(edit).setText("x");
            for (const QString& combo : combos)
                form.at<QComboBox>(combo).setEditText("y");
            for (const auto& [box, cross] : crossesOf)
                form.at<QCheckBox>(box).setChecked(true);
            const QMap<QString, Printed> full = form.print();
            // All twelve ticked boxes must give twelve crosses.
            QCOMPARE(int(crosses(full).size()), 12);
            // The three contents edits, each "x", are joined by blanks.
            QCOMPARE(full.value("QRLabel42").text, QStringLiteral("x x x"));
            for (const QString& edit : edits)
                form.at<QLineEdit>(edit).clear();
            for (const QString& combo : combos)
                form.at<QComboBox>(combo).setEditText("");
            for (const auto& [box, cross] : crossesOf)
                form.at<QCheckBox>(box).setChecked(false);
        }
    }
}

// Row tags are the entry box names from crossesOf, which gives twelve rows.
void InquiryTest::eachBoxCrossesOnlyItsPartner_data() {
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("cross");
    for (const auto& [box, cross] : crossesOf)
        QTest::newRow(box) << box << cross;
}

// Ticking one box crosses its partner and nothing else; the next print without the tick has no
// cross.
void InquiryTest::eachBoxCrossesOnlyItsPartner() {
    QFETCH(QString, box);
    QFETCH(QString, cross);
    Form form;
    QVERIFY(open(form.window));
    // The reference is to the live control, so ticking it changes the window itself.
    auto& entry = form.at<QCheckBox>(box);
    entry.setChecked(true);
    // The list must hold exactly the partner's cross; any extra or wrong cross changes it.
    QCOMPARE(crosses(form.print()), QStringList{cross});
    entry.setChecked(false);
    QCOMPARE(crosses(form.print()), QStringList{});
}

// Both currency lists offer the 34 currencies in their fixed order, none chosen; any text may be
// typed instead.
void InquiryTest::currencyLists() {
    Form form;
    QVERIFY(open(form.window));
    // Both currency combos are checked the same way.
    for (const char* name : {"ComboBox3", "ComboBox4"}) {
        auto& list = form.at<QComboBox>(name);
        QCOMPARE(items(list), currencies);
        // Index -1 with empty text means nothing is preselected on opening.
        QCOMPARE(list.currentIndex(), -1);
        QCOMPARE(list.currentText(), QString());
        // The list is editable, so a value outside it, such as "Ft" in composedTexts, can be
        // typed.
        QVERIFY(list.isEditable());
    }
    saveScreenshot(form.window);
}

// ComboBox5 offers every name of the compiled-in list, none lost or merged, in Hungarian
// alphabetical order: accents on a, e, i are no letters of their own, ö and ü are.
void InquiryTest::postOfficeListInHungarianOrder() {
    Form form;
    QVERIFY(open(form.window));
    auto& list = form.at<QComboBox>("ComboBox5");
    QVERIFY(list.isEditable());
    const QStringList shown = items(list);
    // The compiled-in resource is the reference list, and it must hold 2692 names.
    QStringList file = fileLines(":/inquiry/post-offices.txt");
    QCOMPARE(int(file.size()), 2692);
    QCOMPARE(int(shown.size()), int(file.size()));
    // Sorting both copies compares them as multisets. The check proves that no name was lost,
    // added or merged; the shown order is checked separately below.
    QStringList sortedShown = shown;
    sortedShown.sort();
    file.sort();
    QCOMPARE(sortedShown, file); // the same names, as often as the file holds them
    // The head and tail of the shown list.
    QCOMPARE(shown.mid(0, 3), (QStringList{"Aba posta", "Abádszalók posta", "Abaliget posta"}));
    QCOMPARE(shown.last(), QStringLiteral("Zsurk posta"));
    // Gives the shown position of a name, or -1 when it is absent.
    const auto at = [&shown](const QString& name) { return shown.indexOf(name); };
    // Each pair must appear in this order. For example, Ó sorts as O, while plain code-point order
    // would put it after every O; and Zs is a letter after Z, so "Zubogy" precedes "Zsáka", which
    // code-point order would reverse.
    for (const auto& [before, after] : {std::pair{"Ócsa posta", "Orosháza 1 posta"},
                                        {"Ozora posta", "Öcsöd posta"},
                                        {"Őriszentpéter posta", "Pakod posta"},
                                        {"Cirák posta", "Csabacsűd posta"},
                                        {"Zubogy posta", "Zsáka posta"},
                                        {"Zsáka posta", "Zsámbék posta"}}) {
        // Both names must be present first. Otherwise indexOf's -1 would decide the order check on
        // its own.
        QVERIFY2(at(before) >= 0 && at(after) >= 0, before);
        QVERIFY2(at(before) < at(after), qPrintable(QStringLiteral("%1 < %2").arg(before, after)));
    }
}

// Reopening empties every entry, unticks every box, sets both dates to today and reads the
// pickers again; the labels keep their captions and the fixed lists stay as they are.
void InquiryTest::reopeningResetsTheWindow() {
    Form form;
    QVERIFY(open(form.window));
    auto& offices = form.at<QComboBox>("ComboBox5");
    // The model pointer and count are kept to show later that reopening reuses the same
    // post-office list rather than rebuilding it.
    const QAbstractItemModel* officeModel = offices.model();
    const int officeCount = offices.count();
    // The picker lists follow the tables in insertion order: ComboBox1 shows senders and ComboBox2
    // shows partners.
    QCOMPARE(items(form.at<QComboBox>("ComboBox1")), (QStringList{"Név", "Másik Iroda"}));
    QCOMPARE(items(form.at<QComboBox>("ComboBox2")), (QStringList{"Kovács Béla", "Város Kft."}));

    for (const QString& edit : edits)
        form.at<QLineEdit>(edit).setText("valami");
    // Choosing by index gives these combos a current index, which reopening must reset to -1.
    form.at<QComboBox>("ComboBox3").setCurrentIndex(1);
    form.at<QComboBox>("ComboBox4").setCurrentIndex(2);
    offices.setCurrentIndex(5);
    form.at<QComboBox>("ComboBox1").setCurrentIndex(0);
    form.at<QComboBox>("ComboBox2").setCurrentIndex(1);
    for (const auto& [box, cross] : crossesOf)
        form.at<QCheckBox>(box).setChecked(true);
    for (const char* date : {"DateTimePicker1", "DateTimePicker2"})
        form.at<QDateEdit>(date).setDate(QDate(2020, 1, 2));
    form.print();
    // This sender is added after the first opening. The reopened ComboBox1 must list it, which
    // shows the pickers are read again on reopen.
    addParties(form.fixture.db.tbl_Felado, {{"Új Feladó", "1111", "Budapest", "Új utca 1."}});

    QVERIFY(reopen(form.window));
    for (const QString& edit : edits)
        QCOMPARE(form.at<QLineEdit>(edit).text(), QString());
    for (const QString& combo : combos) {
        QCOMPARE(form.at<QComboBox>(combo).currentIndex(), -1);
        QCOMPARE(form.at<QComboBox>(combo).currentText(), QString());
    }
    for (const auto& [box, cross] : crossesOf)
        QVERIFY(!form.at<QCheckBox>(box).isChecked());
    for (const char* date : {"DateTimePicker1", "DateTimePicker2"})
        QCOMPARE(form.at<QDateEdit>(date).date(), QDate::currentDate());
    QCOMPARE(items(form.at<QComboBox>("ComboBox1")), (QStringList{"Név", "Másik Iroda", "Új Feladó"}));
    QCOMPARE(items(form.at<QComboBox>("ComboBox3")), currencies);
    QCOMPARE(items(form.at<QComboBox>("ComboBox4")), currencies);
    // The post-office model must be the same object with the same count after reopening.
    QCOMPARE(offices.model(), officeModel);
    QCOMPARE(offices.count(), officeCount);
    QCOMPARE(offices.itemText(0), QStringLiteral("Aba posta"));
    // The captions must be unchanged, which shows the reset touches only inputs.
    QCOMPARE(form.at<QLabel>("Label8").text(), QStringLiteral("Feladás dátuma\nDate of posting"));
    QCOMPARE(form.at<QLabel>("Label11").text(), QStringLiteral("Név és cím -  Name and full address"));
    QCOMPARE(form.at<QCheckBox>("CheckBox9").text(), QStringLiteral("Tértivevény - Advice of receipt"));
}

// No field of this window moves the focus on with Enter.
void InquiryTest::enterDoesNotAdvance() {
    Form form;
    QVERIFY(open(form.window));
    // These line edits come from different parts of the form. After Return, focus must stay on the
    // edit that got the key.
    for (const char* name : {"Edit5", "Edit9", "Edit1", "Edit11"}) {
        auto& field = form.at<QLineEdit>(name);
        field.setFocus(Qt::OtherFocusReason);
        QTest::keyClick(&field, Qt::Key_Return);
        QCOMPARE(QApplication::focusWidget(), &field);
    }
    auto& picker = form.at<QComboBox>("ComboBox1");
    picker.setFocus(Qt::OtherFocusReason);
    // The key goes to whichever widget holds focus, and only object names are compared. The check
    // therefore holds as long as focus stays on a widget with the picker's name.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QCOMPARE(QApplication::focusWidget()->objectName(), picker.objectName());
}

namespace {

// kartella-render's description of the blank form with every check box ticked.
const QJsonObject& renderedForm() {
    // A function-local static, so kartella-render runs at most once per process and every layout
    // test reads the same document. The lambda passes "--tick" for each of the twelve layout boxes
    // so every box renders ticked.
    static const QJsonObject doc = [] {
        QStringList arguments;
        for (const auto& [box, cross] : crossesOf)
            arguments << "--tick" << cross;
        return renderJson("TForm39", arguments);
    }();
    return doc;
}

QJsonArray renderedElements() {
    // Only the first page's elements are taken; layoutHasItsElementsOnOnePage checks that there is
    // exactly one page.
    return renderedForm()["pages"].toArray().first()["elements"].toArray();
}

} // namespace

void InquiryTest::layoutAsRendered_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<double>("left"); // in the band: the page's 10 mm margins are added
    QTest::addColumn<double>("top");
    QTest::addColumn<double>("width"); // 0: as wide as its text
    QTest::addColumn<double>("height");
    QTest::addColumn<QString>("font"); // size, then " b" when bold; "" for shapes and check boxes
    QTest::addColumn<QString>("align");

    // Three row builders. Shapes and check boxes carry no font or alignment, and every check box
    // is a 4.5 mm square.
    const auto shape = [](const char* name, double l, double t, double w, double h) {
        QTest::newRow(name) << "shape" << l << t << w << h << QString() << QString();
    };
    const auto label = [](const char* name, double l, double t, double w, double h, const char* font,
                          const char* align = "left") {
        QTest::newRow(name) << "label" << l << t << w << h << QString(font) << QString(align);
    };
    const auto box = [](const char* name, double l, double t) {
        QTest::newRow(name) << "check-box" << l << t << 4.5 << 4.5 << QString() << QString();
    };
    // Positions are relative to the band: QRShape1's left of 0.5 is expected at 10.5 on the page.
    shape("QRShape1", 0.5, 10.1, 44.5, 17.2);
    shape("QRShape2", 45.0, 10.1, 143.7, 17.2);
    shape("QRShape3", 0.5, 27.0, 44.5, 49.5);
    shape("QRShape15", 45.0, 127.5, 143.7, 13.0);
    shape("QRShape17", 45.0, 140.2, 143.7, 38.4);
    shape("QRShape18", 0.5, 188.9, 44.5, 50.8);
    shape("QRShape23", 45.0, 226.7, 143.7, 13.0);
    // Rows with width 0 skip the width check in layoutAsRendered.
    label("QRLabel1", 0.0, 0.0, 0, 4.5, "8");
    label("QRLabel4", 21.2, 0.0, 155.0, 4.5, "10 b", "centre");
    label("QRLabel5", 21.2, 4.0, 155.0, 4.5, "10 b", "centre");
    label("QRLabel3", 177.8, 0.0, 0, 4.5, "10 b");
    label("QRLabel12", 131.2, 19.1, 0, 4.5, "8");
    label("QRLabel16", 2.1, 48.7, 38.4, 10.6, "10 b");
    label("QRLabel17", 46.6, 31.8, 0, 4.5, "9 b");
    label("QRLabel18", 55.6, 43.7, 0, 4.5, "8 b");
    label("QRLabel27", 2.4, 93.1, 0, 4.5, "10 b");
    label("QRLabel45", 120.4, 192.6, 0, 4.5, "10 b");
    label("QRLabel50", 46.6, 230.7, 0, 4.5, "10 b");
    label("QRLabel21", 73.0, 31.8, 46.0, 4.5, "10");
    label("QRLabel22", 142.9, 31.8, 43.7, 4.5, "10");
    label("QRLabel42", 46.6, 146.8, 137.8, 27.0, "10");
    box("QRPCheckBox7", 49.5, 13.0);
    box("QRPCheckBox9", 49.5, 54.8);
    box("QRPCheckBox13", 46.6, 205.3);
}

// A sample of elements at their millimetres, in their kind, font and alignment, opaque where
// they hold text.
void InquiryTest::layoutAsRendered() {
    QFETCH(QString, kind);
    QFETCH(double, left);
    QFETCH(double, top);
    QFETCH(double, width);
    QFETCH(double, height);
    QFETCH(QString, font);
    QFETCH(QString, align);
    // The data tag is the element name, so each row finds its element by that name.
    const QJsonObject e = elementNamed(renderedElements(), QTest::currentDataTag());
    QCOMPARE(e["kind"].toString(), kind);
    const QJsonObject b = e["box"].toObject();
    // The 10 mm page margin is added to each band position; QCOMPARE compares these doubles
    // fuzzily.
    QCOMPARE(b["left"].toDouble(), left + 10.0);
    QCOMPARE(b["top"].toDouble(), top + 10.0);
    if (width > 0)
        QCOMPARE(b["width"].toDouble(), width);
    QCOMPARE(b["height"].toDouble(), height);
    // Every box was rendered ticked, so each check-box element must report itself ticked.
    if (kind == "check-box")
        QVERIFY(e["ticked"].toBool());
    // Shapes and check boxes have no font or alignment to check, so the test stops here for them.
    if (font.isEmpty())
        return;
    QCOMPARE(e["font"]["family"].toString(), QStringLiteral("Arial"));
    // The font is rebuilt into the row notation: size 10.0 bold becomes "10 b", since
    // QString::number(10.0) gives "10".
    QCOMPARE(QString::number(e["font"]["size"].toDouble()) + (e["font"]["bold"].toBool() ? " b" : ""), font);
    QCOMPARE(e["align"].toString(), align);
    QVERIFY(e["opaque"].toBool());
}

// One A4 portrait page with the 23 frames first, then the 48 labels, then the 12 check boxes, all
// on the page ("(CN 18)" reaches a little into the right margin, as the form places it).
void InquiryTest::layoutHasItsElementsOnOnePage() {
    const QJsonObject& doc = renderedForm();
    QCOMPARE(doc["orientation"].toString(), QStringLiteral("portrait"));
    const QJsonArray pages = doc["pages"].toArray();
    QCOMPARE(pages.size(), 1);
    QCOMPARE(pages[0]["width"].toDouble(), 210.0);
    QCOMPARE(pages[0]["length"].toDouble(), 297.0);
    QStringList kinds;
    // A new "kind 0" entry starts only when the kind changes, and then its count is raised.
    // Interleaved kinds would therefore give more entries and fail, which checks the grouping
    // order as well as the totals.
    for (const QJsonValue& e : renderedElements()) {
        const QString kind = e["kind"].toString();
        if (kinds.isEmpty() || kinds.last().section(' ', 0, 0) != kind)
            kinds << kind + " 0";
        kinds.last() = kind + ' ' + QString::number(kinds.last().section(' ', 1).toInt() + 1);
        const QJsonObject b = e["box"].toObject();
        // Left and top must be at least 10 and the bottom at most 287. The right edge is bounded
        // by the 210 mm page edge rather than 200, which leaves room for the element that reaches
        // into the margin.
        QVERIFY2(b["left"].toDouble() >= 10.0 && b["left"].toDouble() + b["width"].toDouble() <= 210.0 &&
                     b["top"].toDouble() >= 10.0 && b["top"].toDouble() + b["height"].toDouble() <= 287.0,
                 qPrintable(e["name"].toString()));
    }
    QCOMPARE(kinds, (QStringList{"shape 23", "label 48", "check-box 12"}));
}

// Tags are element names, texts are the captions as the layout holds them, and lines is the
// expected number of printed lines.
void InquiryTest::captionsPrintWhole_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("lines");
    QTest::newRow("QRLabel47") << "Ez a küldemény sem postai, sem más úton nem érkezett meg hozzám" << 1;
    QTest::newRow("QRLabel44") << "A küldeményt nekem kézbesítették" << 1;
    QTest::newRow("QRLabel28") << "Küldemény azonosító szám:" << 1;
    QTest::newRow("QRLabel25") << "Egyéb mgjegyzések:" << 1;
    QTest::newRow("QRLabel27") << "Feladáa" << 1;
    QTest::newRow("QRLabel4") << "KÜLDEMÉNY-KERESÉS" << 1;
    QTest::newRow("QRLabel16") << "Különleges megjegyzések" << 2;
}

// The fixed texts print whole, each line inside its box: the long ones in one line, the title of
// the special particulars wrapped in its fixed box.
void InquiryTest::captionsPrintWhole() {
    QFETCH(QString, text);
    QFETCH(int, lines);
    const QJsonObject e = elementNamed(renderedElements(), QTest::currentDataTag());
    const QJsonArray printed = e["lines"].toArray();
    QCOMPARE(int(printed.size()), lines);
    QStringList words;
    for (const QJsonValue& line : printed) {
        words << line["text"].toString();
        // The 1e-6 allowance absorbs floating rounding in the measured widths.
        QVERIFY(line["width"].toDouble() <= e["box"]["width"].toDouble() + 1e-6);
    }
    // Joining the lines with single blanks must rebuild the caption, so a wrap may lose no word.
    QCOMPARE(words.join(' '), text);
}

void InquiryTest::longValuesStayInTheirCells_data() {
    QTest::addColumn<QStringList>("entries");

    QTest::newRow("long addressee") << QStringList{
        "ComboBox2=Kovácsné Dr. Szabó Erzsébet Katalin egyéni vállalkozó",
        "Edit2=6720 Szeged, Kárász utca 12. II. emelet 4. ajtó (kapucsengő: 24)"};
    QTest::newRow("long sender") << QStringList{"ComboBox1=Székesfehérvári Városgazdálkodási Nonprofit Kft.",
                                                "Edit4=8000 Székesfehérvár, Királysor 1-3. Ügyfélszolgálat"};
    QTest::newRow("long post office and item number")
        << QStringList{"ComboBox5=Budapest 1173 Posta (Pesti út 1-3., Rákosmente, XVII. kerület)",
                       "Edit9=RB123456789HU, RB123456790HU, RB123456791HU, RB123456792HU"};
    QTest::newRow("long amount, weight and dates")
        << QStringList{"Edit7=1 234 567 890 123 456", "ComboBox4=Magyar forint (HUF), készpénzben",
                       "Edit13=12,5 kg bruttó, ebből csomagolás 0,8 kg, két dobozban, raklapon",
                       "Edit12=2026. december 11., délelőtt 10 óra 30 perckor, a hátsó kapunál",
                       "Edit11=Hódmezővásárhely-Kútvölgy, Szentesi út 21. Ügyfélszolgálati iroda"};
    QTest::newRow("everything long at once")
        << QStringList{"ComboBox2=Kovácsné Dr. Szabó Erzsébet Katalin egyéni vállalkozó",
                       "Edit2=6720 Szeged, Kárász utca 12. II. emelet 4. ajtó (kapucsengő: 24)",
                       "ComboBox1=Székesfehérvári Városgazdálkodási Nonprofit Kft.",
                       "Edit4=8000 Székesfehérvár, Királysor 1-3. Ügyfélszolgálat",
                       "ComboBox5=Budapest 1173 Posta (Pesti út 1-3., Rákosmente, XVII. kerület)",
                       "Edit11=Hódmezővásárhely-Kútvölgy, Szentesi út 21. Ügyfélszolgálati iroda"};
}

// Values far longer than their rows print whole, every line of every filled element inside its
// cell's frame and the page's margins, and the print asks nothing: they were shrunk, not cut.
void InquiryTest::longValuesStayInTheirCells() {
    QFETCH(QStringList, entries);
    Form form;
    QVERIFY(open(form.window));
    for (const QString& entry : entries)
        form.enter(entry);
    const QMap<QString, Printed> printed = form.print();
    // Shrunk values raise no dialog; only a cut value would ask.
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
    // prepared() is dereferenced at once, so the print must have left a prepared report.
    const printing::Report& report = *form.fixture.layout->prepared();
    // crossings lists every filled label whose printed lines leave its cell frame or the margins.
    const QStringList faults = crossings(form.fixture.layout->layout(), report, filledLabels);
    QVERIFY2(faults.isEmpty(), qPrintable(faults.join("\n")));
    for (const QString& element : filledLabels)
        QCOMPARE(printed.value(element).text.remove('\n').remove(' '), form.element(element).remove(' '));
    // At least one overflow must be recorded, which proves the long values took the shrinking path
    // rather than fitting at full size.
    QVERIFY(!report.overflows.empty());
}

// The row chooses the answer given to the question.
void InquiryTest::warnsOnceBeforeACutValue_data() {
    QTest::addColumn<bool>("printAnyway");
    QTest::newRow("Yes prints") << true;
    QTest::newRow("No goes back") << false;
}

// Two fixed boxes too small for their values: one question names both fields, in the form's
// order; Yes shows the preview, No shows nothing. Corrected, the values print without a question.
void InquiryTest::warnsOnceBeforeACutValue() {
    QFETCH(bool, printAnyway);
    Form form;
    QVERIFY(open(form.window));
    // Repeated four times, this line is far too long for the contents element that Edit1, Edit3
    // and Edit10 fill.
    const QString line = QString("régi könyvek, folyóiratok és térképek papírdobozban ").repeated(4);
    // Edit6 feeds QRLabel22, the other description, which is too small for this text.
    form.enter("Edit6=törékeny, felfelé tartandó, nedvességtől óvandó");
    form.enter("Edit1=" + line);
    form.enter("Edit3=" + line);
    form.enter("Edit10=" + line);
    // The long addressee only shrinks, so it must not be named in the question.
    form.enter("ComboBox2=Kovácsné Dr. Szabó Erzsébet Katalin egyéni vállalkozó, Szeged"); // only shrinks
    // Cleared so that only windows shown by this print are counted.
    form.fixture.dialogs.shownWindows.clear();
    // Presets the answer for the question dialog.
    form.fixture.dialogs.answer(printAnyway);
    // The print goes through the button, which is the path that asks the question.
    form.clickPrint();
    // One question names both fields in form order: the other description, then the contents.
    QCOMPARE(
        reported(form.fixture.dialogs),
        QStringList{"ask: A következő mezők szövege nem fér el a nyomtatványon: Egyéb leírás, Tartalom.\n"
                    "Kinyomtatja így is ?"});
    QCOMPARE(form.fixture.dialogs.messages.front().caption, QStringLiteral("Figyelem:"));
    QCOMPARE(form.fixture.dialogs.shownWindows, printAnyway ? QStringList{"PreviewWindow"} : QStringList{});
    // A report is prepared only when the answer is Yes.
    QCOMPARE(bool(form.fixture.layout->prepared()), printAnyway);

    // Cleared so the second print's check sees only new messages.
    form.fixture.dialogs.messages.clear();
    // These shorter values fit their boxes, so the next print must ask nothing.
    form.enter("Edit6=törékeny");
    form.enter("Edit3=");
    form.enter("Edit10=");
    form.enter("Edit1=régi könyvek");
    form.print();
    QCOMPARE(reported(form.fixture.dialogs), QStringList{});
    QCOMPARE(form.fixture.dialogs.shownWindows.last(), QStringLiteral("PreviewWindow"));
}

// QTEST_MAIN generates main(), which creates the application and runs every test slot.
QTEST_MAIN(InquiryTest)

#include "inquiry_test.moc"
