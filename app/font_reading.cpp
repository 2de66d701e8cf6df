#include "app/font_reading.h"

#include <QFontDatabase>
#include <QStringList>

#ifdef KARTELLA_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif

namespace kartella {

FontReading::FontReading() {
#ifdef KARTELLA_HAS_FONTCONFIG
    m_thread = std::thread([this] {
        // fontconfig's first reading is safe beside other threads; every later call uses the
        // configuration it makes.
        FcInit();
        std::unique_lock lock(m_mutex);
        m_changed.wait(lock, [this] { return m_application != Application::Coming; });
        const bool created = m_application == Application::Created;
        lock.unlock();
        if (created)
            QFontDatabase::families(); // Qt's font list is made under Qt's own lock
    });
#endif
}

FontReading::~FontReading() {
    wait();
}

void FontReading::applicationCreated() {
    letThreadGoOn(Application::Created);
}

void FontReading::wait() {
    letThreadGoOn(Application::NotComing);
    if (m_thread.joinable())
        m_thread.join();
}

void FontReading::letThreadGoOn(Application state) {
    {
        std::lock_guard lock(m_mutex);
        if (m_application != Application::Coming)
            return;
        m_application = state;
    }
    m_changed.notify_all();
}

} // namespace kartella
