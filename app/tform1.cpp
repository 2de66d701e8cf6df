#include "app/tform1.h"

#include "app/maker.h"
#include "app/shell.h"
#include "app/update_request.h"
#include "app/windows.h"
#include "forms/form_registry.h"
#include "ui/dialogs.h"
#include "ui/form_window.h"
#include "ui/guard.h"
#include "ui/link_label.h"
#include "ui/svg_picture.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLocale>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>
#include <algorithm>
#include <stdexcept>

namespace kartella {

namespace {

// The clock's text: the short date, a blank, the long time, in the regional settings.
QString clockText(const QDateTime& now) {
    const QLocale locale;
    // Qt's long time format names the time zone; the clock shows the time alone.
    QString timeFormat = locale.timeFormat(QLocale::LongFormat);
    timeFormat = timeFormat.remove(QRegularExpression(QStringLiteral("\\s*t+\\s*"))).trimmed();
    return locale.toString(now.date(), QLocale::ShortFormat) + ' ' + locale.toString(now.time(), timeFormat);
}

// How long after the main window appears the other windows start to be built: the start itself
// shows the main window alone.
constexpr int preparationDelayMs = 200;

} // namespace

TForm1::TForm1(const std::function<void()>& beforeFirstText)
    : QMainWindow(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                               Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint |
                               Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName("TForm1");
    setWindowTitle(QStringLiteral("Kartella"));
    // What needs no font comes first: the program's start reads the system's font configuration
    // meanwhile (app/font_reading.h).
    auto* client = new QWidget(this);
    client->setFixedSize(624, 441 - 19);
    auto* Image1 = new SvgPicture(QStringLiteral(":/pictures/envelope_closed.svg"), client);
    Image1->setObjectName("Image1");
    Image1->setGeometry(0, 4, 624, 429);
    Image1->prepareInBackground();
    // The connection connects as the window is built, at the program directory, which is
    // still empty now: the tables are those of the current directory. (An office server that
    // cannot be reached stops the start here, before any window.) The tables open once the
    // window is on screen.
    m_db.TdbDatabase1.setBeforeConnect([this] { TdbDatabase1BeforeConnect(); });
    m_db.TdbDatabase1.connect();
    // Every print on paper takes the shift set for its layout and printer.
    printing::setAlignmentStore(&m_alignments);

    for (data::Table* table : {&m_db.tbl_Irsz, &m_db.tbl_Orsz, &m_db.tbl_Partner, &m_db.tbl_Felado}) {
        table->setEditConflictHandler([this](const data::DatabaseError&) {
            return lockPrompt(QStringLiteral(
                "Az adatrekord nem szerkeszthető (másik felhasználó zárolta) ! Megpróbáljuk újra ?"));
        });
        table->setDeleteConflictHandler([this](const data::DatabaseError&) {
            return lockPrompt(QStringLiteral(
                "Az adatrekord nem törölhető (másik felhasználó zárolta) ! Megpróbáljuk újra ?"));
        });
    }
    FormCreate();
    m_windows = std::make_unique<Windows>(m_db);
    m_preparation = new QTimer(this);
    m_preparation->setInterval(0);
    connectGuarded(m_preparation, &QTimer::timeout, this, [this] {
        if (QApplication::activeModalWidget())
            return;            // not while the clerk works in a window
        m_preparation->stop(); // a step that fails is reported once; the rest is built when opened
        if (m_windows->prepareNext())
            m_preparation->start();
        else
            m_prepared = true;
    });
    buildMenu(MenuPart::Bar);

    if (beforeFirstText)
        beforeFirstText();
    setFont(windowFont());

    Label1 = new LinkLabel(QString::fromUtf8(maker::web), client);
    Label1->setObjectName("Label1");
    Label1->setGeometry(448, 376, 150, 21);
    Label1->setAlignment(Qt::AlignCenter);
    QFont linkFont = windowFont();
    linkFont.setPointSize(12);
    linkFont.setBold(true);
    linkFont.setUnderline(true);
    Label1->setFont(linkFont);
    Label1->setAutoFillBackground(true);
    QPalette linkPalette = Label1->palette();
    linkPalette.setColor(QPalette::WindowText, QColor(0, 0, 128));
    linkPalette.setColor(QPalette::Window, QColor(0, 102, 204)); // the desktop's hot-light colour
    Label1->setPalette(linkPalette);
    connectGuarded(Label1, &LinkLabel::clicked, this, &TForm1::Label1Click);
    setCentralWidget(client);

    auto* StatusBar1 = statusBar();
    StatusBar1->setObjectName("StatusBar1");
    StatusBar1->setFixedHeight(19);
    StatusBar1->setSizeGripEnabled(false);
    auto* panel1 = new QLabel(StatusBar1);
    panel1->setObjectName("StatusBar1Panel1");
    panel1->setFixedWidth(480);
    m_database = panel1;
    m_clock = new QLabel(StatusBar1);
    m_clock->setObjectName("StatusBar1Panel2");
    m_clock->setAlignment(Qt::AlignCenter);
    m_clock->setMinimumWidth(80);
    StatusBar1->addWidget(panel1);
    StatusBar1->addWidget(m_clock, 1);

    Timer1 = new QTimer(this);
    Timer1->setObjectName("Timer1");
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TForm1::Timer1Timer);
    Timer1->start();

