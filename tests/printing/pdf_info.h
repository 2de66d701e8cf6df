#pragma once
// A PDF file read back with poppler's pdfinfo: its page count and the first page's size.

#include "printing/length.h"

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

} // namespace kartella::testing
