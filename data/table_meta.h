#pragma once
// The bookkeeping table inside every table file (key TEXT PRIMARY KEY, value TEXT): the table's
// name, its password's salt and hash, and the count of rewrites.

#include <QString>

namespace kartella::data {

inline const QString metaTable = QStringLiteral("kartella_meta");

// How often records of the file were changed or deleted. Every copy of the program adds one in
// the transaction of each update or delete, never for an insert: a reader that sees the file
// changed (PRAGMA data_version) while this count stayed knows that records were only added, and
// reads just those.
inline const QString rewritesKey = QStringLiteral("rewrites");

} // namespace kartella::data
