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

using kartella::SilentAbort;

} // namespace kartella::data
