#pragma once

// The accent colour of a quote design: whatever a user typed or the service
// sent, made canonical (six upper-case hexadecimal digits, no "#"), converted
// to and from components, and kept readable on a white page.

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Red, green and blue from 0 to 1.
struct QuoteRgb {
    double red = 0;
    double green = 0;
    double blue = 0;
    friend bool operator==(const QuoteRgb&, const QuoteRgb&) = default;
};

namespace QuoteAccent {

inline constexpr const char* defaultHex = "3B4CC8";
// The six preset accents offered to the user.
const QList<QString>& palette();

// The canonical six digits, a short form of three expanded; nothing when the text is no colour.
std::optional<QString> normalized(const QString& text);
std::optional<QuoteRgb> rgb(const QString& text);
// A component that is not a number counts as 0; components are clamped to 0...1.
QString hex(double red, double green, double blue);
// The relative luminance of WCAG 2.0 (0 to 1).
double relativeLuminance(double red, double green, double blue);
// From 1 to 21; 1 for a text that is no colour.
double contrastOnWhite(const QString& text);
// The colour darkened in steps until it reaches a contrast of 4.5 on white.
std::optional<QString> readableOnWhite(const QString& text);

} // namespace QuoteAccent

} // namespace talvo::models
