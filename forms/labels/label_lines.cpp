// How a label's lines fit a row lower than the design's.
//
// A row at least as high as the design's (or of 0 mm and less, which takes what its lines need)
// prints the design's lines unchanged. A lower row keeps their order and proportions:
//   - every line's top moves up in proportion to the row height (top x row / design row), so the
//     space above the first line and between the lines shrink alike;
//   - the font and the line's box keep their design size while they still fit: each line ends
//     before the next one starts and the last one ends inside the row;
//   - otherwise every line's font and box shrink by one factor, the largest that makes them fit.
// On the 25.4 mm sheets this moves the lines up at 10 pt; only rows below about 24 mm shrink the
// font. The left edges stay: every common sheet's label is wider than the lines' indent. Across,
// a value wider than its label shrinks on that label alone, as the page layout does for every
// label sheet (printing/prepare.h).

#include "forms/labels/label_lines.h"

#include "printing/layout.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kartella {

using printing::BoxMm;
using printing::Element;
using printing::Mm;

void fitLabelLines(printing::Layout& sheet, const printing::Layout& design) {
    for (size_t b = 0; b < design.bands().size() && b < sheet.bands().size(); ++b) {
        const Mm designRow = design.bands()[b].height;
        const Mm row = sheet.bands()[b].height;
        std::vector<const Element*> lines;
        for (const Element& e : design.bands()[b].elements)
            if (e.isText())
                lines.push_back(&e);
        std::sort(lines.begin(), lines.end(),
                  [](const Element* a, const Element* z) { return a->box.top < z->box.top; });

        const bool lower = row > Mm(0) && row < designRow;
        const double scale = lower ? row.value() / designRow.value() : 1.0;
        // The largest font factor up to 1 with which every line ends where the next begins.
        double font = 1.0;
        for (size_t i = 0; lower && i < lines.size(); ++i) {
            const Mm end = i + 1 < lines.size() ? lines[i + 1]->box.top * scale : row;
            const Mm room = end - lines[i]->box.top * scale;
            if (lines[i]->box.height > Mm(0))
                font = std::min(font, room.value() / lines[i]->box.height.value());
        }
        font = std::max(font, 0.01); // a row of a few tenths of a millimetre still prints something

        for (const Element* e : lines) {
            const BoxMm box = e->box;
            sheet.setElementBox(e->name, {box.left, box.top * scale, box.width, box.height * font});
            // Fonts are measured in tenths of a point: rounded down, the line stays inside.
            sheet.setFontSize(e->name, std::max(0.1, std::floor(e->font.pointSize * font * 10.0) / 10.0));
        }
    }
}

} // namespace kartella
