#pragma once
// The print alignment shifts kept in the program directory's configuration store, one key per
// layout and printer, so that every copy of the program sharing the directory prints alike.

#include "printing/alignment.h"

#include <optional>

namespace kartella::data {
class ConfigStore;
class Table;
} // namespace kartella::data

namespace kartella {

class StoredAlignments : public printing::AlignmentStore {
public:
    // `store` works over the `config` table.
    StoredAlignments(data::Table& config, data::ConfigStore& store) : m_config(config), m_store(store) {}

    // Re-read from the table on every call: another copy may have changed it meanwhile.
    printing::Shift shift(const QString& layoutWindow, const QString& printerName) override;
    void setShift(const QString& layoutWindow, const QString& printerName,
                  const printing::Shift& shift) override;

    // "IGAZITAS|TForm22|<printer name>". A key longer than the key field holds is cut, and the
    // end of the cut key is a hash of the whole one, so that two long printer names sharing
    // their beginning keep keys of their own.
    static QString key(const QString& layoutWindow, const QString& printerName);
    // "1.5;-0.8": millimetres with one decimal and a point, horizontal first, in any locale.
    static QString valueText(const printing::Shift& shift);
    // Nothing for a value that is not of that form or out of range.
    static std::optional<printing::Shift> parseValue(const QString& text);

private:
    void refresh();
    data::Table& m_config;
    data::ConfigStore& m_store;
};

} // namespace kartella
