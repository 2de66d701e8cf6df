#pragma once
// The domestic return receipt's entry window: the blank card's picture with the item's, the
// addressee's and the return address's entries laid over its boxes; printing copies them into
// the layout TForm24.

#include "forms/return-receipt/TForm23_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm23 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm23(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox1Exit(); // the addressee picker was left
    void ComboBox3Exit(); // the return-address picker (ComboBox2) was left

protected:
    // The described controls by name and class (generated from TForm23.window.json).
    const described::TForm23 ui{controls()};
};

} // namespace kartella
