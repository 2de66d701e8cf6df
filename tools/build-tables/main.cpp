// Builds the table files of a new program directory from maintained reference packages, loads
// them into an office's database server, and moves an office's tables between the two:
//   kartella-build-tables OUTDIR POSTAL_PACKAGE_DIR ISO_3166_JSON ISO_3166_HU_MO
//   kartella-build-tables --server SETTING POSTAL_PACKAGE_DIR ISO_3166_JSON ISO_3166_HU_MO
//   kartella-build-tables --copy-to-server DIR SETTING [--force]
//   kartella-build-tables --copy-from-server SETTING DIR [--force]
// Irsz and Orsz are always written anew (an update may replace them); Partner, Felado and
// Config hold the user's data: they are created where they do not exist yet and otherwise
// brought to the current field sizes with every record kept (on the server they are left as
// they are). SETTING is a libpq connection string or service name, as in kartella-server.conf.
// A copy goes in one transaction, checks the counts, and refuses to overwrite a table that
// holds records unless --force is given.
#include "data/file_store.h"
#include "data/server.h"
#include "data/table.h"
#include "data/table_upgrade.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtEndian>

#include <cstdio>
#include <set>
#include <stdexcept>

using namespace kartella::data;

namespace {

QJsonArray readJsonArray(const QString& path, const QString& member = {}) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        throw std::runtime_error(path.toStdString() + ": " + error.errorString().toStdString());
    return member.isEmpty() ? document.array() : document.object().value(member).toArray();
}

// Postal codes with their settlements: every pair of the national list plus every distinct
// code of the large cities' street lists under the city's name, sorted by code, then name.
QList<QStringList> postalCodes(const QDir& package) {
    std::set<std::pair<QString, QString>> pairs;
    for (const QJsonValue& entry : readJsonArray(package.filePath("postal-codes.json"))) {
        const QJsonObject o = entry.toObject();
        pairs.emplace(QString::number(o.value("zip").toInt()), o.value("city").toString());
    }
    const QList<std::pair<QString, QString>> cities{
        {"budapest.json", "Budapest"}, {"debrecen.json", "Debrecen"}, {"gyor.json", "Győr"},
        {"miskolc.json", "Miskolc"},   {"pecs.json", "Pécs"},         {"szeged.json", "Szeged"}};
    for (const auto& [file, city] : cities)
        for (const QJsonValue& entry : readJsonArray(package.filePath(file)))
            pairs.emplace(QString::number(entry.toObject().value("zip").toInt()), city);
    QList<QStringList> records;
    for (const auto& [code, settlement] : pairs)
        records.append({code, settlement, QString()}); // IRSZ, TELEP, TELK (no source for it)
    return records;
}

// The translations of a gettext catalogue (.mo), msgid -> msgstr.
QHash<QString, QString> readCatalogue(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot read " + path.toStdString());
    const QByteArray data = file.readAll();
    auto word = [&data](qsizetype at, bool little) -> quint32 {
        if (at < 0 || at + 4 > data.size())
            throw std::runtime_error("truncated catalogue");
        const auto* p = reinterpret_cast<const uchar*>(data.constData() + at);
        return little ? qFromLittleEndian<quint32>(p) : qFromBigEndian<quint32>(p);
    };
    const bool little = word(0, true) == 0x950412de;
    if (!little && word(0, false) != 0x950412de)
        throw std::runtime_error(path.toStdString() + " is not a gettext catalogue");
    const quint32 count = word(8, little), originals = word(12, little), translations = word(16, little);
    auto string = [&](quint32 table, quint32 i) {
        const quint32 length = word(table + 8 * i, little), offset = word(table + 8 * i + 4, little);
        if (qsizetype(offset) + length > data.size())
            throw std::runtime_error("truncated catalogue");
        return QString::fromUtf8(data.constData() + offset, length);
    };
    QHash<QString, QString> result;
    for (quint32 i = 0; i < count; ++i)
        result.insert(string(originals, i), string(translations, i));
    return result;
}

