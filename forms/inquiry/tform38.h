#pragma once
// The inquiry's entry window: the bilingual form imitated by labels and separator lines on a
// scrolling panel; printing draws the whole form on blank A4 through the layout TForm39.

#include "forms/inquiry/TForm38_controls.h"
#include "printing/windows/entry_window.h"

#include <QStringList>

namespace kartella {

class TForm38 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm38(const WindowContext& context, QWidget* parent = nullptr);

    void ComboBox1Exit(); // the sender picker was left
    void ComboBox2Exit(); // the addressee picker was left
    // Copies the controls, composes the joined texts, then prepares and previews the form.
    void BitBtn1Click() override;

    // The Hungarian post offices offered by ComboBox5, in Hungarian alphabetical order: read from
    // the compiled-in list and sorted at the first call, the same list afterwards.
    static const QStringList& postOffices();

protected:
    // The described controls by name and class (generated from TForm38.window.json).
    const described::TForm38 ui{controls()};
};

} // namespace kartella
