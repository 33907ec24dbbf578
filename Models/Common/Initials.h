#pragma once

#include <QString>

namespace talvo::models {

// The first user-perceived character of each of the first two words (split at
// U+0020 only), upper-cased: an accented letter or an emoji stays whole.
QString initialsOf(const QString& name);

} // namespace talvo::models
