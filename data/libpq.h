#pragma once
// libpq, the PostgreSQL client library, loaded when the program first talks to a server. A program
// on table files never loads it, nor the many libraries it brings (TLS, Kerberos, LDAP), so its
// start stays as quick as a program without a server store.

#include <libpq-fe.h>

namespace kartella::data::pq {

#define KARTELLA_LIBPQ_FUNCTIONS(X)                                                                          \
    X(PQclear)                                                                                               \
    X(PQcmdTuples)                                                                                           \
    X(PQconnectdbParams)                                                                                     \
    X(PQconninfoFree)                                                                                        \
    X(PQconninfoParse)                                                                                       \
    X(PQdb)                                                                                                  \
    X(PQerrorMessage)                                                                                        \
    X(PQexecParams)                                                                                          \
    X(PQfinish)                                                                                              \
    X(PQfreemem)                                                                                             \
    X(PQgetResult)                                                                                           \
    X(PQgetisnull)                                                                                           \
    X(PQgetlength)                                                                                           \
    X(PQgetvalue)                                                                                            \
    X(PQhost)                                                                                                \
    X(PQntuples)                                                                                             \
    X(PQport)                                                                                                \
    X(PQputCopyData)                                                                                         \
    X(PQputCopyEnd)                                                                                          \
    X(PQresultErrorField)                                                                                    \
    X(PQresultErrorMessage)                                                                                  \
    X(PQresultStatus)                                                                                        \
    X(PQsetClientEncoding)                                                                                   \
    X(PQsetNoticeProcessor)                                                                                  \
    X(PQstatus)                                                                                              \
    X(PQtransactionStatus)

// The functions of the loaded library, under their own names.
struct Library {
#define KARTELLA_LIBPQ_POINTER(name) decltype(&::name) name = nullptr;
    KARTELLA_LIBPQ_FUNCTIONS(KARTELLA_LIBPQ_POINTER)
#undef KARTELLA_LIBPQ_POINTER
};

// The library, loaded on the first call; throws DatabaseError, in Hungarian, where it cannot be
// loaded (the next call tries again).
const Library& lib();

} // namespace kartella::data::pq
