#include "ui/guard.h"

#include "common/user_error.h"
#include "ui/dialogs.h"

#include <QString>

namespace kartella {

void reportError(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const SilentAbort&) {
    } catch (const UserError& e) {
        dialogs().errorReport(e.text());
    } catch (const std::exception& e) {
        dialogs().errorReport(QString::fromUtf8(e.what()));
    } catch (...) {
        dialogs().errorReport(QStringLiteral("Ismeretlen hiba történt !"));
    }
}

bool guarded(const std::function<void()>& action) noexcept {
    try {
        action();
        return true;
    } catch (...) {
        try {
            reportError(std::current_exception());
        } catch (...) {
            // The report itself failed (no seam installed); the action has ended all the same.
        }
        return false;
    }
}

} // namespace kartella
