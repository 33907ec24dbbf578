#pragma once

// Makes text a user typed safe to embed in an assistant prompt: no double
// quotation mark of any script (nor the grave accent) can end a quoted span,
// line breaks and control characters become single blanks, and the result is
// cut to a length. Pure functions.

#include <QString>

namespace talvo::models::PromptSanitizer {

inline constexpr int defaultMaxLength = 80;

// The cleaned text, at most `maxLength` user-perceived characters; 0 or less: no limit.
QString sanitize(const QString& text, int maxLength = defaultMaxLength);

// Only ASCII letters, digits, "_" and "-", at most `maxLength` of them (a negative limit gives nothing).
QString identifier(const QString& text, int maxLength);

} // namespace talvo::models::PromptSanitizer
