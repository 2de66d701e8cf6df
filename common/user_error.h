#pragma once
// The errors whose text is meant for the user, and the end of an action the user abandoned: the
// standard error report (ui/guard.h) shows the one and stays silent on the other, whichever
// library raised them.

#include <QString>
#include <exception>
#include <stdexcept>

namespace kartella {

class UserError : public std::runtime_error {
public:
    explicit UserError(const QString& text) : std::runtime_error(text.toStdString()), m_text(text) {}
    const QString& text() const { return m_text; }

private:
    QString m_text;
};

// Ends the current user action without any message (the user chose to abandon it).
class SilentAbort : public std::exception {
public:
    const char* what() const noexcept override { return "action abandoned"; }
};

} // namespace kartella
