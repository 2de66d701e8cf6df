#pragma once
// The posting receipt's entry window: the blank card's picture with the sender's, the addressee's
// and the item's entries laid over its boxes; printing copies them into the layout TForm22.

#include "forms/posting-receipt/TForm21_controls.h"
#include "printing/windows/entry_window.h"

namespace kartella {

class TForm21 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm21(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox1Exit(); // the sender picker was left
    void ComboBox3Exit(); // the addressee picker (ComboBox2) was left

protected:
    // The described controls by name and class (generated from TForm21.window.json).
    const described::TForm21 ui{controls()};
};

} // namespace kartella
