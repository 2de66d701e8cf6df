#pragma once
// Key/value settings kept in the Config table (fields A: key, B: value; index "A").

#include <QString>
#include <functional>
#include <optional>

namespace kartella::data {

class Table;

class ConfigStore {
public:
    // `reportFailedSearch` is called each time a key search fails with a database error, so the
    // caller can tell the user; the table layer itself shows nothing.
    explicit ConfigStore(Table& config, std::function<void()> reportFailedSearch = {})
        : m_config(config), m_reportFailedSearch(std::move(reportFailedSearch)) {}

    // The key's value, or nothing when the key is missing or its search failed.
    std::optional<QString> read(const QString& key);
    // Overwrites the key's record (left as it is when it holds the value already), or adds one when
    // the key is missing or its search failed.
    void write(const QString& key, const QString& value);

private:
    bool findKey(const QString& key);
    Table& m_config;
    std::function<void()> m_reportFailedSearch;
};

} // namespace kartella::data
