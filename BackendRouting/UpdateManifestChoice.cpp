#include "BackendRouting/UpdateManifestChoice.h"

#include <algorithm>
#include <charconv>
#include <string_view>

namespace talvo::routing {

namespace {

// The standard integer reading: an optional sign, then decimal digits only.
qint64 numberOf(QStringView piece)
{
    const QByteArray utf8 = piece.toUtf8();
    const std::string_view text(utf8.constData(), std::size_t(utf8.size()));
    std::string_view digits = text;
    const bool negative = digits.starts_with('-');
    if (negative || digits.starts_with('+'))
        digits.remove_prefix(1);
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return 0;
    // Read with its sign, so that the most negative number still fits.
    const std::string_view number = negative ? text : digits;
    qint64 value = 0;
    const auto result = std::from_chars(number.data(), number.data() + number.size(), value);
    if (result.ec != std::errc() || result.ptr != number.data() + number.size())
        return 0;
    return value;
}

} // namespace

QList<qint64> UpdateManifestChoice::versionNumbers(QStringView version)
{
    QList<qint64> numbers;
    for (const QStringView piece : version.split(u'.', Qt::SkipEmptyParts))
        numbers.append(numberOf(piece));
    return numbers;
}

bool UpdateManifestChoice::isNewer(QStringView candidate, QStringView reference)
{
    const QList<qint64> a = versionNumbers(candidate);
    const QList<qint64> b = versionNumbers(reference);
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const qint64 x = a.value(i, 0);
        const qint64 y = b.value(i, 0);
        if (x != y)
            return x > y;
    }
    return false;
}

} // namespace talvo::routing
