#pragma once

// The cleaning, checking and comparison of the contact values and links of a
// digital business card. A value that cannot be made safe is dropped whole:
// nothing is repaired halfway. Pure functions, safe on any thread.

#include "Models/Cards/ServiceDomains.h"

#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

namespace CardContactRules {

enum class SocialKind { linkedin, instagram };

inline constexpr int maxLabelLength = 60; // Unicode scalars of a link label
inline constexpr int minPhoneDigits = 6;  // ASCII digits of a phone number
inline constexpr int maxPhoneDigits = 15; // ASCII digits of a phone number
inline constexpr int maxURLLength = 500;  // characters of a normalised web link

// Whether any scalar lies above U+007F; false for an empty text.
bool containsNonASCII(const QString& text);
// Removes white space, line breaks and U+FEFF at both ends.
QString trimmed(const QString& text);
// Any scalar of the general category Cc or Cf.
bool containsControlCharacters(const QString& text);
// As above, except a zero width joiner between two ordinary scalars (emoji sequences).
bool containsUnsafeInvisibleCharacters(const QString& text);

bool isValidEmail(const std::optional<QString>& text);
std::optional<QUrl> mailtoURL(const std::optional<QString>& text);

QString digitsOnly(const std::optional<QString>& text);
// Trimmed, with no-break, narrow no-break and figure spaces made plain spaces.
QString cleanedPhone(const std::optional<QString>& text);
bool isValidPhone(const std::optional<QString>& text);
// "+" (when written) and the digits of a valid number.
std::optional<QString> dialNumber(const std::optional<QString>& text);

std::optional<QString> cleanLabel(const std::optional<QString>& text);

// The normalised absolute address of an http, https, mailto or tel link.
std::optional<QString> safeLinkURL(const std::optional<QString>& text);
// The normalised profile address of a handle or of a pasted profile address.
std::optional<QString> socialProfileURL(SocialKind kind, const std::optional<QString>& text);

// The link without its scheme prefix and trailing "/", for showing.
QString displayLink(const QString& text);

// Equal for two links that lead to the same page: scheme, letter case, "www.",
// default ports, trailing "/", fragment and non-reserved escapes do not count.
QString comparisonKey(const std::optional<QString>& link, bool ignoringQuery);

// RFC 3492 decoding of a label without its "xn--" prefix.
std::optional<QString> decodePunycodeLabel(const QString& label);

} // namespace CardContactRules
} // namespace talvo::models
