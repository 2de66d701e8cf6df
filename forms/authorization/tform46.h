#pragma once
// The authorization's entry window: one or two authorizers and one or two authorized persons or
// organisations, the item or period the mandate covers and the kinds of item it extends to;
// printing copies them into the layout TForm47, which draws the whole form on blank A4.

#include "forms/authorization/TForm46_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm46 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm46(const WindowContext& context, QWidget* parent = nullptr);

    // Writes the four places and dates of birth, the four organisation names and the end of the
    // fixed period (only when that option is ticked), copies the other entries and previews.
    void BitBtn1Click() override;

protected:
    // The described controls by name and class (generated from TForm46.window.json).
    const described::TForm46 ui{controls()};
};

} // namespace kartella
