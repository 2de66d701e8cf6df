#pragma once
// Every window of the program other than the main window. A window is created the first time it
// is asked for and then kept for the whole run, so it keeps its contents between openings as if
// it had been created at start; the start itself creates none. A window whose class is not part
// of the program yet is simply absent, and the main menu disables the items that would open it.

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>
#include <vector>

class QWidget;

namespace kartella::data {
struct Database;
}
namespace kartella::printing {
class LayoutWindow;
}

namespace kartella {

class Windows {
public:
    explicit Windows(data::Database& database);
    ~Windows();

    // The windows after the main window, in the order of their design.
    static const QStringList& windowNames();

    // Whether the program has the window, without creating it.
    bool available(const QString& name) const;
    // The one instance of the window, created on the first call; null when the program does not
    // have it (or, for layout(), when it is not a layout window).
    QWidget* window(const QString& name);
    printing::LayoutWindow* layout(const QString& name);
    // As above, for a window the program cannot work without: its absence is a programming error.
    QWidget& requireWindow(const QString& name);
    printing::LayoutWindow& requireLayout(const QString& name);
    // The windows created so far, in the order of their creation.
    QStringList created() const;

    // One step of the preparation done in idle time after start: creates the next window not
    // created yet or, once all are, reads the next list that an entry window fills from a table,
    // so that even a first opening finds its window built and its lists read. Each table's current
    // record stays where it was; a database error is left for the window's own showing to report.
    // Returns false when there is nothing left to prepare.
    bool prepareNext();

private:
    QObject* object(const QString& name);
    // The layout windows' names, listed from the layouts' resources when first needed: the start
    // needs none of them.
    const QStringList& layoutNames() const;

    struct Entry {
        QString name;
        std::unique_ptr<QObject> object;
    };
    data::Database& m_database;
    std::vector<Entry> m_entries;
    QStringList m_creating; // windows whose constructor is running
    mutable std::optional<QStringList> m_layoutNames;
    QList<std::pair<QString, QString>> m_listsRead; // table, field
};

} // namespace kartella
