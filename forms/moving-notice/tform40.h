#pragma once
// The moving notice's entry window: the reporting person, the place outside the built-up area and
// how it is reached, the co-movers and the place and date of signing; printing copies them into
// the layout TForm41, which draws the whole form on blank A4.

#include "forms/moving-notice/TForm40_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm40 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm40(const WindowContext& context, QWidget* parent = nullptr);

    // Writes the composed texts (the two place-and-date lines, the three lines of how the place is
    // reached), copies the other entries and previews.
    void BitBtn1Click() override;

protected:
    // The described controls by name and class (generated from TForm40.window.json).
    const described::TForm40 ui{controls()};
};

} // namespace kartella
