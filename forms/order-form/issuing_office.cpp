#include "forms/order-form/issuing_office.h"

#include "data/config_store.h"
#include "data/table.h"
#include "data/table_defs.h"
#include "ui/dialogs.h"
#include "ui/guard.h"

#include <QLineEdit>
#include <QPushButton>

namespace kartella {

namespace {

const QString addressKey = QStringLiteral("CIMZETT|CIM");
const QString phoneKey = QStringLiteral("CIMZETT|TELEFON");
const QString faxKey = QStringLiteral("CIMZETT|FAX");
const QString emailKey = QStringLiteral("CIMZETT|EMAIL");

data::ConfigStore storeOver(data::Table& config) {
    return data::ConfigStore(config, [] {
        dialogs().notice(QStringLiteral("Hiba történt !!!"), QStringLiteral("Config állomány:"));
    });
}

void refresh(data::Table& config) {
    // A table that cannot be re-read now fails its key search next, which the store reports.
    try {
        config.refresh();
    } catch (const data::DatabaseError&) {
    }
}

} // namespace

IssuingOffice readIssuingOffice(data::Table& config) {
    refresh(config);
    data::ConfigStore store = storeOver(config);
    const auto value = [&store](const QString& key) { return store.read(key).value_or(QString()).trimmed(); };
    return {value(addressKey), value(phoneKey), value(faxKey), value(emailKey)};
}

void storeIssuingOffice(data::Table& config, const IssuingOffice& office) {
    // Found again as stored now, so that a key another copy added is overwritten, not doubled.
    refresh(config);
    data::ConfigStore store = storeOver(config);
    store.write(addressKey, office.address.trimmed());
    store.write(phoneKey, office.phone.trimmed());
    store.write(faxKey, office.fax.trimmed());
    store.write(emailKey, office.email.trimmed());
}

IssuingOfficeHeader headerLines(const IssuingOffice& office) {
    QStringList numbers;
    if (!office.phone.trimmed().isEmpty())
        numbers << QStringLiteral("Telefon: ") + office.phone.trimmed();
    if (!office.fax.trimmed().isEmpty())
        numbers << QStringLiteral("Fax: ") + office.fax.trimmed();
    const QString email = office.email.trimmed();
    return {office.address.trimmed(), numbers.join(QStringLiteral(", ")),
            email.isEmpty() ? QString() : QStringLiteral("E-mail: ") + email};
}

IssuingOfficeWindow::IssuingOfficeWindow(data::Table& config, QWidget* parent)
    : FormWindow(kObjectName, QStringLiteral("Címzett adatai:"), QSize(440, 170), Border::SystemMenuOnly,
                 parent),
      m_config(config) {
    // As long as the Config table's value field holds.
    const int room = data::configTable().field(QStringLiteral("B"))->size;
    build::label(this, "addressCaption", QStringLiteral("Cím:"), QPoint(12, 16));
    m_address = build::edit(this, "addressEdit", QRect(80, 12, 348, 23), room);
    build::label(this, "phoneCaption", QStringLiteral("Telefon:"), QPoint(12, 46));
    m_phone = build::edit(this, "phoneEdit", QRect(80, 42, 348, 23), room);
    build::label(this, "faxCaption", QStringLiteral("Fax:"), QPoint(12, 76));
    m_fax = build::edit(this, "faxEdit", QRect(80, 72, 348, 23), room);
    build::label(this, "emailCaption", QStringLiteral("E-mail:"), QPoint(12, 106));
    m_email = build::edit(this, "emailEdit", QRect(80, 102, 348, 23), room);

    auto* saveButton = build::button(this, "saveButton", QStringLiteral("Mentés"), QRect(262, 136, 80, 25));
    auto* cancelButton =
        build::button(this, "cancelButton", QStringLiteral("Mégse"), QRect(348, 136, 80, 25));
    connectGuarded(saveButton, &QPushButton::clicked, this, &IssuingOfficeWindow::saveClick);
    connectGuarded(cancelButton, &QPushButton::clicked, this, &IssuingOfficeWindow::cancelClick);
    build::tabOrder({m_address, m_phone, m_fax, m_email, saveButton, cancelButton});
}

void IssuingOfficeWindow::FormShow() {
    guarded([this] {
        const IssuingOffice office = readIssuingOffice(m_config);
        m_address->setText(office.address);
        m_phone->setText(office.phone);
        m_fax->setText(office.fax);
        m_email->setText(office.email);
        m_address->setFocus();
    });
}

void IssuingOfficeWindow::saveClick() {
    storeIssuingOffice(m_config, {m_address->text(), m_phone->text(), m_fax->text(), m_email->text()});
    accept();
}

void IssuingOfficeWindow::cancelClick() {
    reject();
}

} // namespace kartella
