#pragma once
// The company-head notification's entry window: the organisation and its head, whether the head
// may take delivery of the organisation's items, its registration, seat and postal address, the
// dates of the right of representation and the place and date of the report; printing copies them
// into the layout TForm45, which draws the whole form on blank A4.

#include "forms/company-head-notification/TForm44_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm44 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm44(const WindowContext& context, QWidget* parent = nullptr);

    // Writes the place-and-date line of the report, copies the other entries and previews.
    void BitBtn1Click() override;

protected:
    // The described controls by name and class (generated from TForm44.window.json).
    const described::TForm44 ui{controls()};
};

} // namespace kartella
