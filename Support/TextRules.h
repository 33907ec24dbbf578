#pragma once

#include <QString>

namespace talvo {

// Trims space separators and tabs at both ends; line breaks stay.
QString trimmedOfSpacesAndTabs(const QString& text);

} // namespace talvo
