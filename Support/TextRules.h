#pragma once

#include <QString>

namespace talvo {

// Trims space separators and tabs at both ends; line breaks stay.
QString trimmedOfSpacesAndTabs(const QString& text);

// A character that breaks a line: line feed, vertical tab, form feed,
// carriage return, next line, line separator, paragraph separator.
constexpr bool isLineBreak(char16_t c)
{
    return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029;
}
inline bool isLineBreak(QChar c) { return isLineBreak(c.unicode()); }

// Nothing but white space, or nothing at all.
bool isBlank(QStringView text);

// The C library's wording of an errno value, in the system's locale.
QString systemErrorText(int errorNumber);

} // namespace talvo
