// The amount in words on both payment slips, for long amounts: the words the window puts into the
// two words lines print whole inside their boxes, in a font shrunk where the layout's is too large.

#include "printing/fonts.h"
#include "printing/layout.h"
#include "printing/prepare.h"
#include "printing/windows/amount_words.h"

#include <QtTest>

using namespace kartella::printing;

class PaymentWordsTest : public QObject {
    Q_OBJECT
private slots:
    void wordsPrintWhole_data();
    void wordsPrintWhole();
};

void PaymentWordsTest::wordsPrintWhole_data() {
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QString>("firstLine");
    QTest::addColumn<QString>("secondLine");
    QTest::addColumn<qint64>("amount");

    // The two words lines of each part: the money order's receipt and the money order itself, the
    // cash transfer order's receipt and the order itself.
    const struct {
        const char* part;
        const char* layout;
        const char* first;
        const char* second;
    } parts[]{
        {"money order receipt", "TForm26", "QRLabel1", "QRLabel2"},
        {"money order", "TForm26", "QRLabel16", "QRLabel17"},
        {"cash transfer receipt", "TForm28", "QRLabel1", "QRLabel2"},
        {"cash transfer order", "TForm28", "QRLabel18", "QRLabel19"},
    };
    const qint64 amounts[]{777,
                           123'456,
                           77'777'777,
                           987'654'321,
                           1'000'000'000,
                           2'147'483'647,
                           -2'147'483'648,
                           77'777'777'777,
                           777'777'777'777,
                           888'888'888'888,
                           999'999'999'999,
                           -999'999'999'999};
    for (const auto& part : parts)
        for (const qint64 amount : amounts)
            QTest::addRow("%s, %lld", part.part, amount)
                << part.layout << part.first << part.second << amount;
}

// The words are split over the two lines as the window splits them, at the first line's font; every
// word then prints on the prepared page, each line inside its box, and nothing is reported cut.
void PaymentWordsTest::wordsPrintWhole() {
    QFETCH(QString, layout);
    QFETCH(QString, firstLine);
    QFETCH(QString, secondLine);
    QFETCH(qint64, amount);

    Layout slip = Layout::loadWindow(layout);
    const QString words = NumberToWords(amount);
    const Element& first = slip.element(firstLine);
    const SplitWords split = splitAtFirstLine(words, first.font, first.box.width);
    slip.setText(firstLine, split.first);
    slip.setText(secondLine, split.rest);
    const Report report = prepare(slip);

    QString printed;
    for (const PlacedElement& e : report.pages.at(0).bands.at(0).elements) {
        if (e.name != firstLine && e.name != secondLine)
            continue;
        const Element& design = slip.element(e.name);
        QVERIFY(e.font.pointSize >= 4.0);
        for (const TextLine& line : e.lines) {
            printed += line.text;
            QVERIFY2(line.left >= design.box.left && line.left + line.width <= design.box.right(),
                     qPrintable(line.text));
            QVERIFY2(line.baseline + fontMetrics(e.font).descent <= design.box.bottom() + Mm(Mm::kTolerance),
                     qPrintable(line.text));
        }
    }
    QCOMPARE(printed.remove(' '), QString(words).remove(' '));
    QVERIFY(report.cutElements().isEmpty());
}

QTEST_MAIN(PaymentWordsTest)
#include "payment_words_test.moc"
