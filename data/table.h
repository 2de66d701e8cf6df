#pragma once
// A cursor over one table (a file of the program directory, or a table on the office's server), with the
// operations the windows rely on: one current record, one current index and an optional filter, shared by
// every window that holds the object.

#include "data/database_error.h"
#include "data/store.h"
#include "data/table_defs.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace kartella::data {

class Connection;
class Server;

class Table : public QObject {
    Q_OBJECT
public:
    enum class State { Browse, Insert, Edit };
    // Asked when edit or delete finds the record locked by another copy (RecordLockedError); true
    // tries the operation again, false abandons it. Any other failure is thrown as it is.
    using LockConflictHandler = std::function<bool(const DatabaseError&)>;

    Table(Connection& connection, const TableDef& definition, QObject* parent = nullptr);
    ~Table() override;

    const TableDef& definition() const { return m_def; }
    QString name() const { return m_def.name; }

    void setPassword(const QString& password) { m_password = password; }
    void open(); // does nothing when already open
    // Does nothing when already closed; an unposted record is cancelled. Closed even when the
    // database reports a failure to close cleanly (DatabaseError).
    void close();
    bool isOpen() const { return m_store != nullptr; }
    // SQLite's quick check of every page of the file, once per opening (opening itself reads only
    // what tells the file is this table's, so that the program starts at once). A damaged file is
    // closed and refused with a DatabaseError that names it and says what to do. Every write runs
    // the check first when it has not run yet: nothing is ever written into a damaged file.
    void checkFile();

    void refresh(); // re-reads the table so that other copies' changes show

    void first();
    void next();
    void prior();
    void last();
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    int recordCount() const; // visible records
    bool isEmpty() const { return recordCount() == 0; }

    void setIndex(const QString& indexName); // "" is insertion order
    QString indexName() const { return m_indexName; }
    bool findKey(const QString& value);     // exact match on the current index
    void findNearest(const QString& value); // first record whose key is equal to or after value
    bool locate(const QString& field, const QString& value); // first record, exact whole value

    void insert();
    void edit();
    void post();
    void cancel();
    void remove(); // deletes the current record; the following one becomes current
    State state() const { return m_state; }

    // Reads the current record again from the file (another copy may have changed it); false,
    // with the record taken out of the view, when another copy deleted it.
    bool reloadCurrent();

    QString fieldAsText(const QString& field) const;
    void setFieldAsText(const QString& field, const QString& text);

    // Only expressions of the form FIELD = 'value' are understood.
    void setFilter(const QString& expression);
    QString filter() const { return m_filterText; }
    void setFiltered(bool on);
    bool filtered() const { return m_filtered; }

    // Row access for grids: rows are the visible records in the current order.
    int currentRow() const { return m_row; }
    void moveToRow(int row);
    QString valueAt(int row, const QString& field) const;
    // The values of the named fields for count visible rows from first, read in one query.
    QList<QStringList> rows(int first, int count, const QStringList& fields) const;

    void setEditConflictHandler(LockConflictHandler handler) { m_editConflict = std::move(handler); }
    void setDeleteConflictHandler(LockConflictHandler handler) { m_deleteConflict = std::move(handler); }

    // The values of the field for every visible record, in the current order (index and filter),
    // duplicates kept, read in one query. A reading is reused while the table is unchanged: no
    // write through this object, no change by another connection, the same index and filter.
    // When another connection changed the file, the view is re-read first, as refresh() would.
    // A pending insert or edit is posted first. Afterwards the cursor stands where a walk from
    // first() to eof() leaves it (the last record with eof() true; on an empty table as first()
    // leaves it), moved there in one step: one currentChanged, not one per record.
    QStringList fieldValues(const QString& field);

    void forEachRecord(const QStringList& fields,
                       const std::function<void(const QStringList& values)>& visit) const;
    // The same for the records whose field holds exactly the value, read in one query that
    // leaves the others unread (a lookup as the clerk types); the cursor does not move.
    void forEachRecordWhere(const QString& field, const QString& value, const QStringList& fields,
                            const std::function<void(const QStringList& values)>& visit) const;

    // Sets the field to the value on every visible record in one transaction, all or nothing.
    void setFieldOnVisibleRecords(const QString& field, const QString& value);
    // The same for the visible rows from firstRow to lastRow (either way round, clamped to the
    // rows there are); the current record stays current.
    void setFieldOnRows(int firstRow, int lastRow, const QString& field, const QString& value);

    // For tests of readings racing other copies: runs between a reading's check of the file's
    // version and its reading of the records (nothing by default).
    void setBetweenReadingSteps(std::function<void()> step) { m_betweenReadingSteps = std::move(step); }