    adjustSize();
    setFixedSize(sizeHint());
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() {
    if (printing::alignmentStore() == &m_alignments)
        printing::setAlignmentStore(nullptr);
    m_windows.reset();
    // The tables are closed even when one reports a failure; a destructor reports nothing.
    try {
        closeTables();
    } catch (...) {
    }
}

void TForm1::FormCreate() {
    for (data::Table* table : {&m_db.tbl_Orsz, &m_db.tbl_Irsz, &m_db.tbl_Partner})
        table->setPassword(table->definition().password);
}

void TForm1::TdbDatabase1BeforeConnect() {
    m_db.TdbDatabase1.setLocation(m_db.programDirectory);
}

bool TForm1::lockPrompt(const QString& text) {
    return dialogs().ask(text, QStringLiteral("Figyelem:"));
}

// The bar's own menus are built with the window, as its first frame shows them; what they hold is
// added once that frame is on screen, before the clerk can open one.
void TForm1::buildMenu(MenuPart part) {
    struct Item {
        const char* menu; // objectName of the submenu it belongs to, "" for the bar
        const char* name;
        const char* caption;
        std::function<void()> action; // none for a submenu or a separator
        const char* window = "";      // the window it opens; disabled while that window is absent
    };
    auto show = [this](const char* window) { return [this, window] { showWindow(window); }; };
    auto refreshAndShow = [this](data::Table& table, const char* window) {
        return [this, &table, window] {
            table.refresh();
            showWindow(window);
        };
    };
    const std::vector<Item> items{
        {"", "Postaiirnytszmok1", "Adatok karbantartása", {}},
        {"Postaiirnytszmok1", "Orszgok1", "Országok", show("TForm8"), "TForm8"},
        {"Postaiirnytszmok1", "Postaiirnytszmok2", "Postai irányítószámok", show("TForm9"), "TForm9"},
        {"Postaiirnytszmok1", "N1", "-", {}},
        {"Postaiirnytszmok1", "N2", "Partner adatok", refreshAndShow(m_db.tbl_Partner, "TForm10"), "TForm10"},
        {"Postaiirnytszmok1", "Feladadatok1", "Feladó adatok", refreshAndShow(m_db.tbl_Felado, "TForm3"),
         "TForm3"},
        {"", "Nyomtats1", "Nyomtatás", {}},
        {"Nyomtats1", "N3", "-", {}},
        {"Nyomtats1", "POsta1", "Posta", {}},
        {"Nyomtats1", "N4", "-", {}},
        {"Nyomtats1", "Etikett1", "Etikett", {}},
        {"", "Informcik1", "Információk", {}},
        {"Informcik1", "Frissts1", "Frissítés", [this] { Frissts1Click(); }},
        {"Informcik1", "N5", "-", {}},
        {"Informcik1", "Bemutatkozs1", "Bemutatkozás", show("TForm52"), "TForm52"},
        {"", "Vge1", "Vége", {}},
        {"Vge1", "Befejezs1", "Befejezés", [this] { close(); }},
    };
    // The forms' items (forms/form_registry.h) come first in their submenu, by their place.
    std::vector<forms::MenuItem> formItems = forms::menuItems();
    std::stable_sort(formItems.begin(), formItems.end(),
                     [](const forms::MenuItem& a, const forms::MenuItem& b) { return a.place < b.place; });
    auto* MainMenu1 = menuBar();
    MainMenu1->setObjectName("MainMenu1");
    std::map<QString, QMenu*>& menus = m_menus;
    auto addFormItems = [&](QMenu* menu, const char* name) {
        for (const forms::MenuItem& formItem : formItems) {
            if (formItem.menu != QLatin1String(name))
                continue;
            // A form registers only windows it creates, so its item is never disabled.
            if (!m_windows->available(formItem.window))
                throw std::logic_error("the menu item " + formItem.name.toStdString() + " opens " +
                                       formItem.window.toStdString() + ", which the program lacks");
            QAction* action = menu->addAction(formItem.caption);
            action->setObjectName(formItem.name);
            connectGuarded(action, &QAction::triggered, this,
                           [this, window = formItem.window] { showWindow(window); });
        }
    };
    for (const Item& item : items) {
        const bool onBar = !*item.menu;
        if (part == MenuPart::Bar && !onBar)
            continue;
        if (part == MenuPart::Items && onBar) {
            addFormItems(menus.at(item.name), item.name);
            continue;
        }
        const bool isSubmenu = !item.action && QString(item.caption) != "-";
        if (isSubmenu) {
            QMenu* parentMenu = *item.menu ? menus.at(item.menu) : nullptr;
            QMenu* menu = parentMenu ? parentMenu->addMenu(item.caption) : MainMenu1->addMenu(item.caption);
            menu->setObjectName(item.name);
            menu->menuAction()->setObjectName(item.name);
            menus[item.name] = menu;
            if (!onBar)
                addFormItems(menu, item.name);
            continue;
        }
        QMenu* menu = menus.at(item.menu);
        QAction* action = QString(item.caption) == "-" ? menu->addSeparator() : menu->addAction(item.caption);
        action->setObjectName(item.name);
        if (item.action) {
            connectGuarded(action, &QAction::triggered, this, item.action);
            action->setEnabled(!*item.window || m_windows->available(item.window));
        }
    }
    if (part == MenuPart::Bar)
        return;
    for (const forms::MenuItem& formItem : formItems)
        if (!menus.count(formItem.menu))
            throw std::logic_error("the menu item " + formItem.name.toStdString() + " names no submenu " +
                                   formItem.menu.toStdString());
}

void TForm1::fillMenus() {
    if (!m_menuFilled) {
        m_menuFilled = true;
        buildMenu(MenuPart::Items);
    }
}

QAction* TForm1::menuItem(const QString& name) {
    fillMenus();
    for (QAction* action : menuBar()->findChildren<QAction*>())
        if (action->objectName() == name)
            return action;
    return nullptr;
}

void TForm1::showWindow(const QString& name) {
    // A menu item chosen before the start finished opening the tables finishes it first.
    guarded([this] { FormShow(); });
    if (!m_started)
        return;
    if (QWidget* window = m_windows->window(name))
        dialogs().showModal(*window);
}

void TForm1::startAfterFirstFrame(std::function<void()> onFirstFrame) {
    m_startAfterFirstFrame = true;
    m_onFirstFrame = std::move(onFirstFrame);
}

bool TForm1::event(QEvent* event) {
    const bool firstFrame = m_startAfterFirstFrame && event->type() == QEvent::Paint;
    const bool result = QMainWindow::event(event);
    if (firstFrame) {
        m_startAfterFirstFrame = false;
        // The frame is flushed to the screen once every widget of it is painted; the tables are
        // opened after that.
        // Two steps in turn, so that a first-frame step that waits in an event loop of its own
        // (for the idle preparation, say) does not hold back the opening of the tables.
        QTimer::singleShot(0, this, [this] {
            if (m_onFirstFrame)
                m_onFirstFrame();
        });
        QTimer::singleShot(0, this, [this] { guarded([this] { FormShow(); }); });
    }
    return result;
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    if (!m_shown) {
        m_shown = true;
        if (!m_startAfterFirstFrame)
            guarded([this] { FormShow(); });
    }
}

void TForm1::FormShow() {
    if (m_formShowDone)
        return;
    m_formShowDone = true;
    fillMenus();
    try {
        m_db.TdbDatabase1.connect();
        for (data::Table* table :
             {&m_db.tbl_Felado, &m_db.tbl_Config, &m_db.tbl_Orsz, &m_db.tbl_Irsz, &m_db.tbl_Partner})
            table->open();
    } catch (const data::DatabaseError& error) {
        // Without its tables the program cannot work: say which is missing, and end.
        dialogs().errorReport(error.text());
        m_closeConfirmed = true;
        QTimer::singleShot(0, this, &QWidget::close);
        return;
    }
    m_started = true;
    // Every page of every table is checked right after the window is on screen (opening read
    // only enough to tell each file is its table's), once the events that show it are handled;
    // a write before that checks its table first.
    QTimer::singleShot(
        0, this, [this] { QTimer::singleShot(0, this, [this] { guarded([this] { checkTableFiles(); }); }); });
    m_db.programDirectory = QDir::toNativeSeparators(QDir::currentPath());
    // The clerk sees which database the program works on: the folder, or the office's server.
    const QString database = databaseInUse(m_db.TdbDatabase1);
    m_database->setText(
        m_database->fontMetrics().elidedText(database, Qt::ElideMiddle, m_database->width() - 8));
    m_database->setToolTip(database);
    // A directory that cannot be written (no PRDIR stored) is reported, and the program goes on.
    m_config.write(QStringLiteral("PRDIR"), QDir::toNativeSeparators(QDir::currentPath()));
    // Once the window is on screen, the other windows are built and the entry windows' lists read,
    // one short step at a time while the clerk looks at the menu, so that even the first opening
    // of a window is quick; a window opened before its turn is built then.
    QTimer::singleShot(preparationDelayMs, this, [this] { m_preparation->start(); });
}

void TForm1::checkTableFiles() {
    try {
        for (data::Table* table :
             {&m_db.tbl_Orsz, &m_db.tbl_Irsz, &m_db.tbl_Partner, &m_db.tbl_Felado, &m_db.tbl_Config})
            table->checkFile();
    } catch (const data::DatabaseError& error) {
        // A damaged table is not worked on: say which it is and what to do, and end.
        dialogs().errorReport(error.text());
        m_started = false;
        m_closeConfirmed = true;
        close();
    }
}

// A search in the configuration table failed with a database error.
void TForm1::reportConfigError() {
    dialogs().notice(QStringLiteral("Hiba történt !!!"), QStringLiteral("Config állomány:"));
}

void TForm1::Timer1Timer() {
    m_clock->setText(clockText(QDateTime::currentDateTime()));
}

void TForm1::Label1Click() {
    shell::openLink(m_db.programDirectory, QString::fromUtf8(maker::web));
}

void TForm1::Frissts1Click() {
    const std::optional<QString> directory = m_config.read(QStringLiteral("PRDIR"));
    if (!directory) {
        dialogs().notice(QStringLiteral("Program könyvtár nem állítható be !!!"),
                         QStringLiteral("Hiba történt:"));
        return;
    }
    QDir::setCurrent(*directory); // a failure leaves the current directory, as before
    writeUpdateRequest(QDir::currentPath());
    // Without its updater the program would end for nothing: it says so and goes on running.
    if (!startUpdater(QDir::currentPath())) {
        dialogs().notice(updaterMissingText(QDir::currentPath()), QStringLiteral("Hiba történt:"));
        return;
    }
    // The updater replaces the program's files: end at once, without asking.
    m_closeConfirmed = true;
    close();
}

void TForm1::closeTables() {
    for (data::Table* table : {&m_db.tbl_Orsz, &m_db.tbl_Irsz, &m_db.tbl_Partner, &m_db.tbl_Felado})
        table->close();
    m_db.TdbDatabase1.disconnect();
}

void TForm1::closeEvent(QCloseEvent* event) {
    if (!m_closeConfirmed &&
        !dialogs().ask(QStringLiteral("Biztosan be kívánja fejezni a program használatát ?"),
                       QStringLiteral("Figyelem:"))) {
        event->ignore();
        return;
    }
    // A table that reports a failure to close is closed all the same: the report is shown, and
    // the program ends as asked.
    guarded([this] { closeTables(); });
    event->accept();
    QCoreApplication::exit(m_started ? 0 : 1);
}

} // namespace kartella
