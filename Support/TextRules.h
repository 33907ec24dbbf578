#pragma once

#include <QString>

namespace talvo {

// Trims space separators and tabs at both ends; line breaks stay.
QString trimmedOfSpacesAndTabs(const QString& text);

// Nothing but white space, or nothing at all.
bool isBlank(QStringView text);

// The C library's wording of an errno value, in the system's locale.
QString systemErrorText(int errorNumber);

} // namespace talvo