    // Adds the records (a value per field, in field order) in one transaction, as insert and post
    // would one by one: all of them, or none when a value is too long for its field, the
    // database fails, or progress (called now and then with the count written so far) returns
    // false. Returns whether they were stored. The current record stays where it was.
    bool insertRecords(const QList<QStringList>& records,
                       const std::function<bool(int written)>& progress = {});

signals:
    void dataChanged();    // the set or order of visible records changed
    void currentChanged(); // the current record moved or its values changed

private:
    struct Filter {
        QString field;
        QString value;
        bool operator==(const Filter&) const = default;
    };
    // What a reading of field values depends on besides the field itself.
    struct ReadingStamp {
        long long viewVersion = -1;
        unsigned long long ownWrites = 0;
        QString indexName;
        std::optional<Filter> filter;
        bool operator==(const ReadingStamp&) const = default;
    };
    void requireOpen() const;
    int fieldIndex(const QString& field) const;
    ReadingStamp currentStamp() const { return {m_viewVersion, m_ownWrites, m_indexName, m_filter}; }
    // Brings the view and the held readings up to date with the file at `version` (its data_version,
    // read before this call) by reading only the records added since, when another copy did nothing
    // but add records in insertion order; false when it cannot.
    bool readAddedRecords(long long version);
    class EarlierTexts;
    // Re-reads m_view without signalling; with values, also valuesField of each visible record
    // in the same order, from the same query, sharing the unchanged texts of an earlier reading.
    void readView(const QString& valuesField = {}, QStringList* values = nullptr,
                  EarlierTexts* earlier = nullptr);
    void rebuildView();
    QStringList readFieldValues(const QString& field) const;
    void setRow(int row);
    void loadCurrent() const;
    void checkFieldSizes(const QStringList& values) const; // DatabaseError for a value too long
    bool matchesFilter(const QStringList& values) const;
    int compareKeys(const QString& a, const QString& b) const;
    long long currentRowId() const;
    void withLockRetry(const LockConflictHandler& handler, const std::function<void()>& attempt);
    [[noreturn]] void fail(const QString& what) const;
    [[noreturn]] void failLocked() const; // RecordLockedError: another copy holds the record
    [[noreturn]] void failGone() const;   // the record was deleted by another copy
    // Takes a record that another copy deleted out of the view, and moves on as a delete does.
    void forgetRecord(long long rowId);

    Connection& m_connection;
    TableDef m_def;
    QString m_password;
    std::unique_ptr<Store> m_store;

    QString m_indexName;
    QString m_filterText;
    bool m_filtered = false;
    std::optional<Filter> m_filter;

    std::vector<long long> m_view;      // rowids of the visible records, in order
    long long m_viewVersion = -1;       // the file's data_version when m_view was read
    long long m_viewRewrites = -1;      // the file's rewrite count when m_view was read
    unsigned long long m_ownWrites = 0; // writes through this object (data_version misses them)
    ReadingStamp m_readingStamp;
    std::map<QString, QStringList> m_readings; // field -> values, valid for m_readingStamp
    int m_row = -1;
    bool m_eof = true;
    bool m_bof = true;

    State m_state = State::Browse;
    QStringList m_buffer;          // the record being inserted or edited
    long long m_editRowId = -1;    // rowid held in edit state (and locked)
    RecordLock m_editLock;         // its lock, until post or cancel
    mutable QStringList m_current; // cached values of the current record
    mutable long long m_currentId = -2;

    LockConflictHandler m_editConflict;
    LockConflictHandler m_deleteConflict;
    std::function<void()> m_betweenReadingSteps;
};

// The database connection: a directory holding one file per table, or the office's database
// server when the directory holds its setting (kartella-server.conf).
class Connection {
public:
    Connection();
    ~Connection();
    void setLocation(const QString& directory);
    QString location() const { return m_location; }
    void setBeforeConnect(std::function<void()> step) { m_beforeConnect = std::move(step); }
    // Does nothing when connected. With a server setting, connects to the server: DatabaseError
    // naming it when it cannot be reached.
    void connect();
    void disconnect(); // closes every table, then the connection
    bool connected() const { return m_connected; }
    QString filePath(const TableDef& table) const;
    // Whether the tables are on a server (known once connected).
    bool onServer() const { return m_server != nullptr; }
    // The server and database as the clerk reads them ("" for table files).
    QString serverName() const;
    // How long a statement waits for another copy's lock on a table file (or a write for another
    // copy's write on the server) before it fails (5 s); applies to the tables opened afterwards
    // (on the server, from the next connection on).
    void setBusyTimeout(int milliseconds) { m_busyTimeout = milliseconds; }
    int busyTimeout() const { return m_busyTimeout; }

private:
    friend class Table;
    std::unique_ptr<Store> openStore(const TableDef& definition, const QString& password);
    QString m_location;
    std::shared_ptr<Server> m_server;
    int m_busyTimeout = 5000;
    bool m_connected = false;
    std::function<void()> m_beforeConnect;
    std::vector<Table*> m_tables;
};

// Which database the connection works on, for the status bar: "Adatkönyvtár: <folder>" or
// "Adatbázis-kiszolgáló: <server>, adatbázis: <name>".
QString databaseInUse(const Connection& connection);

// Creates a table file with its schema, its password ("" for none) and the given records, each
// a value per field in field order, in one transaction (used by the builder of the shipped
// files and by tests; the program itself never creates a table).
void createTableFile(const QString& path, const TableDef& definition, const QString& password = {},
                     const QList<QStringList>& records = {});

} // namespace kartella::data
