#include "Support/LocaleFormats.h"

#include <QTimeZone>

#include <memory>
#include <vector>

#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/simpletz.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

namespace talvo {

namespace {

icu::Locale icuLocale(const QLocale& locale)
{
    // QLocale's "C" has no ICU counterpart; ICU's root locale writes the
    // same neutral forms.
    if (locale.language() == QLocale::C)
        return icu::Locale::getRoot();
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale result = icu::Locale::forLanguageTag(locale.bcp47Name().toStdString(), status);
    return U_FAILURE(status) ? icu::Locale::getRoot() : result;
}

icu::UnicodeString toIcu(const QString& text)
{
    return icu::UnicodeString(reinterpret_cast<const UChar*>(text.utf16()), int32_t(text.size()));
}

QString fromIcu(const icu::UnicodeString& text)
{
    return QString(reinterpret_cast<const QChar*>(text.getBuffer()), text.length());
}

// The zone of `when` as ICU knows it; a fixed offset where the zone has no
// name ICU reads.
std::unique_ptr<icu::TimeZone> icuZone(const QDateTime& when)
{
    QByteArray zoneId;
    switch (when.timeSpec()) {
    case Qt::LocalTime:
        zoneId = QTimeZone::systemTimeZoneId();
        break;
    case Qt::UTC:
        zoneId = "UTC";
        break;
    case Qt::TimeZone:
        zoneId = when.timeZone().id();
        break;
    case Qt::OffsetFromUTC:
        break;
    }
    if (!zoneId.isEmpty()) {
        std::unique_ptr<icu::TimeZone> zone(
            icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(zoneId.toStdString())));
        if (zone && *zone != icu::TimeZone::getUnknown())
            return zone;
    }
    const int offsetMillis = when.offsetFromUtc() * 1000;
    return std::make_unique<icu::SimpleTimeZone>(offsetMillis, icu::UnicodeString("GMT"));
}

} // namespace

QString localizedDatePattern(const QString& skeleton, const QLocale& locale)
{
    if (skeleton.isEmpty())
        return {};
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !generator)
        return skeleton;
    const icu::UnicodeString pattern = generator->getBestPattern(toIcu(skeleton), status);
    if (U_FAILURE(status))
        return skeleton;
    return fromIcu(pattern);
}

struct DateSkeletonFormat::State {
    std::unique_ptr<icu::SimpleDateFormat> format;
    // The zone the format holds, as its QDateTime said it.
    Qt::TimeSpec spec = Qt::LocalTime;
    QByteArray zoneId;
    int offset = 0;
    bool hasZone = false;
};

DateSkeletonFormat::DateSkeletonFormat(const QString& skeleton, const QLocale& locale)
    : state_(std::make_unique<State>())
{
    if (skeleton.isEmpty())
        return;
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toIcu(localizedDatePattern(skeleton, locale)),
                                                          icuLocale(locale), status);
    if (U_SUCCESS(status))
        state_->format = std::move(format);
}

DateSkeletonFormat::~DateSkeletonFormat() = default;
DateSkeletonFormat::DateSkeletonFormat(DateSkeletonFormat&&) noexcept = default;
DateSkeletonFormat& DateSkeletonFormat::operator=(DateSkeletonFormat&&) noexcept = default;

QString DateSkeletonFormat::format(const QDateTime& when) const
{
    if (!when.isValid() || !state_->format)
        return {};
    const Qt::TimeSpec spec = when.timeSpec();
    const QByteArray zoneId = spec == Qt::LocalTime ? QTimeZone::systemTimeZoneId()
        : spec == Qt::TimeZone                      ? when.timeZone().id()
                                                    : QByteArray();
    const int offset = spec == Qt::OffsetFromUTC ? when.offsetFromUtc() : 0;
    if (!state_->hasZone || state_->spec != spec || state_->zoneId != zoneId || state_->offset != offset) {
        state_->format->adoptTimeZone(icuZone(when).release());
        state_->spec = spec;
        state_->zoneId = zoneId;
        state_->offset = offset;
        state_->hasZone = true;
    }
    icu::UnicodeString text;
    state_->format->format(UDate(when.toMSecsSinceEpoch()), text);
    return fromIcu(text);
}

QString formatDateSkeleton(const QDateTime& when, const QString& skeleton, const QLocale& locale)
{
    if (!when.isValid() || skeleton.isEmpty())
        return {};
    return DateSkeletonFormat(skeleton, locale).format(when);
}

QString formatList(const QStringList& items, const QLocale& locale)
{
    if (items.isEmpty())
        return {};
    if (items.size() == 1)
        return items.front();
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::ListFormatter> formatter(icu::ListFormatter::createInstance(icuLocale(locale), status));
    if (U_FAILURE(status) || !formatter)
        return items.join(QStringLiteral(", "));
    std::vector<icu::UnicodeString> parts;
    parts.reserve(size_t(items.size()));
    for (const QString& item : items)
        parts.push_back(toIcu(item));
    icu::UnicodeString text;
    formatter->format(parts.data(), int32_t(parts.size()), text, status);
    if (U_FAILURE(status))
        return items.join(QStringLiteral(", "));
    return fromIcu(text);
}

} // namespace talvo
