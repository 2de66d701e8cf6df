#pragma once

#include <QApplication>
#include <QList>
#include <functional>

class QTranslator;

namespace kartella {

class TForm1;

// The application object: its notify override reports, as a backstop, an error that escaped
// the handlers' own boundary (ui/guard.h); the action that raised it ends there.
class KartellaApplication : public QApplication {
public:
    KartellaApplication(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The user interface is Hungarian whatever the desktop's language, Qt's own buttons and dialogs
// too: installs Qt's Hungarian catalogue and, after it (so looked up first), the program's additions
// for the print dialog texts that the catalogue lacks. The translators belong to the application
// object; returns them in the order installed (those that could not be loaded are left out).
QList<QTranslator*> installHungarianTranslations();

// The whole program: start-up, the main window, the message loop. onShown, if given, runs once
// the main window is on screen (used by the start-up benchmark).
int runKartella(int argc, char** argv, std::function<void(TForm1&)> onShown = {});

} // namespace kartella
