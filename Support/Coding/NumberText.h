#pragma once

// A JSON number as Boost.JSON's parser hands it to a handler: in parts when it
// crosses buffers, then whole. A fraction is read again from its text with
// std::from_chars, which gives the nearest double: Boost.JSON 1.81 is off by
// one unit in the last place for many numbers (1.8888888888888889e58 read back
// as 1.8888888888888893e58), so a double written out would not survive a
// round trip. The tree reader and the chat stream's reader both read numbers
// so.

#include <string>
#include <string_view>

namespace talvo {

class NumberText {
public:
    // A part of a number that goes on in the next buffer.
    void append(std::string_view part) { parts_.append(part); }
    // The number ended as a whole number: its parts are not needed.
    void clear() { parts_.clear(); }
    // The nearest double to the fraction whose last part is `last`; out of
    // range, the parser's own reading `parsed` (its infinity). Forgets the parts.
    double nearest(double parsed, std::string_view last);

private:
    std::string parts_;
};

} // namespace talvo
