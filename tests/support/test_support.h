#pragma once
// Helpers shared by the tests: a temporary program directory with fresh tables, as files or, when
// the test run gives a database server, on that server.

#include "data/table_defs.h"

#include <QString>
#include <QTemporaryDir>

namespace kartella::testing {

// The database server the tests run against: a libpq connection string in KARTELLA_TEST_SERVER
// (set by tests/data/run-with-server.sh), or "" for the table files.
QString testServer();
inline bool onTestServer() {
    return !testServer().isEmpty();
}

// A temporary directory holding the five (empty) tables with the program's passwords: table files,
// or, on the test server, tables in a schema of the directory's own, named by the directory's
// server setting (so that every connection and every other process working in the directory uses
// them).
class ProgramDirectory {
public:
    ProgramDirectory();
    QString path() const { return m_dir.path(); }
    QString filePath(const QString& name) const { return m_dir.filePath(name); }
    // The directory's server setting, "" for table files.
    QString serverSetting() const { return m_serverSetting; }

private:
    QTemporaryDir m_dir;
    QString m_serverSetting;
};

} // namespace kartella::testing
