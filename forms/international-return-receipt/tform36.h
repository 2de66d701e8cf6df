#pragma once
// The international return receipt's entry window: the blank bilingual card's picture with the
// destination address, the item's nature and services, the delivery boxes, the date and the return
// address laid over its boxes; printing copies them into the layout TForm37.

#include "forms/international-return-receipt/Tform36_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class Tform36 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit Tform36(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox1Exit(); // the destination picker was left
    void ComboBox3Exit(); // the return-address picker (ComboBox2) was left

protected:
    // The described controls by name and class (generated from Tform36.window.json).
    const described::Tform36 ui{controls()};
};

} // namespace kartella
