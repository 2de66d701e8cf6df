#include "data/libpq.h"

#include "data/database_error.h"

#include <QLibrary>

namespace kartella::data::pq {

namespace {

Library load() {
    QLibrary library(QStringLiteral("pq"), 5);
    if (!library.load())
        throw DatabaseError(
            QStringLiteral("Az adatbázis-kiszolgáló ügyfélkönyvtára (libpq) nem tölthető be ! Telepítse a "
                           "libpq5 csomagot ! [%1]")
                .arg(library.errorString()));
    Library loaded;
#define KARTELLA_LIBPQ_RESOLVE(name)                                                                         \
    loaded.name = reinterpret_cast<decltype(loaded.name)>(library.resolve(#name));                           \
    if (!loaded.name)                                                                                        \
        throw DatabaseError(                                                                                 \
            QStringLiteral("Az adatbázis-kiszolgáló ügyfélkönyvtára (libpq) túl régi: "             \
                           "hiányzik belőle a(z) %1 ! Telepítse a libpq5 újabb változatát !")                \
                .arg(QLatin1String(#name)));
    KARTELLA_LIBPQ_FUNCTIONS(KARTELLA_LIBPQ_RESOLVE)
#undef KARTELLA_LIBPQ_RESOLVE
    return loaded; // the library stays loaded for the rest of the run
}

} // namespace

const Library& lib() {
    static const Library library = load();
    return library;
}

} // namespace kartella::data::pq
