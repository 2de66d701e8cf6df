#include "app/application.h"

#include "app/font_reading.h"
#include "app/program_directory.h"
#include "app/tform1.h"
#include "data/database_error.h"
#include "ui/deferred_icon_style.h"
#include "ui/form_window.h"
#include "ui/guard.h"
#include "ui/message_dialogs.h"

#include <QDir>
#include <QFont>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace kartella {

KartellaApplication::KartellaApplication(int& argc, char** argv) : QApplication(argc, argv) {}

bool KartellaApplication::notify(QObject* receiver, QEvent* event) {
    try {
        return QApplication::notify(receiver, event);
    } catch (...) {
        reportError(std::current_exception());
        return false;
    }
}

QList<QTranslator*> installHungarianTranslations() {
    const QLocale hungarian(QLocale::Hungarian, QLocale::Hungary);
    QList<QTranslator*> installed;
    auto install = [&](QTranslator* translator, bool loaded) {
        if (loaded && QCoreApplication::installTranslator(translator))
            installed.append(translator);
        else
            delete translator;
    };
    auto* qt = new QTranslator(QCoreApplication::instance());
    install(qt, qt->load(hungarian, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    auto* extra = new QTranslator(QCoreApplication::instance());
    install(extra, extra->load(QStringLiteral(":/translations/qt_extra_hu.qm")));
    return installed;
}

int runKartella(int argc, char** argv, std::function<void(TForm1&)> onShown) {
    FontReading fonts;
    // The main window's menu is part of its design, drawn in the window; it is never handed to a
    // desktop's global menu bar. (Asking whether the desktop has one started the desktop bus and
    // took longer than the rest of the menu bar.)
    QCoreApplication::setAttribute(Qt::AA_DontUseNativeMenuBar);
    KartellaApplication app(argc, argv);
    fonts.applicationCreated();
    QApplication::setApplicationName(QStringLiteral("Kartella"));
    // No display name: Qt would append it to every window's and message box's caption.
    QApplication::setApplicationVersion(QStringLiteral("1.0.0.0"));
    // The desktop entry that an installed program is started from, for the desktop's task bar.
    QGuiApplication::setDesktopFileName(QStringLiteral("hu.kartella.kartella"));
    installHungarianTranslations();
    // The menu bar's extension icon is read when drawn (ui/deferred_icon_style.h); only over Qt's
    // own Fusion style, since another style may recognise itself by its class, which a proxy hides.
    if (QApplication::style()->name().compare(QStringLiteral("fusion"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(new DeferredIconStyle);

    MessageDialogs messageDialogs;
    setDialogs(&messageDialogs);

    std::unique_ptr<TForm1> mainWindow;
    try {
        // The tables are those of the current directory: the folder started in, or the user's own.
        const QString directory =
            prepareProgramDirectory(QDir::currentPath(), userDataDirectory(),
                                    shippedTablesDirectory(QCoreApplication::applicationDirPath()));
        if (!QDir::setCurrent(directory))
            throw data::DatabaseError(QStringLiteral("A program adatkönyvtára nem érhető el: %1 !")
                                          .arg(QDir::toNativeSeparators(directory)));
        mainWindow = std::make_unique<TForm1>([&] { fonts.wait(); });
    } catch (...) {
        fonts.wait();
        reportError(std::current_exception());
        return 1;
    }
    // A table that cannot be opened is reported once the window is on screen, and the program
    // ends with a failure (the main window's close).
    mainWindow->startAfterFirstFrame([&] {
        if (onShown)
            onShown(*mainWindow);
    });
    mainWindow->show();
    const int result = QApplication::exec();
    mainWindow.reset();
    setDialogs(nullptr);
    return result;
}

} // namespace kartella
