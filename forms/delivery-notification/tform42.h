#pragma once
// The delivery notification's entry window: the addressee concerned and the reasons, the reporting
// person, the dates and the validity; printing copies them into the layout TForm43, which draws the
// whole form on blank A4 and crosses the reasons and validities ticked here.

#include "forms/delivery-notification/TForm42_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm42 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm42(const WindowContext& context, QWidget* parent = nullptr);

    // Writes the place-and-date line of birth, copies the other entries and previews.
    void BitBtn1Click() override;

protected:
    // The described controls by name and class (generated from TForm42.window.json).
    const described::TForm42 ui{controls()};
};

} // namespace kartella
