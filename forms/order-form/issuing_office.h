#pragma once
// The office the order form is sent to, printed in the form's header: its address, telephone,
// fax and e-mail, set once by the clerk in a small settings window and kept in the program
// directory's configuration store, so that every copy sharing the directory prints the same
// header. Nothing is set at first, and an empty value prints nothing.

#include "ui/form_window.h"

#include <QString>

class QLineEdit;

namespace kartella::data {
class Table;
}

namespace kartella {

struct IssuingOffice {
    QString address;
    QString phone;
    QString fax;
    QString email;
    bool operator==(const IssuingOffice&) const = default;
};

// The office as kept in the Config table; re-read from the file, so that a change made by another
// copy of the program shows. A value that is missing, or whose search failed (the clerk is told,
// "Hiba történt !!!" captioned "Config állomány:"), is empty.
IssuingOffice readIssuingOffice(data::Table& config);
// Keeps the four values, each without surrounding blanks.
void storeIssuingOffice(data::Table& config, const IssuingOffice& office);

// The three header lines of the order form. The address as kept; "Telefon: <phone>, Fax: <fax>",
// with only the part whose value is set; "E-mail: <email>". A line whose values are all empty is
// empty, so that no caption stands alone on the form.
struct IssuingOfficeHeader {
    QString address;
    QString phoneAndFax;
    QString email;
};
IssuingOfficeHeader headerLines(const IssuingOffice& office);

// The settings window, "Címzett adatai:": the four values read from the store when it is shown;
// "Mentés" keeps them and closes, "Mégse" closes and keeps nothing.
class IssuingOfficeWindow : public FormWindow {
    Q_OBJECT
public:
    static constexpr const char* kObjectName = "IssuingOfficeWindow";

    explicit IssuingOfficeWindow(data::Table& config, QWidget* parent = nullptr);

    void FormShow() override;
    void saveClick();
    void cancelClick();

private:
    data::Table& m_config;
    QLineEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_fax = nullptr;
    QLineEdit* m_email = nullptr;
};

} // namespace kartella
