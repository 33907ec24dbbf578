#include "Support/LocaleFormats.h"

#include <QHash>
#include <QMutex>
#include <QTimeZone>

#include <cmath>
#include <memory>
#include <vector>

#include <unicode/dtptngen.h>
#include <unicode/listformatter.h>
#include <unicode/reldatefmt.h>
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

// What tells two locales apart for ICU (icuLocale).
QString localeKey(const QLocale& locale)
{
    return locale.language() == QLocale::C ? QStringLiteral("C") : locale.bcp47Name();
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

QString generatedDatePattern(const QString& skeleton, const QLocale& locale)
{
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

} // namespace

QString localizedDatePattern(const QString& skeleton, const QLocale& locale)
{
    if (skeleton.isEmpty())
        return {};
    // Making ICU's pattern generator reads the locale's whole calendar data,
    // milliseconds each time: a window listing its meetings asks for the same
    // few skeletons over and over. The answer depends on the skeleton and the
    // ICU locale alone (icuLocale).
    const QString key = localeKey(locale) + QLatin1Char('\n') + skeleton;
    static QMutex mutex;
    static QHash<QString, QString> patterns;
    {
        const QMutexLocker lock(&mutex);
        if (const auto found = patterns.constFind(key); found != patterns.cend())
            return *found;
    }
    QString pattern = generatedDatePattern(skeleton, locale);
    const QMutexLocker lock(&mutex);
    patterns.insert(key, pattern);
    return pattern;
}

namespace {

// A format made for one ICU locale and skeleton, and the zone it holds as its
// last QDateTime said it.
struct MadeFormat {
    std::unique_ptr<icu::SimpleDateFormat> format;
    Qt::TimeSpec spec = Qt::LocalTime;
    QByteArray zoneId;
    int offset = 0;
    bool hasZone = false;
};

// The formats this thread has made, by ICU locale and skeleton. Making one
// reads the locale's symbols and number formats (tens of microseconds), and
// every list a window makes anew asks for the same few; ICU's formats are not
// to be shared between threads, so each thread keeps its own. The keys are
// the skeletons the app writes in the languages it has; should more come,
// all are let go and made again as asked: nothing holds an entry between
// dates.
MadeFormat& madeFormat(const QString& key, const QString& skeleton, const QLocale& locale)
{
    constexpr qsizetype kept = 32;
    thread_local QHash<QString, std::shared_ptr<MadeFormat>> formats;
    if (const auto found = formats.constFind(key); found != formats.cend())
        return **found;
    if (formats.size() >= kept)
        formats.clear();
    auto made = std::make_shared<MadeFormat>();
    UErrorCode status = U_ZERO_ERROR;
    auto format = std::make_unique<icu::SimpleDateFormat>(toIcu(localizedDatePattern(skeleton, locale)),
                                                          icuLocale(locale), status);
    if (U_SUCCESS(status))
        made->format = std::move(format);
    return **formats.insert(key, std::move(made));
}

} // namespace

struct DateSkeletonFormat::State {
    QString skeleton;
    QLocale locale;
    // The locale and skeleton, as the thread's formats are kept by.
    QString key;
};

DateSkeletonFormat::DateSkeletonFormat(const QString& skeleton, const QLocale& locale)
    : state_(std::make_unique<State>())
{
    state_->skeleton = skeleton;
    state_->locale = locale;
    state_->key = localeKey(locale) + QLatin1Char('\n') + skeleton;
}

DateSkeletonFormat::~DateSkeletonFormat() = default;
DateSkeletonFormat::DateSkeletonFormat(DateSkeletonFormat&&) noexcept = default;
DateSkeletonFormat& DateSkeletonFormat::operator=(DateSkeletonFormat&&) noexcept = default;

QString DateSkeletonFormat::format(const QDateTime& when) const
{
    if (!when.isValid() || state_->skeleton.isEmpty())
        return {};
    MadeFormat& made = madeFormat(state_->key, state_->skeleton, state_->locale);
    if (!made.format)
        return {};
    const Qt::TimeSpec spec = when.timeSpec();
    const QByteArray zoneId = spec == Qt::LocalTime ? QTimeZone::systemTimeZoneId()
        : spec == Qt::TimeZone                      ? when.timeZone().id()
                                                    : QByteArray();
    const int offset = spec == Qt::OffsetFromUTC ? when.offsetFromUtc() : 0;
    if (!made.hasZone || made.spec != spec || made.zoneId != zoneId || made.offset != offset) {
        made.format->adoptTimeZone(icuZone(when).release());
        made.spec = spec;
        made.zoneId = zoneId;
        made.offset = offset;
        made.hasZone = true;
    }
    icu::UnicodeString text;
    made.format->format(UDate(when.toMSecsSinceEpoch()), text);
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

QString formatRelativeDate(const QDateTime& when, const QDateTime& now, const QLocale& locale)
{
    if (!when.isValid() || !now.isValid())
        return QString();
    const double seconds = static_cast<double>(now.msecsTo(when)) / 1000.0;
    const double magnitude = std::abs(seconds);
    struct Step {
        double seconds;
        URelativeDateTimeUnit unit;
    };
    // The largest unit of which at least one whole fits, as a calendar would count it roughly.
    static constexpr Step steps[] = {
        {365.0 * 86400, UDAT_REL_UNIT_YEAR}, {30.0 * 86400, UDAT_REL_UNIT_MONTH}, {7.0 * 86400, UDAT_REL_UNIT_WEEK},
        {86400, UDAT_REL_UNIT_DAY},          {3600, UDAT_REL_UNIT_HOUR},          {60, UDAT_REL_UNIT_MINUTE},
    };
    double amount = std::trunc(seconds);
    URelativeDateTimeUnit unit = UDAT_REL_UNIT_SECOND;
    for (const Step& step : steps) {
        if (magnitude >= step.seconds) {
            amount = std::trunc(seconds / step.seconds);
            unit = step.unit;
            break;
        }
    }
    UErrorCode status = U_ZERO_ERROR;
    icu::RelativeDateTimeFormatter formatter(icuLocale(locale), nullptr, UDAT_STYLE_LONG, UDISPCTX_CAPITALIZATION_NONE,
                                             status);
    if (U_FAILURE(status))
        return QString();
    icu::UnicodeString text;
    // format() names the day before, the day after and now where the language can.
    formatter.format(amount, unit, text, status);
    return U_FAILURE(status) ? QString() : fromIcu(text);
}

} // namespace talvo
