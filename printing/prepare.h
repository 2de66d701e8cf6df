#pragma once
// Laying out a layout's current state as pages of positioned primitives, in millimetres from the
// top-left corner of the sheet. Every line break, auto-size width and band position is decided here,
// once; render() only draws what it is given.

#include "printing/layout.h"
#include "printing/length.h"

#include <QString>
#include <vector>

namespace kartella::printing {

class RecordSource;

struct TextLine {
    QString text;
    Mm left;     // left end of the line's text
    Mm baseline; // baseline of the line
    Mm width;    // advance width of the text
};

// One element as it prints on a page.
struct PlacedElement {
    QString name;
    ElementKind kind = ElementKind::Label;
    BoxMm box; // on the sheet, after auto-size and auto-stretch
    // Text elements: lines in sheet coordinates, before rotation; a rotated element turns its
    // lines by `rotation` degrees counter-clockwise around the centre of `box`.
    std::vector<TextLine> lines;
    FontSpec font;
    Alignment alignment = Alignment::Left;
    bool opaque = false; // box filled white first
    double rotation = 0.0;
    bool ticked = false;                    // check boxes
    ShapeKind shape = ShapeKind::Rectangle; // shapes
    QString image;                          // pictures
};

struct PlacedBand {
    QString name;
    BoxMm box;
    bool opaque = false; // area filled white before its elements
    std::vector<PlacedElement> elements;
};

struct Page {
    Mm width;
    Mm length;
    std::vector<PlacedBand> bands; // in printing order
};

// What became of a value written at run time that did not fit its box (or, for a label that grows
// with its text, its cell) at the layout's font.
enum class Overflow {
    Shrunk, // printed whole in a smaller font
    Cut,    // part of it is not printed: lines below the box, or the end beyond the cell's frame
};

struct TextOverflow {
    QString element;
    Overflow what = Overflow::Cut;
    double pointSize = 0; // the size it printed in
    bool operator==(const TextOverflow&) const = default;
};

struct Report {
    QString window; // the layout window's name
    QString title;  // the layout's title, empty when it gives none
    Mm pageWidth;
    Mm pageLength;
    Orientation orientation = Orientation::Portrait;
    PreviewZoom zoom = PreviewZoom::Percent100;
    std::vector<Page> pages;
    // Every run-time text that was shrunk or cut, in drawing order (once per element and record).
    std::vector<TextOverflow> overflows;
    // The elements whose text was cut, each once, in drawing order.
    QStringList cutElements() const;
};

// Lays out the pages. An unbound layout prints its bands once. A bound layout prints them once per
// record of `records` (in the order given, data-bound labels showing that record's fields), or once
// with empty data-bound labels when there is no record or no source.
//
// On a bound layout every band is a label: a data-bound value wider than its label (less the
// margin it keeps on its left, kept on the right too) prints in a font just small enough.
//
// Bands fill the first column from the top margin down while they fit above the bottom margin, then
// the next column, then a new page; a band that does not fit even in an empty column prints there
// anyway, cut at the page's edge. A sub-detail band without elements prints nothing and takes no
// room, so a one-sheet form whose detail band fills the sheet stays one page. Degenerate set-ups
// stay finite: a band height of 0 or less takes
// the height its elements need, and margins that leave no room for a column give one record per page.
//
// The page set-up's leading empty places divide the first page into places as tall as a record's
// bands (rows as slotGrid gives them) and count them in reading order: place (r - 1) * columns +
// (c - 1) is row r of column c. Every place before that count stays empty; the records fill the
// remaining places of the first page in the usual order, each column from its first remaining
// place down, so no record lands above or to the left of the first one in its row. Later pages
// start at the top. A count the first page cannot hold together with a record is ignored.
Report prepare(const Layout& layout, const RecordSource* records = nullptr);

// How a page of records divides into slots: its columns and how many records one column holds
// between the top and bottom margin (at least one). Margins that leave no room give one slot.
struct SlotGrid {
    int columns = 1;
    int rowsPerColumn = 1;
};
SlotGrid slotGrid(const Layout& layout);

// The lines of a fixed-width text: LF dropped, a new line at each CR, breaks after the last space
// or hyphen that fits, a word wider than `width` broken between characters. Exposed for tests.
QStringList breakLines(const QString& text, const FontSpec& font, Mm width);

} // namespace kartella::printing
