#pragma once
// The forwarding order: the entries laid over the picture of the blank form's first page; the
// postal code and the settlement of the previous and of the new address complete each other from
// the postal-code table; printing draws the whole form on blank A4 through the layout TForm49.

#include "forms/forwarding-order/TForm48_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm48 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm48(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox3Exit(); // the previous postal code was left: its settlement
    void ComboBox4Exit(); // the previous settlement was left: its postal code
    void ComboBox6Exit(); // the new postal code was left: its settlement
    void ComboBox7Exit(); // the new settlement was left: its postal code
    // Writes the period dates of the chosen options and the place-and-date line, then copies the
    // entries and shows the preview.
    void BitBtn1Click() override;

protected:
    // The described controls by name and class (generated from TForm48.window.json).
    const described::TForm48 ui{controls()};
};

} // namespace kartella
