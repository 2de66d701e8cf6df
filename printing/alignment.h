#pragma once
// Print alignment: every printer feeds paper a little differently, so a layout printed on a given
// printer may be moved by a small shift the clerk sets for that layout and printer. The shifts are
// kept by whoever installs an AlignmentStore (the program keeps them in its configuration store);
// with none installed nothing is shifted and nothing can be set.

#include "printing/length.h"

#include <QString>
#include <optional>

namespace kartella::printing {

// A move of the whole print on the sheet: positive dx to the right, positive dy down.
struct Shift {
    Mm dx;
    Mm dy;
    bool isZero() const { return dx == Mm(0) && dy == Mm(0); }
    bool operator==(const Shift&) const = default;
};

// The largest shift either way, and the step it is set in.
inline constexpr Mm kMaxShift{20.0};

// A shift as the clerk types it: an optional sign, at most one decimal after a comma or a point,
// between -20.0 and +20.0 mm ("-20,0", "+20", "1.5"); surrounding blanks are ignored. Nothing for
// anything else (empty, not a number, out of range, more decimals).
std::optional<Mm> parseShiftText(const QString& text);
// A shift as the window shows it: one decimal with a comma ("1,5", "-0,8", "0,0").
QString shiftText(Mm shift);

class AlignmentStore {
public:
    virtual ~AlignmentStore() = default;
    // The shift set for a layout (its window name) on a printer; zero when none is set. Read from
    // where it is kept on every call, so a change made by another copy of the program shows.
    virtual Shift shift(const QString& layoutWindow, const QString& printerName) = 0;
    virtual void setShift(const QString& layoutWindow, const QString& printerName, const Shift& shift) = 0;
};

// The installed store; nullptr when none is.
AlignmentStore* alignmentStore();
void setAlignmentStore(AlignmentStore* store);

} // namespace kartella::printing
