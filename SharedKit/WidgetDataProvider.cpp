/*
 * Moves the widget snapshot between memory and its file, keeps the move index in the group's
 * defaults, and turns amounts into money texts. Loading, saving and clearing all locate the file
 * through fileURL, and the JSON work is left to WidgetCoders. The container and the defaults are
 * looked up anew on each call, so calls share no cached handle. The money functions are static:
 * they round first, let QLocale print the number, and take the symbol from currencySymbol, which
 * asks Qt before ICU.
 */
#include "SharedKit/WidgetDataProvider.h"

#include "SharedKit/ApiEnvironment.h"
#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"
#include "Support/SafeFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <unicode/ucurr.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string_view>

namespace talvo::sharedkit {

namespace {

TALVO_LOG_CATEGORY(lcWidgetData, "WidgetDataProvider")

const QString defaultLocale = QStringLiteral("it-IT");
const QString defaultCurrency = QStringLiteral("EUR");

// `value` rounded to `digits` decimals, half to even, judged on its shortest
// decimal text as ICU's number formatter does: 1.25 gives 1.2, 0.15 gives
// 0.2, 2.5 gives 2. Qt alone would round halves away from zero.
double roundedHalfEven(double value, int digits)
{
    // Room for any double in fixed notation: the largest has 309 digits before the point, the
    // smallest needs 324 after it.
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (written.ec != std::errc())
        return value;
    const std::string_view text(buffer, static_cast<std::size_t>(written.ptr - buffer));
    const std::size_t point = text.find('.');
    // Without a point, or with no more decimals than asked for, there is nothing to cut off and
    // the value goes back untouched.
    if (point == std::string_view::npos || text.size() - point - 1 <= static_cast<std::size_t>(digits))
        return value;
    const std::size_t cut = point + 1 + static_cast<std::size_t>(digits);
    const char next = text[cut];
    const bool restIsZero = text.substr(cut + 1).find_first_not_of('0') == std::string_view::npos;
    // With no decimals kept, the character before the cut is the point itself, so the last kept
    // digit is the one before it. Fixed notation writes at least a "0" there.
    const char lastKept = text[digits == 0 ? point - 1 : cut - 1];
    // With no decimals, 2.51 has a 5 followed by a 1, so it is above half and goes to 3. In 3.5
    // nothing follows and the kept 3 is odd, so it goes to 4; in 4.5 the kept 4 is even and stays.
    const bool up = next > '5' || (next == '5' && (!restIsZero || (lastKept - '0') % 2 == 1));

    const std::string_view kept = text.substr(0, digits == 0 ? point : cut);
    double truncated = 0;
    std::from_chars(kept.data(), kept.data() + kept.size(), truncated);
    // The kept text carries its sign, so the step must point away from zero: -3.5 is cut to -3,
    // then -1 is added to give -4. The sign comes from the value because -0.7 is cut to a zero.
    if (up)
        truncated += std::copysign(std::pow(10.0, -digits), value);
    // No "-0": a negative amount that rounds to nothing prints as 0.
    return truncated == 0.0 ? 0.0 : truncated;
}

// The fallback's number: the value truncated to an integer, or its plain text
// ("nan", "inf") when no integer can hold it.
QString plainNumber(double value)
{
    if (const auto whole = checkedInteger<qint64>(value))
        return QString::number(*whole);
    return QString::number(value);
}

// The locale's decimal rendering with at most `maxDigits` decimals, none
// written when they are zero; nothing for a value that is not a number.
std::optional<QString> localeDecimal(double value, const QLocale& locale, int maxDigits)
{
    if (!std::isfinite(value))
        return std::nullopt;
    const double rounded = roundedHalfEven(value, maxDigits);
    // Judged after rounding, not before: 2.04 with one decimal becomes 2.0 and prints as "2",
    // while 2.06 becomes 2.1 and keeps its decimal.
    const int digits = rounded == std::trunc(rounded) ? 0 : maxDigits;
    return locale.toString(rounded, 'f', digits);
}

// The locale's money rendering without decimals. Qt writes some locales'
// negative amounts in the accounting form "(€1,250)"; the widgets print the
// standard form, the locale's minus sign before the amount.
std::optional<QString> localeMoney(double amount, const QLocale& locale, const QString& symbol)
{
    if (!std::isfinite(amount))
        return std::nullopt;
    const double rounded = roundedHalfEven(amount, 0);
    // Qt is handed only the magnitude, so it has no negative amount to put in parentheses. The
    // amount is already whole, which leaves Qt nothing to round its own way.
    const QString magnitude = locale.toCurrencyString(std::fabs(rounded), symbol, 0);
    // The sign is taken from the rounded amount, so -0.4 prints as a plain zero without a minus.
    return rounded < 0 ? locale.negativeSign() + magnitude : magnitude;
}

// The symbol ICU's currency data gives an upper-case code in a locale;
// nothing when ICU has none.
std::optional<QString> icuCurrencySymbol(const QString& code, const QLocale& locale)
{
    // ICU reads exactly three characters of the code.
    if (code.size() != 3 || !std::all_of(code.cbegin(), code.cend(), [](QChar c) { return c >= u'A' && c <= u'Z'; }))
        return std::nullopt;
    // ICU takes the code as a zero-terminated string without a length, hence the fourth element.
    const UChar isoCode[4] = {code.at(0).unicode(), code.at(1).unicode(), code.at(2).unicode(), 0};
    const QByteArray localeName = locale.name().toLatin1();
    UBool isChoiceFormat = false;
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    const UChar* name =
        ucurr_getName(isoCode, localeName.constData(), UCURR_SYMBOL_NAME, &isChoiceFormat, &length, &status);
    // U_FAILURE lets ICU's warnings through, such as the one for falling back to a more general
    // locale; the name is still usable then.
    if (U_FAILURE(status) || !name || length <= 0)
        return std::nullopt;
    // The text belongs to ICU: it is copied here and must not be freed.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(name), length);
}

} // namespace

WidgetDataProvider::WidgetDataProvider(QString appGroupID, QString fileName, QString moveIndexKey)
    : appGroupID_(std::move(appGroupID)), fileName_(std::move(fileName)), moveIndexKey_(std::move(moveIndexKey))
{
}

const WidgetDataProvider& WidgetDataProvider::shared()
{
    // Built on the first call; the language makes that initialisation happen once even when
    // several threads arrive together.
    static const WidgetDataProvider provider(QString::fromLatin1(ApiEnvironment::appGroupIdentifier),
                                             QString::fromLatin1(ApiEnvironment::widgetDataFileName),
                                             QString::fromLatin1(ApiEnvironment::moveIndexKey));
    return provider;
}

std::optional<GroupDefaults> WidgetDataProvider::defaults() const { return GroupDefaults::open(appGroupID_); }

std::optional<QUrl> WidgetDataProvider::fileURL() const
{
    const std::optional<QString> container = AppGroup::containerPath(appGroupID_);
    if (!container)
        return std::nullopt;
    return QUrl::fromLocalFile(QDir(*container).filePath(fileName_));
}

WidgetData WidgetDataProvider::load() const
{
    const std::optional<QUrl> url = fileURL();
    if (!url)
        return WidgetData::empty();
    QFile file(url->toLocalFile());
    if (!file.open(QIODevice::ReadOnly))
        return WidgetData::empty();
    const QByteArray bytes = file.readAll();
    // A read that breaks off still returns the bytes it got, so the error state has to be checked
    // before they are decoded.
    if (file.error() != QFileDevice::NoError)
        return WidgetData::empty();
    try {
        return WidgetCoders::decode(bytes);
    } catch (const DecodeError& error) {
        qCWarning(lcWidgetData, "Istantanea dei widget illeggibile, si mostra quella vuota: %s", error.what());
        return WidgetData::empty();
    }
}

void WidgetDataProvider::save(const WidgetData& data) const
{
    const std::optional<QUrl> url = fileURL();
    if (!url)
        return;
    QByteArray bytes;
    // Encoding finishes before the file is touched, so a snapshot with a NaN in it leaves the
    // previous file in place.
    try {
        bytes = WidgetCoders::encode(data);
    } catch (const EncodeError& error) {
        qCWarning(lcWidgetData, "Istantanea dei widget non salvata: %s", error.what());
        return;
    }
    const FileStatus written = atomicWrite(url->toLocalFile(), bytes);
    if (!written.ok())
        qCWarning(lcWidgetData).noquote() << "Istantanea dei widget non salvata:" << written.error().description();
}

void WidgetDataProvider::clear() const
{
    if (const std::optional<QUrl> url = fileURL()) {
        const QString path = url->toLocalFile();
        // A file that was not there makes the removal return false, and the folder is then not
        // synced. The move index below is cleared either way.
        if (QFile::remove(path))
            syncFolder(QFileInfo(path).absolutePath());
    }
    if (const std::optional<GroupDefaults> suite = defaults())
        suite->remove(moveIndexKey_);
}

qint64 WidgetDataProvider::currentMoveIndex(qint64 count) const
{
    // This must come before the clamp, whose upper bound would otherwise lie below its lower one,
    // which std::clamp does not allow.
    if (count <= 0)
        return 0;
    const std::optional<GroupDefaults> suite = defaults();
    if (!suite)
        return 0;
    // Like any typed setting, a value of another type reads as missing.
    const std::optional<SettingValue> stored = suite->value(moveIndexKey_);
    const qint64 index = stored ? stored->asInteger().value_or(0) : 0;
    // A stored 7 with 3 moves gives 2, and a stored -1 gives 0. The stored number itself is not
    // corrected, so a longer list later sees the 7 again.
    return std::clamp<qint64>(index, 0, count - 1);
}

void WidgetDataProvider::setCurrentMoveIndex(std::optional<qint64> index) const
{
    // No range check is possible here, since the number of moves is not known; currentMoveIndex
    // applies it on reading.
    if (const std::optional<GroupDefaults> suite = defaults())
        suite->set(moveIndexKey_, SettingValue(index.value_or(0)));
}

bool WidgetDataProvider::isStale(Date updatedAt, const Clock& clock)
{
    // Exactly 3600 seconds is still fresh, and so is a date ahead of the clock, whose age is
    // negative.
    return clock.now().secondsSince(updatedAt) > staleAfterSeconds;
}

QString WidgetDataProvider::formatCurrency(double amount, const std::optional<QString>& locale,
                                           const std::optional<QString>& currency)
{
    const QLocale numbers(locale.value_or(defaultLocale));
    const QString code = currency.value_or(defaultCurrency);
    // A NaN or infinite amount has no locale form and falls through to the plain text, "nan EUR"
    // for example, with the code as the caller gave it.
    if (const auto text = localeMoney(amount, numbers, currencySymbol(code, locale)))
        return *text;
    return plainNumber(amount) + u' ' + code;
}

QString WidgetDataProvider::formatCompactCurrency(double amount, const std::optional<QString>& locale,
                                                  const std::optional<QString>& currency)
{
    // The size is judged without the sign, so -350000 is shortened to thousands just as 350000 is.
    // A NaN fails both comparisons and gets no suffix.
    const double magnitude = std::fabs(amount);
    double divisor = 1;
    QString suffix;
    if (magnitude >= 1000000) {
        divisor = 1000000;
        suffix = QStringLiteral("M");
    } else if (magnitude >= 1000) {
        divisor = 1000;
        suffix = QStringLiteral("K");
    }
    const double quotient = amount / divisor;
    const QLocale numbers(locale.value_or(defaultLocale));
    // 1250000 gives the quotient 1.25, which rounds to 1.2 and prints as "1,2" in it-IT; 2000000
    // prints as "2".
    const QString number = localeDecimal(quotient, numbers, divisor == 1000000 ? 1 : 0).value_or(plainNumber(quotient));
    return currencySymbol(currency.value_or(defaultCurrency), locale) + number + suffix;
}

QString WidgetDataProvider::currencySymbol(const QString& code, const std::optional<QString>& locale)
{
    const QLocale numbers(locale.value_or(defaultLocale));
    const QString upper = code.toUpper();
    // QLocale knows only the currency of its own territory, so EUR in it-IT is answered here and
    // USD goes on to ICU. The empty check keeps an empty code from matching a locale that has no
    // currency.
    if (!upper.isEmpty() && numbers.currencySymbol(QLocale::CurrencyIsoCode) == upper) {
        const QString own = numbers.currencySymbol(QLocale::CurrencySymbol);
        if (!own.isEmpty())
            return own;
    }
    // The last resort is the code as passed in, not its upper-case form.
    return icuCurrencySymbol(upper, numbers).value_or(code);
}

} // namespace talvo::sharedkit
