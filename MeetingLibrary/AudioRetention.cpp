#include "MeetingLibrary/AudioRetention.h"

namespace talvo::library {

std::optional<AudioRetention> AudioRetentions::fromRawValue(qint64 days)
{
    switch (days) {
    case 0:
        return AudioRetention::keepForever;
    case 7:
        return AudioRetention::oneWeek;
    case 30:
        return AudioRetention::oneMonth;
    case 90:
        return AudioRetention::threeMonths;
    default:
        return std::nullopt;
    }
}

AudioRetention AudioRetentions::fromSetting(const std::optional<qint64>& days)
{
    return days ? fromRawValue(*days).value_or(AudioRetention::threeMonths) : AudioRetention::threeMonths;
}

std::optional<double> AudioRetentions::period(AudioRetention retention)
{
    if (retention == AudioRetention::keepForever)
        return std::nullopt;
    return double(int(retention)) * 86400.0;
}

} // namespace talvo::library
