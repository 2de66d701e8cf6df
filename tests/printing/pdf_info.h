#pragma once
// A PDF file read back with poppler: its page count and the first page's size (pdfinfo), and its
// words with their boxes (pdftotext -bbox).

#include "printing/length.h"

#include <QList>
#include <QProcess>
#include <QRegularExpression>
#include <QSizeF>
#include <QString>

namespace kartella::testing {

struct PdfInfo {
    int pages = -1; // -1 when pdfinfo could not read the file
    QSizeF sizeMm;  // the first page, width x height in millimetres
    QString output; // what pdfinfo said, for failure messages
};

inline PdfInfo pdfInfo(const QString& path) {
    PdfInfo info;
    QProcess process;
    process.start(QStringLiteral("pdfinfo"), {path});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return info;
    info.output = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression pages(QStringLiteral(R"(Pages:\s+(\d+)\n)"));
    static const QRegularExpression size(QStringLiteral(R"(Page size:\s+([\d.]+) x ([\d.]+) pts)"));
    const auto p = pages.match(info.output);
    const auto s = size.match(info.output);
    if (!p.hasMatch() || !s.hasMatch())
        return info;
    info.pages = p.captured(1).toInt();
    info.sizeMm = QSizeF(printing::Mm::fromPoints(s.captured(1).toDouble()).value(),
                         printing::Mm::fromPoints(s.captured(2).toDouble()).value());
    return info;
}

// A word and its box in points from its page's top-left corner.
struct PdfWord {
    double xMin, yMin, xMax, yMax;
    QString text;
    int page = 0; // 0-based
};

// Every word of every page, in pdftotext's order; none when it could not read the file.
inline QList<PdfWord> pdfWords(const QString& pdf) {
    QProcess process;
    process.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    const QString html = QString::fromUtf8(process.readAllStandardOutput());
    static const QRegularExpression word(QStringLiteral(
        R"re(<page |<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    QList<PdfWord> words;
    int page = -1;
    for (auto it = word.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (m.captured(0) == QLatin1String("<page ")) {
            ++page;
            continue;
        }
        words.append({m.captured(1).toDouble(), m.captured(2).toDouble(), m.captured(3).toDouble(),
                      m.captured(4).toDouble(), m.captured(5), std::max(page, 0)});
    }
    return words;
}

} // namespace kartella::testing
