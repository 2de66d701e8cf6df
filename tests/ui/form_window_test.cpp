#include "ui/form_window.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QtTest>

using namespace kartella;

class FormWindowTest : public QObject {
    Q_OBJECT
private slots:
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