// Countries by their Hungarian names: JEL the two-letter code, MEGNEV the name, KOD the numeric code.
QList<QStringList> countries(const QString& isoJson, const QString& huCatalogue) {
    const QHash<QString, QString> hungarian = readCatalogue(huCatalogue);
    QList<QStringList> records;
    for (const QJsonValue& entry : readJsonArray(isoJson, "3166-1")) {
        const QJsonObject o = entry.toObject();
        const QString name = o.value("name").toString();
        const QString translated = hungarian.value(name);
        records.append({o.value("alpha_2").toString(), translated.isEmpty() ? name : translated,
                        o.value("numeric").toString()});
    }
    return records;
}

long long countOf(Store& store, const TableDef& table) {
    Statement query(store, QStringLiteral("SELECT count(*) FROM \"%1\"").arg(table.name));
    return query.step() ? query.integer(0) : 0;
}

void refuseUnlessForced(long long count, const TableDef& table, const QString& where, bool force) {
    if (count > 0 && !force)
        throw std::runtime_error(QStringLiteral("%1 already holds %2 records in %3; nothing copied (--force "
                                                "overwrites it)")
                                     .arg(table.name)
                                     .arg(count)
                                     .arg(where)
                                     .toStdString());
}

// The reference tables into the server, replacing them in one transaction; the office's own
// tables are made empty where missing and otherwise not touched.
void loadServer(const QString& setting, const QList<QStringList>& postal,
                const QList<QStringList>& countries) {
    auto server = std::make_shared<Server>(setting);
    server->connect();
    server->exec("BEGIN", QStringLiteral("Irsz"));
    try {
        writeServerTable(*server, irszTable(), irszTable().password, postal);
        writeServerTable(*server, orszTable(), orszTable().password, countries);
        for (const TableDef* table : {&partnerTable(), &feladoTable(), &configTable()}) {
            pg::Result found = server->run("SELECT to_regclass($1)", {'"' + table->name.toUtf8() + '"'},
                                           table->name, QStringLiteral("parancs"));
            if (kartella::data::pq::lib().PQgetisnull(found, 0, 0))
                writeServerTable(*server, *table, table->password);
        }
        server->exec("COMMIT", QStringLiteral("Irsz"));
    } catch (...) {
        server->execQuietly("ROLLBACK");
        throw;
    }
    std::printf("Irsz: %lld, Orsz: %lld records loaded\n", (long long)postal.size(),
                (long long)countries.size());
}

// A program directory's five tables into an empty server database, in one transaction.
void copyToServer(const QString& directory, const QString& setting, bool force) {
    auto server = std::make_shared<Server>(setting);
    server->connect();
    QList<QList<QStringList>> all;
    for (const TableDef* table : allTables()) {
        auto file =
            openFileStore(QDir(directory).filePath(table->name + ".db"), *table, table->password, 5000);
        all.append(allRecords(*file, *table, true));
        file->close();
        pg::Result found =
            server->run("SELECT to_regclass($1) IS NOT NULL", {'"' + table->name.toUtf8() + '"'}, table->name,
                        QStringLiteral("parancs"));
        if (found.value(0, 0)[0] == 't') {
            auto existing = openServerStore(server, *table, table->password);
            refuseUnlessForced(countOf(*existing, *table), *table, server->name(), force);
        }
    }
    server->exec("BEGIN", QStringLiteral("Partner"));
    try {
        for (int i = 0; i < allTables().size(); ++i) {
            const TableDef& table = *allTables()[i];
            writeServerTable(*server, table, table.password, all[i], true);
            pg::Result count = server->run("SELECT count(*) FROM \"" + table.name.toUtf8() + '"', {},
                                           table.name, QStringLiteral("ellenőrzés"));
            if (std::atoll(count.value(0, 0)) != all[i].size())
                throw std::runtime_error(table.name.toStdString() +
                                         ": the copy's count differs; nothing copied");
        }
        server->exec("COMMIT", QStringLiteral("Partner"));
    } catch (...) {
        server->execQuietly("ROLLBACK");
        throw;
    }
    for (int i = 0; i < allTables().size(); ++i)
        std::printf("%s: %lld records copied\n", qPrintable(allTables()[i]->name), (long long)all[i].size());
}

