#pragma once

namespace talvo {
class DecodeError;
}

#include <QString>

namespace talvo::net {

// A decoding error as the log may show it: the key path and the reason, never
// a value of the answer (the reason of an unknown case or of a record's own
// check could repeat one).
QString decodeErrorSummary(const DecodeError& error);

} // namespace talvo::net
