#pragma once
// The common A4 sheets of self-adhesive labels that the label settings windows offer, kept as
// data in label-sheets.json (compiled in as ":/label-sheets/label-sheets.json"; the format is
// documented in label_sheets.cpp). Every sheet is A4 portrait with its labels edge to edge.

#include "printing/length.h"

#include <QMap>
#include <QString>
#include <QStringList>
#include <stdexcept>
#include <vector>

namespace kartella {

// The list of label sheets was refused; the text names the entry and the key.
class LabelSheetsError : public std::runtime_error {
public:
    explicit LabelSheetsError(const QString& text) : std::runtime_error(text.toStdString()) {}
};

struct LabelSheet {
    QString name;   // as the list shows it
    QString source; // where the dimensions come from
    int columns = 1;
    int rows = 1;
    printing::Mm labelWidth;
    printing::Mm labelHeight;
    printing::Mm leftMargin, rightMargin, topMargin, bottomMargin;
};

// Reads a list of label sheets; throws LabelSheetsError, naming the file (`source`), the line and the
// column, for malformed data, a sheet whose labels do not fit on A4 portrait or do not span its
// width, or a name given twice.
std::vector<LabelSheet> parseLabelSheets(const QByteArray& json, const QString& source);

// The keys a label-sheet list allows, by where they stand: "file" (the file's object), "sheet",
// "margins". label-sheets.schema.json, beside the reader, allows the same.
QMap<QString, QStringList> labelSheetKeys();

// The compiled-in list, read once.
const std::vector<LabelSheet>& commonLabelSheets();

} // namespace kartella
