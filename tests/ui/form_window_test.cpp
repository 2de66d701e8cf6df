#include "data/database_error.h"
#include "tests/support/scripted_dialogs.h"
#include "ui/form_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontDatabase>
#include <QFontInfo>
#include <QLineEdit>
#include <QTimer>
#include <QtTest>

using namespace kartella;

namespace {

// A window whose reset on showing fails the first `failures` times, as one does when another
// program holds a table it reads.
class FailingWindow : public FormWindow {
public:
    explicit FailingWindow(int failures) : FormWindow("TFormX", "Próba:", {300, 200}), m_failures(failures) {}
    void FormShow() override {
        ++resets;
        if (m_failures-- > 0)
            throw data::DatabaseError(
                "Az adatbázist egy másik felhasználó használja (Partner tábla, olvasás) !");
    }
    int resets = 0;

private:
    int m_failures;
};

} // namespace

class FormWindowTest : public QObject {
    Q_OBJECT
    ScriptedDialogs scripted;

private slots:
    void init() {
        scripted = ScriptedDialogs();
        setDialogs(&scripted);
    }

    // A failed reset is reported once through the standard error report and the window does not
    // open (neither shown nor run modally); the next showing resets it again, once.
    void aFailedResetOnShowingReportsOnceAndDoesNotOpen() {
        FailingWindow window(2);
        window.show();
        QVERIFY(!window.isVisible());
        QCOMPARE(window.exec(), int(QDialog::Rejected)); // returns at once: no loop to hang in
        QVERIFY(!window.isVisible());
        QCOMPARE(scripted.messages.size(), 2);
        for (const auto& m : scripted.messages) {
            QCOMPARE(m.kind, QString("error"));
            QCOMPARE(m.text,
                     QString("Az adatbázist egy másik felhasználó használja (Partner tábla, olvasás) !"));
        }
        QTimer::singleShot(0, &window, [&] {
            QVERIFY(window.isVisible());
            window.close();
        });
        QCOMPARE(window.exec(), int(QDialog::Rejected));
        QCOMPARE(window.resets, 3);
        window.show();
        QVERIFY(window.isVisible());
        QCOMPARE(window.resets, 4);
        QCOMPARE(scripted.messages.size(), 2);
    }

    void anEditableListKeepsWhatIsTyped() {
        FormWindow window("TFormX", "Próba:", {300, 200});
        QComboBox* picker =
            build::comboBox(&window, "ComboBox1", {8, 8, 200, 0}, {"Kiss Anna", "Kovács Béla"});
        window.show();
        QApplication::setActiveWindow(&window);
        picker->setFocus();
        QCOMPARE(picker->currentText(), QString()); // nothing selected at first
        QTest::keyClicks(picker, "kis");
        QCOMPARE(picker->currentText(), QString("kis"));
        QTest::keyClick(picker, Qt::Key_Return); // and Enter adds nothing to the list
        QCOMPARE(picker->count(), 2);
        QCOMPARE(picker->currentText(), QString("kis"));
    }

    // The frame, not the client area, is centred; a frame reported smaller than the window (as a
    // window manager does for a moment while it makes one) does not throw the window aside.
    void theFrameIsCentred_data() {
        QTest::addColumn<QMargins>("frame");
        QTest::addColumn<QPoint>("client");
        QTest::newRow("no frame") << QMargins() << QPoint(308, 287);
        QTest::newRow("title bar and border") << QMargins(1, 20, 1, 5) << QPoint(308, 294);
        QTest::newRow("frame being made (1x1)") << QMargins(1, 20, -663, -469) << QPoint(308, 287);
    }
    void theFrameIsCentred() {
        QFETCH(QMargins, frame);
        QFETCH(QPoint, client);
        QCOMPARE(centredClientPosition(QRect(0, 0, 1280, 1024), QSize(663, 450), frame), client);
    }

    // The windows' fonts name an installed family themselves: the design's where it is
    // installed, else a face of its width, so Qt never searches for a missing one.
    void aDesignFontNamesAnInstalledFamily_data() {
        QTest::addColumn<QString>("family");
        QTest::addColumn<int>("pointSize");
        QTest::newRow("the windows' font") << "Segoe UI" << 9;
        QTest::newRow("the reference windows' font") << "MS Sans Serif" << 8;
        QTest::newRow("an installed family") << "DejaVu Sans" << 10;
    }
    void aDesignFontNamesAnInstalledFamily() {
        QFETCH(QString, family);
        QFETCH(int, pointSize);
        const QStringList installed = QFontDatabase::families();
        const QStringList candidates{family, "Liberation Sans", "DejaVu Sans"};
        const auto expected = std::find_if(candidates.begin(), candidates.end(),
                                           [&](const QString& f) { return installed.contains(f); });
        if (expected == candidates.end())
            QSKIP("neither Liberation Sans nor DejaVu Sans is installed");
        const QFont font = designFont(family, pointSize);
        QCOMPARE(font.family(), *expected);
        QCOMPARE(font.pointSize(), pointSize);
        QCOMPARE(QFontInfo(font).family(), *expected); // what is drawn is what is named
    }

    void theDatePickerShowsTheShortDateOfTheRegionalSettings() {
        FormWindow window("TFormX", "Próba:", {300, 200});
        QDateEdit* date = build::datePicker(&window, "DateTimePicker1", {8, 8, 120, 0});
        date->setDate(QDate(2026, 12, 11));
        QCOMPARE(date->text(), QLocale().toString(QDate(2026, 12, 11), QLocale::ShortFormat));
        QCOMPARE(window.size(), QSize(300, 200));
        QCOMPARE(window.windowTitle(), QString("Próba:"));
    }
};

QTEST_MAIN(FormWindowTest)
#include "form_window_test.moc"