// The server's five tables into a program directory: written beside the files first and put in
// their place only when every table was read and written whole.
void copyFromServer(const QString& setting, const QString& directory, bool force) {
    auto server = std::make_shared<Server>(setting);
    server->connect();
    const QDir dir(directory);
    QDir().mkpath(directory);
    QList<QList<QStringList>> all;
    server->exec("BEGIN ISOLATION LEVEL REPEATABLE READ READ ONLY", QStringLiteral("Partner"));
    for (const TableDef* table : allTables()) {
        auto store = openServerStore(server, *table, table->password);
        // A new file numbers its records itself, in the same order.
        all.append(allRecords(*store, *table, false));
        const QString path = dir.filePath(table->name + ".db");
        if (QFile::exists(path)) {
            auto file = openFileStore(path, *table, table->password, 5000);
            refuseUnlessForced(countOf(*file, *table), *table, QDir::toNativeSeparators(path), force);
            file->close();
        }
    }
    server->exec("COMMIT", QStringLiteral("Partner"));
    for (int i = 0; i < allTables().size(); ++i) {
        const TableDef& table = *allTables()[i];
        const QString fresh = dir.filePath(table.name + ".db.new");
        createTableFile(fresh, table, table.password, all[i]);
        auto file = openFileStore(fresh, table, table.password, 5000);
        if (countOf(*file, table) != all[i].size())
            throw std::runtime_error(table.name.toStdString() + ": the copy's count differs");
        file->close();
    }
    for (int i = 0; i < allTables().size(); ++i) {
        const QString path = dir.filePath(allTables()[i]->name + ".db");
        QFile::remove(path);
        if (!QFile::rename(path + ".new", path))
            throw std::runtime_error("cannot put " + path.toStdString() + " in place");
        std::printf("%s: %lld records copied\n", qPrintable(allTables()[i]->name), (long long)all[i].size());
    }
}

int run(const QStringList& args) {
    const bool force = args.contains("--force");
    if (args.value(1) == "--server" && args.size() == 6) {
        loadServer(args[2], postalCodes(QDir(args[3])), countries(args[4], args[5]));
        return 0;
    }
    if (args.value(1) == "--copy-to-server" && args.size() >= 4) {
        copyToServer(args[2], args[3], force);
        return 0;
    }
    if (args.value(1) == "--copy-from-server" && args.size() >= 4) {
        copyFromServer(args[2], args[3], force);
        return 0;
    }
    if (args.size() != 5) {
        std::fprintf(
            stderr,
            "usage: kartella-build-tables OUTDIR POSTAL_PACKAGE_DIR ISO_3166_JSON ISO_3166_HU_MO\n"
            "       kartella-build-tables --server SETTING POSTAL_PACKAGE_DIR ISO_3166_JSON ISO_3166_HU_MO\n"
            "       kartella-build-tables --copy-to-server DIR SETTING [--force]\n"
            "       kartella-build-tables --copy-from-server SETTING DIR [--force]\n");
        return 2;
    }
    const QDir out(args[1]);
    QDir().mkpath(out.path());
    createTableFile(out.filePath("Irsz.db"), irszTable(), irszTable().password, postalCodes(QDir(args[2])));
    createTableFile(out.filePath("Orsz.db"), orszTable(), orszTable().password, countries(args[3], args[4]));
    for (const QString& file : prepareUserTables(out.path()))
        std::printf("%s: upgraded to the current record numbers and field sizes\n", qPrintable(file));
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    try {
        return run(app.arguments());
    } catch (const DatabaseError& e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.text()));
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
    }
    return 1;
}
