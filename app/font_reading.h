#pragma once
// The system's fonts, read on a thread of their own while the program starts.
//
// Where Qt finds its fonts through fontconfig, the first text a window measures makes fontconfig
// parse every file of the system's font configuration and Qt list every installed font, which
// together take longer than everything else the main window needs before it can be shown. Read
// beside the application's own start (the display connection, the tables, the envelope picture),
// they cost the start little. Where Qt does not use fontconfig this does nothing.

#include <condition_variable>
#include <mutex>
#include <thread>

namespace kartella {

class FontReading {
public:
    FontReading();  // starts reading fontconfig's configuration
    ~FontReading(); // waits for the reading: it is never left running
    FontReading(const FontReading&) = delete;
    FontReading& operator=(const FontReading&) = delete;

    // The application exists: once the configuration is read, Qt's list of fonts is made too.
    void applicationCreated();
    // Waits until the reading is done. Called before the first text is measured, and before the
    // application ends.
    void wait();

private:
    enum class Application { Coming, Created, NotComing };
    void letThreadGoOn(Application state);

    std::mutex m_mutex;
    std::condition_variable m_changed;
    Application m_application = Application::Coming;
    std::thread m_thread;
};

} // namespace kartella
