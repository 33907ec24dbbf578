#include "Support/Coding/NumberText.h"

#include <charconv>

namespace talvo {

double NumberText::nearest(double parsed, std::string_view last)
{
    std::string_view text = last;
    if (!parts_.empty()) {
        parts_.append(last);
        text = parts_;
    }
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    parts_.clear();
    // Out of range, from_chars leaves the value alone: the parser's infinity stays.
    return result.ec == std::errc() && result.ptr == text.data() + text.size() ? value : parsed;
}

} // namespace talvo
