/*
 * Checks NumberToWords, which spells whole amounts as Hungarian words, its refusal of magnitudes
 * from 10^12 up, and splitAtFirstLine, which breaks such words over two label lines. Each check is
 * a Qt data-driven pair: a _data slot lists named rows, and the slot of the same name fetches each
 * row's columns and compares the result. Refusals are expected as a std::logic_error whose text
 * names amount_words.cpp and a line. The split rows take the label width from a measured text, so
 * the expected break point is known before the call.
 */
#include "printing/windows/amount_words.h"

#include "printing/fonts.h"

#include <QRegularExpression>
#include <QTest>
#include <limits>
#include <stdexcept>

using kartella::printing::NumberToWords;

// Each private slot is run as a test; a slot ending in _data supplies the rows for the slot of the
// same name.
class AmountWordsTest : public QObject {
    Q_OBJECT
private slots:
    void numberToWords_data();
    void numberToWords();
    void magnitudeBeyondRangeIsAssertionFailure_data();
    void magnitudeBeyondRangeIsAssertionFailure();
    void splitAtFirstLine_data();
    void splitAtFirstLine();
};

// The rows cover each way a group of three digits is joined: a capitalised first letter, accented
// or not, a hyphen before every nonzero lower group, and a prefix plus a blank before the
// magnitude for negatives. For example, 1234 splits into thousands 1 and rest 234, giving Egyezer,
// a hyphen, then the words for 234.
void AmountWordsTest::numberToWords_data() {
    QTest::addColumn<qint64>("value");
    QTest::addColumn<QString>("words");

    QTest::newRow("zero") << qint64(0) << "Nulla";
    QTest::newRow("unit") << qint64(7) << "Hét";
    QTest::newRow("accented start capitalised") << qint64(5) << "Öt";
    QTest::newRow("whole ten") << qint64(10) << "Tíz";
    QTest::newRow("tizen") << qint64(11) << "Tizenegy";
    QTest::newRow("huszon") << qint64(21) << "Huszonegy";
    QTest::newRow("kettő in compound") << qint64(22) << "Huszonkettő";
    QTest::newRow("ötven") << qint64(50) << "Ötven";
    QTest::newRow("egy before száz") << qint64(100) << "Egyszáz";
    QTest::newRow("hundred and ten") << qint64(110) << "Egyszáztíz";
    QTest::newRow("kettő before száz") << qint64(200) << "Kettőszáz";
    QTest::newRow("hundreds with tizen") << qint64(215) << "Kettőszáztizenöt";
    QTest::newRow("ötszáz") << qint64(500) << "Ötszáz";
    QTest::newRow("egy before ezer") << qint64(1000) << "Egyezer";
    QTest::newRow("hyphen before a lone unit") << qint64(1001) << "Egyezer-egy";
    QTest::newRow("hyphen before whole ten") << qint64(1010) << "Egyezer-tíz";
    QTest::newRow("thousands") << qint64(1234) << "Egyezer-kettőszázharmincnégy";
    QTest::newRow("kettő before ezer") << qint64(2000) << "Kettőezer";
    QTest::newRow("ötezer") << qint64(5000) << "Ötezer";
    QTest::newRow("tens of thousands") << qint64(12345) << "Tizenkettőezer-háromszáznegyvenöt";
    QTest::newRow("ötvenezer") << qint64(50000) << "Ötvenezer";
    QTest::newRow("egy before millió") << qint64(1'000'000) << "Egymillió";
    // The thousands group of 1'000'001 is zero, so the millions are followed by a single hyphen
    // and the unit, not by an empty group with its own hyphen.
    QTest::newRow("zero group adds no hyphen") << qint64(1'000'001) << "Egymillió-egy";
    QTest::newRow("millions and thousands") << qint64(2'500'000) << "Kettőmillió-ötszázezer";
    QTest::newRow("ötmillió") << qint64(5'000'000) << "Ötmillió";
    QTest::newRow("egy before milliárd") << qint64(1'000'000'000) << "Egymilliárd";
    QTest::newRow("milliárd and unit") << qint64(1'000'000'001) << "Egymilliárd-egy";
    // 2147483647 splits into the groups 2, 147, 483 and 647, joined by hyphens after the milliárd,
    // millió and ezer words.
    QTest::newRow("largest 32-bit")
        << qint64(std::numeric_limits<qint32>::max())
        << "Kettőmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvenhét";
    // The magnitude of -2147483648 is one past the largest qint32, which is why the argument is a
    // qint64; only its last word differs from the row above.
    QTest::newRow("smallest 32-bit")
        << qint64(std::numeric_limits<qint32>::min())
        << "Mínusz Kettőmilliárd-egyszáznegyvenhétmillió-négyszáznyolcvanháromezer-hatszáznegyvennyolc";
    // 999'999'999'999 is the largest magnitude accepted; 10^12, one more, is the first value of
    // the refusal rows.
    QTest::newRow("largest accepted") << qint64(999'999'999'999)
                                      << "Kilencszázkilencvenkilencmilliárd-kilencszázkilencvenkilencmillió-"
                                         "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc";
    QTest::newRow("smallest accepted")
        << qint64(-999'999'999'999)
        << "Mínusz Kilencszázkilencvenkilencmilliárd-kilencszázkilencvenkilencmillió-"
           "kilencszázkilencvenkilencezer-kilencszázkilencvenkilenc";
    QTest::newRow("negative") << qint64(-15) << "Mínusz Tizenöt";
    QTest::newRow("negative accented start") << qint64(-5) << "Mínusz Öt";
    QTest::newRow("negative one") << qint64(-1) << "Mínusz Egy";
}

void AmountWordsTest::numberToWords() {
    QFETCH(qint64, value);
    QFETCH(QString, words);
    QCOMPARE(NumberToWords(value), words);
}

// Each row is a value whose magnitude is 10^12 or more, on either side of zero.
void AmountWordsTest::magnitudeBeyondRangeIsAssertionFailure_data() {
    QTest::addColumn<qint64>("value");
    QTest::newRow("10^12") << qint64(1'000'000'000'000);
    QTest::newRow("-10^12") << qint64(-1'000'000'000'000);
    // The largest qint64 is about 9.2 times 10^18, far past the accepted range.
    QTest::newRow("largest 64-bit") << std::numeric_limits<qint64>::max();
    // Its magnitude does not fit in 64 bits at all.
    QTest::newRow("smallest 64-bit") << std::numeric_limits<qint64>::min();
}

// NumberToWords must throw; if it returns, the QFAIL after the call fails the row. Only
// std::logic_error is caught here, so an exception of any other type is not taken as the expected
// refusal.
void AmountWordsTest::magnitudeBeyondRangeIsAssertionFailure() {
    QFETCH(qint64, value);
    try {
        NumberToWords(value);
        QFAIL("no assertion failure");
    } catch (const std::logic_error& error) {
        const QString text = QString::fromUtf8(error.what());
        // Static, so the pattern is compiled once for all rows. The line number is matched as any
        // run of digits, so the test does not depend on where the check stands in
        // amount_words.cpp.
        static const QRegularExpression format(
            QStringLiteral(R"(^Assertion failure \(amount_words\.cpp, line \d+\)$)"));
        // On a mismatch the actual exception text is printed as the failure message.
        QVERIFY2(format.match(text).hasMatch(), qPrintable(text));
    }
}

// Each row gives the words, the text whose measured width sets the label width, and the expected
// two parts.
void AmountWordsTest::splitAtFirstLine_data() {
    QTest::addColumn<QString>("words");
    QTest::addColumn<QString>("fitting"); // the width is this text's, plus a hair
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("rest");

    QTest::newRow("fits") << "Egyezer-egy"
                          << "Egyezer-egy"
                          << "Egyezer-egy"
                          << "";
    // The break comes after the last hyphen whose prefix fits. The hyphen stays at the end of the
    // first part, and the rest starts with the next group.
    QTest::newRow("after the last hyphen that fits") << "Egymilliárd-egymillió-egyezer"
                                                     << "Egymilliárd-egymillió-egy"
                                                     << "Egymilliárd-egymillió-"
                                                     << "egyezer";
    // At the blank after the negative prefix, the blank is dropped from both parts: neither the
    // first part nor the rest keeps it.
    QTest::newRow("after the negative prefix") << "Mínusz Tizenöt"
                                               << "Mínusz Tiz"
                                               << "Mínusz"
                                               << "Tizenöt";
    // The fitting prefix holds no hyphen or blank, so the words are split between characters,
    // right where the width runs out.
    QTest::newRow("no break fits") << "Kettőszázhuszonkettő"
                                   << "Kettőszáz"
                                   << "Kettőszáz"
                                   << "huszonkettő";
}

// Words go over two lines exactly where the printed label would break them.
void AmountWordsTest::splitAtFirstLine() {
    QFETCH(QString, words);
    QFETCH(QString, fitting);
    QFETCH(QString, first);
    QFETCH(QString, rest);
    // Only the point size is set; the other fields of the font keep their defaults for both the
    // measurement and the split.
    kartella::printing::FontSpec font;
    font.pointSize = 9;
    // The width is 0.01 mm more than the fitting text, so rounding in the measurement cannot push
    // that text itself past the limit, while the next character still does not fit.
    const kartella::printing::Mm width =
        kartella::printing::textWidth(font, fitting) + kartella::printing::Mm(0.01);
    const auto split = kartella::printing::splitAtFirstLine(words, font, width);
    QCOMPARE(split.first, first);
    QCOMPARE(split.rest, rest);
}

// QTEST_MAIN supplies main(). The moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(AmountWordsTest)
#include "amount_words_test.moc"
