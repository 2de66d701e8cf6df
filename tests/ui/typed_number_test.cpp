// Numbers as a clerk types them: whole numbers with thousands separators, decimals with a comma,
// and the Hungarian message that names the field when a text cannot be read.

#include "ui/typed_number.h"

#include "tests/support/scripted_dialogs.h"

#include <QtTest>
#include <limits>

using namespace kartella;

class TypedNumberTest : public QObject {
    Q_OBJECT
private slots:
    void init() { setDialogs(&m_dialogs); }
    void cleanup() {
        setDialogs(nullptr);
        m_dialogs.messages.clear();
    }

    void wholeNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<qint64>("value");

        QTest::newRow("plain") << "12000" << true << qint64(12000);
        QTest::newRow("blank between thousands") << "12 000" << true << qint64(12000);
        QTest::newRow("full stop between thousands") << "12.000" << true << qint64(12000);
        QTest::newRow("millions") << "1 234 567" << true << qint64(1234567);
        QTest::newRow("millions with full stops") << "1.234.567" << true << qint64(1234567);
        QTest::newRow("no-break blank from a paste")
            << QStringLiteral("12\u00a0000") << true << qint64(12000);
        QTest::newRow("narrow no-break blank")
            << QStringLiteral("1\u202f000\u202f000") << true << qint64(1000000);
        QTest::newRow("thin blank") << QStringLiteral("5\u2009000") << true << qint64(5000);
        QTest::newRow("blanks and controls around")
            << QStringLiteral("\t 42\u00a0\r\n") << true << qint64(42);
        QTest::newRow("signs") << "-1 000" << true << qint64(-1000);
        QTest::newRow("plus sign") << "+7" << true << qint64(7);
        QTest::newRow("leading zeros") << "007" << true << qint64(7);
        QTest::newRow("beyond 32 bits") << "999 999 999 999" << true << qint64(999999999999);
        QTest::newRow("eighteen digits") << "999999999999999999" << true << qint64(999999999999999999);

        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("blanks only") << "   " << false << qint64(0);
        QTest::newRow("decimal comma") << "12,5" << false << qint64(0);
        QTest::newRow("full stop before a decimal") << "12.5" << false << qint64(0);
        QTest::newRow("group of two") << "12 00" << false << qint64(0);
        QTest::newRow("group of four") << "12 0000" << false << qint64(0);
        QTest::newRow("first group of four") << "1234 567" << false << qint64(0);
        QTest::newRow("two blanks") << "12  000" << false << qint64(0);
        QTest::newRow("blank at the end is trimmed")
            << "12 " << true << qint64(12); // a trailing blank is trimmed
        QTest::newRow("full stop at the end") << "12." << false << qint64(0);
        QTest::newRow("separator first") << ".000" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("two signs") << "+-5" << false << qint64(0);
        QTest::newRow("letters") << "ötszáz" << false << qint64(0);
        QTest::newRow("exponent") << "1e3" << false << qint64(0);
        QTest::newRow("digits of another script") << QStringLiteral("\u0664\u0662") << false << qint64(0);
        QTest::newRow("nineteen digits") << "1000000000000000000" << false << qint64(0);
    }

    void wholeNumbers() {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(qint64, value);
        const std::optional<qint64> read = parseWholeNumber(typed);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    void decimalNumbers_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("readable");
        QTest::addColumn<double>("value");

        QTest::newRow("decimal comma") << "2,5" << true << 2.5;
        QTest::newRow("as the sheet list writes it") << "0,45" << true << 0.45;
        QTest::newRow("decimal point") << "2.5" << true << 2.5;
        QTest::newRow("whole") << "37" << true << 37.0;
        QTest::newRow("negative") << "-3,2" << true << -3.2;
        QTest::newRow("blanks around") << QStringLiteral(" 8,8\u00a0") << true << 8.8;

        QTest::newRow("empty") << "" << false << 0.0;
        QTest::newRow("two commas") << "2,5,1" << false << 0.0;
        QTest::newRow("comma and point") << "1.000,5" << false << 0.0;
        QTest::newRow("nothing before the comma") << ",5" << false << 0.0;
        QTest::newRow("nothing after the comma") << "2," << false << 0.0;
        QTest::newRow("unit typed") << "2mm" << false << 0.0;
        QTest::newRow("blank inside") << "2 5" << false << 0.0;
        QTest::newRow("exponent") << "1e1" << false << 0.0;
        QTest::newRow("letters") << "két" << false << 0.0;
    }

    void decimalNumbers() {
        QFETCH(QString, typed);
        QFETCH(bool, readable);
        QFETCH(double, value);
        const std::optional<double> read = parseDecimalNumber(typed);
        QCOMPARE(read.has_value(), readable);
        if (readable)
            QCOMPARE(*read, value);
    }

    // A text that cannot be read, or a number out of range, is told once in Hungarian, naming the
    // field and the text as typed (without the blanks around it); a readable one tells nothing.
    void messagesNameTheField_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<bool>("whole");
        QTest::addColumn<QString>("message"); // empty: read

        QTest::newRow("whole number read") << "12 000" << true << "";
        QTest::newRow("not a whole number") << " 12,5 " << true << "Összeg: '12,5' nem egész szám !";
        QTest::newRow("whole number too large")
            << "1 000 000 000 000" << true
            << "Összeg: '1 000 000 000 000' nem -999 999 999 999 és 999 999 999 999 közötti szám !";
        QTest::newRow("decimal read") << "2,5" << false << "";
        QTest::newRow("not a number") << "2,5 mm" << false << "Összeg: '2,5 mm' nem szám !";
        QTest::newRow("decimal out of range")
            << "1000,5" << false << "Összeg: '1000,5' nem -1000 és 1000 közötti szám !";
    }

    void messagesNameTheField() {
        QFETCH(QString, typed);
        QFETCH(bool, whole);
        QFETCH(QString, message);
        const bool read =
            whole ? readWholeNumber(typed, "Összeg", -999'999'999'999, 999'999'999'999).has_value()
                  : readDecimalNumber(typed, "Összeg", -1000, 1000).has_value();
        QCOMPARE(read, message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(m_dialogs.messages.isEmpty());
            return;
        }
        QCOMPARE(m_dialogs.messages.size(), 1);
        QCOMPARE(m_dialogs.messages[0].kind, QStringLiteral("notice"));
        QCOMPARE(m_dialogs.messages[0].text, message);
        QCOMPARE(m_dialogs.messages[0].caption, QStringLiteral("Figyelem:"));
    }

private:
    ScriptedDialogs m_dialogs;
};

QTEST_MAIN(TypedNumberTest)
#include "typed_number_test.moc"
