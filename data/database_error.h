#pragma once

#include "common/user_error.h"

namespace kartella::data {

// The one kind of error the table layer raises; its text is meant for the user.
class DatabaseError : public UserError {
public:
    using UserError::UserError;
};

// A record held in edit state by another copy of the program: the one failure the record-lock
// prompt ("... másik felhasználó zárolta ! Megpróbáljuk újra ?") is about.
class RecordLockedError : public DatabaseError {
public:
    using DatabaseError::DatabaseError;
};

// The user's text for a failure of a store: what happened, with the table and what was being
// done, then what to do (empty where there is nothing the user can do but report it), each a
// Hungarian sentence ending " !", then the store's own text in brackets for the technician.
inline QString storeErrorText(const QString& happened, const QString& advice, const QString& table,
                              const QString& what, const QString& detail) {
    QString text = QStringLiteral("%1 (%2 tábla, %3) !").arg(happened, table, what);
    text[0] = text[0].toUpper();
    if (!advice.isEmpty())
        text += QStringLiteral(" %1 !").arg(advice);
    if (!detail.isEmpty())
        text += QStringLiteral(" [%1]").arg(detail);
    return text;
}

using kartella::SilentAbort;

} // namespace kartella::data
