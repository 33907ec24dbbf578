/*
 * Parses, formats and measures accent colours. Every text enters through normalized, and rgb
 * builds on it, so the other functions see either six valid digits or nothing. readableOnWhite
 * joins the two directions: it writes a candidate with hex, reads it back with rgb and measures
 * its contrast.
 */
#include "Models/Quotes/QuoteAccent.h"

#include <algorithm>
#include <cmath>

namespace talvo::models::QuoteAccent {

namespace {

// WCAG's threshold for body text.
constexpr double accentReadableContrast = 4.5;
constexpr double accentDarkening = 0.92;
constexpr int accentMaxDarkenings = 40;

int accentByte(double component)
{
    // `!(x > 0)` also takes a component that is not a number to 0.
    if (!(component > 0))
        return 0;
    // Clamped before scaling, so the result stays within 0 to 255 and hex always prints two digits
    // per component; 0.5 gives 127.5 and rounds to 128.
    return static_cast<int>(std::round(std::min(component, 1.0) * 255.0));
}

double accentLinear(double c)
{
    if (std::isnan(c))
        c = 0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

// White has luminance 1, hence 1.05 on top; black gives 1.05 / 0.05 = 21.
double accentContrast(const QuoteRgb& c) { return 1.05 / (relativeLuminance(c.red, c.green, c.blue) + 0.05); }

} // namespace

const QList<QString>& palette()
{
    static const QList<QString> colours{QStringLiteral("3B4CC8"), QStringLiteral("1F2A5C"), QStringLiteral("0F6B48"),
                                        QStringLiteral("B85614"), QStringLiteral("8A1C3B"), QStringLiteral("2B2F3A")};
    return colours;
}

std::optional<QString> normalized(const QString& text)
{
    QString s = text.trimmed();
    // Removes every "#", wherever it stands, not just a leading one.
    s.remove(QLatin1Char('#'));
    s = s.toUpper();
    if (s.isEmpty())
        return std::nullopt;
    for (const QChar c : s)
        if (!((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || (c >= QLatin1Char('A') && c <= QLatin1Char('F'))))
            return std::nullopt;
    if (s.size() == 3) {
        QString expanded;
        // Each digit is doubled: "0AF" becomes "00AAFF".
        for (const QChar c : s)
            expanded.append(c).append(c);
        return expanded;
    }
    if (s.size() == 6)
        return s;
    return std::nullopt;
}

std::optional<QuoteRgb> rgb(const QString& text)
{
    const auto canonical = normalized(text);
    if (!canonical)
        return std::nullopt;
    const uint value = canonical->toUInt(nullptr, 16);
    return QuoteRgb{((value >> 16) & 0xFF) / 255.0, ((value >> 8) & 0xFF) / 255.0, (value & 0xFF) / 255.0};
}

QString hex(double red, double green, double blue)
{
    return QString::asprintf("%02X%02X%02X", accentByte(red), accentByte(green), accentByte(blue));
}

double relativeLuminance(double red, double green, double blue)
{
    return 0.2126 * accentLinear(red) + 0.7152 * accentLinear(green) + 0.0722 * accentLinear(blue);
}

double contrastOnWhite(const QString& text)
{
    const auto c = rgb(text);
    return c ? accentContrast(*c) : 1.0;
}

std::optional<QString> readableOnWhite(const QString& text)
{
    auto current = rgb(text);
    if (!current)
        return std::nullopt;
    // The limit only bounds the loop. White passes after ten darkenings: nine give 787878, just
    // short of the threshold, and ten give 6F6F6F.
    for (int attempt = 0; attempt < accentMaxDarkenings; ++attempt) {
        // Measured on the rounded colour that is given, not on the exact components.
        const QString candidate = hex(current->red, current->green, current->blue);
        if (accentContrast(*rgb(candidate)) >= accentReadableContrast)
            return candidate;
        // Applied to the exact components, not to the rounded candidate, so rounding errors do not
        // add up from step to step.
        current->red *= accentDarkening;
        current->green *= accentDarkening;
        current->blue *= accentDarkening;
    }
    return hex(current->red, current->green, current->blue);
}

} // namespace talvo::models::QuoteAccent
