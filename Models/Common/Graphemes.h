#pragma once

// Lengths and cuts by user-perceived character (grapheme cluster): an accented
// letter written with a combining mark, a flag or an emoji sequence counts as one.

#include <QString>

namespace talvo::models {

qsizetype graphemeCount(const QString& text);
// The first `count` user-perceived characters; the whole text when it has no more.
QString firstGraphemes(const QString& text, qsizetype count);

} // namespace talvo::models
