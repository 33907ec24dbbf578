#pragma once

// Lengths of card texts in user-perceived characters (grapheme clusters): a
// letter with its marks, an emoji sequence or a CR LF pair count as one.

#include <QString>

namespace talvo::models::cardtext {

qsizetype characterCount(const QString& text);
// The first `count` characters, never splitting one.
QString firstCharacters(const QString& text, qsizetype count);

} // namespace talvo::models::cardtext
