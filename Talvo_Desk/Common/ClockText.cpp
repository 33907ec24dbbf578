/*
 * Cuts seconds to a whole number and splits it into minutes and seconds: 187.9 becomes 187, then
 * "03:07".
 */
#include "Talvo_Desk/Common/ClockText.h"

#include "Support/Coding/Checked.h"

#include <cmath>
#include <limits>

namespace talvo::desk {

QString formatClock(double seconds)
{
    qint64 whole = 0;
    if (std::isfinite(seconds) && seconds > 0)
        whole = checkedInteger<qint64>(seconds).value_or(std::numeric_limits<qint64>::max());
    // Two digits are a minimum, not a limit: 7325 gives "122:05".
    return QString::asprintf("%02lld:%02lld", static_cast<long long>(whole / 60), static_cast<long long>(whole % 60));
}

} // namespace talvo::desk
