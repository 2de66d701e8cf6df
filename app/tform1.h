#pragma once
// The main window: it owns the database and every other window, carries the menu from which
// those windows open, and shows a clock.

#include "app/alignment_settings.h"
#include "data/config_store.h"
#include "data/database.h"

#include <QMainWindow>
#include <functional>
#include <map>
#include <memory>

class QLabel;
class QTimer;
class QAction;
class QMenu;

namespace kartella {

class LinkLabel;
class Windows;

class TForm1 : public QMainWindow {
    Q_OBJECT
public:
    // beforeFirstText runs once the work that needs no font is done, before the first text is
    // measured.
    explicit TForm1(const std::function<void()>& beforeFirstText = {});
    ~TForm1() override;

    data::Database& database() { return m_db; }
    Windows& windows() { return *m_windows; }
    const QString& programDirectory() const { return m_db.programDirectory; }
    // False when the tables could not be opened at start; the error has been reported.
    bool started() const { return m_started; }
    // The program's own start: the window's first frame is drawn before its tables are opened,
    // so that it appears as soon as a bare window would; onFirstFrame runs once that frame is
    // on screen. Without this, show() opens the tables at once.
    void startAfterFirstFrame(std::function<void()> onFirstFrame);
    // The menu item of that name; the menus are filled first if they are not yet.
    QAction* menuItem(const QString& name);
    // Whether every other window has been built and every list read ahead (shortly after start).
    bool prepared() const { return m_prepared; }

    void FormCreate();
    void FormShow();
    void checkTableFiles();
    void Timer1Timer();
    void Label1Click();
    void Frissts1Click();
    void TdbDatabase1BeforeConnect();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    enum class MenuPart { Bar, Items };
    void buildMenu(MenuPart part);
    void fillMenus();
    void showWindow(const QString& name);
    void closeTables();
    bool lockPrompt(const QString& text);
    static void reportConfigError();

    data::Database m_db;
    data::ConfigStore m_config{m_db.tbl_Config, &TForm1::reportConfigError};
    StoredAlignments m_alignments{m_db.tbl_Config, m_config};
    std::unique_ptr<Windows> m_windows;
    LinkLabel* Label1 = nullptr;
    QLabel* m_database = nullptr; // which database is in use: the folder, or the server and database
    QLabel* m_clock = nullptr;
    QTimer* Timer1 = nullptr;
    QTimer* m_preparation = nullptr;
    bool m_prepared = false;
    bool m_shown = false;
    bool m_startAfterFirstFrame = false;
    std::function<void()> m_onFirstFrame;
    bool m_formShowDone = false;
    std::map<QString, QMenu*> m_menus;
    bool m_menuFilled = false;
    bool m_started = false;
    bool m_closeConfirmed = false;
};

} // namespace kartella
