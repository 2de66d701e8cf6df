#pragma once
// Fitting a label sheet's printed lines into its labels: the layout is designed for 32 mm rows,
// and the common sheets have rows down to 25.4 mm.

namespace kartella::printing {
class Layout;
}

namespace kartella {

// Places the text lines of `sheet`'s label band for the row height it now has, from the
// positions and font sizes of `design` (the same layout with its design values); see
// label_lines.cpp for the rule.
void fitLabelLines(printing::Layout& sheet, const printing::Layout& design);

} // namespace kartella
