/*
 * Writes whole amounts out in Hungarian words and puts them over a slip's two words fields.
 * NumberToWords() walks the groups milliárd, millió, ezer and units from the largest down. It
 * builds each group's hundreds, tens and units from three digit tables and joins the groups with
 * "-". splitAtFirstLine() asks breakLines() where the first printed line ends, and
 * writeAmountInWords() combines the two. An amount out of range throws a std::logic_error from
 * assertionFailure() before any field is touched.
 */
#include "printing/windows/amount_words.h"

#include "printing/prepare.h"

#include <QLineEdit>
#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace kartella::printing {

namespace {

// The source file's own name, without its folders, for the assertion message.
constexpr std::string_view baseName(std::string_view path) {
    // Both separators are searched so that a path with "/" or "\" works alike:
    // "src\\x/amount_words.cpp" gives "amount_words.cpp"; without a separator the whole path is
    // kept.
    const auto slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// Throws rather than aborts, so the caller's handler can report the source file and line.
[[noreturn]] void assertionFailure(std::string_view file, int line) {
    throw std::logic_error("Assertion failure (" + std::string(baseName(file)) + ", line " +
                           std::to_string(line) + ")");
}

// Indexed by a decimal digit; entry 0 is empty in each list.
const std::array<QString, 10>& unitWords() {
    // A function-local static, built once on the first call; every later call returns the same
    // array.
    static const std::array<QString, 10> words{QString(),
                                               QStringLiteral("egy"),
                                               QStringLiteral("kettő"),
                                               QStringLiteral("három"),
                                               QStringLiteral("négy"),
                                               QStringLiteral("öt"),
                                               QStringLiteral("hat"),
                                               QStringLiteral("hét"),
                                               QStringLiteral("nyolc"),
                                               QStringLiteral("kilenc")};
    return words;
}

// Tens digit when the units digit is 0.
const std::array<QString, 10>& wholeTens() {
    // Differs from tensPrefixes() only for 1 and 2: 10 is "tíz" and 20 is "húsz".
    static const std::array<QString, 10> words{QString(),
                                               QStringLiteral("tíz"),
                                               QStringLiteral("húsz"),
                                               QStringLiteral("harminc"),
                                               QStringLiteral("negyven"),
                                               QStringLiteral("ötven"),
                                               QStringLiteral("hatvan"),
                                               QStringLiteral("hetven"),
                                               QStringLiteral("nyolcvan"),
                                               QStringLiteral("kilencven")};
    return words;
}

// Tens digit when a units digit follows.
const std::array<QString, 10>& tensPrefixes() {
    // Joined directly to the units word: 15 gives "tizen" + "öt" = "tizenöt", 23 gives
    // "huszonhárom".
    static const std::array<QString, 10> words{QString(),
                                               QStringLiteral("tizen"),
                                               QStringLiteral("huszon"),
                                               QStringLiteral("harminc"),
                                               QStringLiteral("negyven"),
                                               QStringLiteral("ötven"),
                                               QStringLiteral("hatvan"),
                                               QStringLiteral("hetven"),
                                               QStringLiteral("nyolcvan"),
                                               QStringLiteral("kilencven")};
    return words;
}

} // namespace

QString NumberToWords(qint64 value) {
    // Handled apart because no group would be written for 0, so `result` would stay empty and
    // result[0] below would have no character to capitalise.
    if (value == 0)
        return QStringLiteral("Nulla");
    // Compared before taking the magnitude, so that the most negative 64-bit value is refused
    // rather than overflowing.
    if (value > largestWordsAmount || value < -largestWordsAmount)
        assertionFailure(__FILE__, __LINE__);
    // After the range check, negating cannot overflow.
    qint64 m = value < 0 ? -value : value;

    struct Group {
        qint64 divisor;
        QString word;
    };
    // The last group's divisor 1 and empty word write the units without a group word.
    static const std::array<Group, 4> groups{{{1'000'000'000, QStringLiteral("milliárd")},
                                              {1'000'000, QStringLiteral("millió")},
                                              {1'000, QStringLiteral("ezer")},
                                              {1, QString()}}};

    QString result;
    for (const Group& group : groups) {
        // A group with value 0 is skipped, so there is no "-" for it. For 1000005, millió writes
        // "egymillió" and leaves m = 5, ezer is skipped, and the units add "-öt", giving
        // "Egymillió-öt".
        if (m < group.divisor)
            continue;
        if (!result.isEmpty())
            result += u'-';
        // Always below 1000: m is below the previous divisor, and for milliárd the range check
        // keeps it at 999 or less.
        const auto g = static_cast<int>(m / group.divisor);
        // The units word comes first even for 1 and 2: 100 gives "egyszáz" and 250 gives
        // "kettőszáz" + "ötven".
        if (g >= 100)
            result += unitWords()[g / 100] + QStringLiteral("száz");
        const int r = g % 100;
        if (r % 10 != 0)
            result += tensPrefixes()[r / 10] + unitWords()[r % 10];
        else
            result += wholeTens()[r / 10];
        // Written after a group value of 1 too: 1000 gives "egyezer".
        result += group.word;
        // Drops the group just written, leaving only the lower groups.
        m %= group.divisor;
    }

    // Every word starts with a lower-case letter; an accented one ("öt") is capitalised too.
    result[0] = result[0].toUpper();
    // Prefixed after the capitalisation, so the number word keeps its capital: -5 gives "Mínusz
    // Öt".
    if (value < 0)
        result.prepend(QStringLiteral("Mínusz "));
    return result;
}

// Unlike QString::trimmed(), this also cuts control characters and keeps blanks above code 32,
// such as the no-break space. Text made only of such characters gives an empty string.
QString trimBlanksAndControls(const QString& text) {
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].unicode() <= 32)
        ++begin;
    while (end > begin && text[end - 1].unicode() <= 32)
        --end;
    return text.mid(begin, end - begin);
}

// Relies on the first line being an exact prefix of `words`. If breakLines() returns "Egymillió-"
// as the first line, the rest is the characters after those 10, with leading blanks cut.
SplitWords splitAtFirstLine(const QString& words, const FontSpec& font, Mm width) {
    const QStringList lines = breakLines(words, font, width);
    if (lines.size() <= 1)
        return {words, QString()};
    // The printed lines are the words in order; only blanks at the break are left out.
    const QString& first = lines.front();
    return {first, trimBlanksAndControls(words.mid(first.size()))};
}

// If NumberToWords() throws, neither field is changed.
void writeAmountInWords(qint64 amount, QLineEdit& words, QLineEdit& moreWords, const Element& firstLine) {
    // Words are complete before either field is written: NumberToWords may refuse the amount.
    const SplitWords split = splitAtFirstLine(NumberToWords(amount), firstLine.font, firstLine.box.width);
    words.setText(split.first);
    moreWords.setText(split.rest);
}

} // namespace kartella::printing
