#pragma once
// The dialogs of a benchmark: every message the program would show is printed instead, so that a
// failing window does not pass unseen, and is answered "no"; showing a window is the benchmark's.

#include "ui/dialogs.h"

#include <QString>
#include <cstdio>

namespace kartella::bench {

class PrintedDialogs : public Dialogs {
public:
    void notice(const QString& text, const QString& caption) override { say("notice", caption + ' ' + text); }
    bool ask(const QString& text, const QString& caption) override {
        say("question", caption + ' ' + text);
        return false;
    }
    void information(const QString& text) override { say("information", text); }
    void errorReport(const QString& text) override { say("error", text); }

private:
    static void say(const char* kind, const QString& text) {
        std::fprintf(stderr, "%s: %s\n", kind, qPrintable(text));
    }
};

} // namespace kartella::bench
