#pragma once

// The elapsed-time text of every clock of the app (the notes panel, note and
// turn stamps, the recording card, the meeting detail): whole minutes and
// seconds, "03:07", minutes never wrapped into hours ("122:05"). Any thread.

#include <QString>

namespace talvo::desk {

// Whole seconds, truncated. A negative, NaN or infinite number of seconds
// reads as 0 (callers measure from a start, so none is meaningful); a value
// beyond the 64-bit range reads as the largest whole number that fits.
QString formatClock(double seconds);

} // namespace talvo::desk
