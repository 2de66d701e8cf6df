#pragma once
// The envelope window: the sender's and the addressee's name and address printed straight onto
// an envelope of one of seven sizes, each size with a layout of its own; after the preview the
// window offers to keep a sender or an addressee that the address book does not hold yet. With
// "Kijelölt partnereknek" ticked, one print addresses an envelope to every marked partner instead.

#include "forms/envelope/TForm2_controls.h"
#include "printing/windows/entry_window.h"

#include <QList>
#include <QString>

namespace kartella {

class TForm2 : public printing::EntryWindow {
    Q_OBJECT
public:
    explicit TForm2(const WindowContext& context, QWidget* parent = nullptr);

    void BitBtn1Click() override;
    void ComboBox2Exit();
    void ComboBox3Exit();
    void Edit2Exit();
    void Edit4Exit();
    void Edit6Exit();
    void Edit8Exit();

private:
    // One entry of the size list: its exact text, the layout it prints through and that
    // layout's page, landscape.
    struct EnvelopeSize {
        QString entry;
        QString layout;
        double width;  // mm
        double length; // mm
    };

    void storeParties();
    // One envelope to every partner marked for the partner label sheet; the marks go once the
    // envelopes were printed or saved.
    void printForMarkedPartners(printing::LayoutWindow& layout);
    void showAddresseeEnabled(bool enabled);

    QList<EnvelopeSize> m_sizes;

protected:
    // The described controls by name and class (generated from TForm2.window.json).
    const described::TForm2 ui{controls()};
};

} // namespace kartella
