#pragma once

// The text rules that every coach comparison and every coach text limit share.
// Pure functions over QString, safe on any thread.

#include <QString>
#include <QStringList>
#include <QStringView>

namespace talvo::coach {

// White space of any kind (line breaks included) collapsed to single spaces,
// none at either end. When `limit` is at least 2 and the result holds more
// than `limit` user-perceived characters, it becomes its first `limit` - 1
// characters, spaces and tabs trimmed off, followed by "…": the result never
// exceeds the limit and never splits a character.
QString collapsedWhitespace(const QString& text, int limit);

// As collapsedWhitespace, line by line: line breaks stay (empty lines too, so
// paragraphs survive), the whole text is trimmed, and the cut is the same.
QString collapsedLines(const QString& text, int limit);

// The end of `text` in whole user-perceived characters that together take at
// most `maxUnits` UTF-16 units: a character that the cut would split is left out.
QString endWithinUtf16Units(const QString& text, qsizetype maxUnits);

// The first `count` user-perceived characters of `text`, cut without ellipsis.
QString firstCharacters(const QString& text, int count);

// The matching form of a text: case and accents folded, letters, marks and
// digits kept, every run of anything else one space, none at either end. Two
// texts that differ only in case, accents, punctuation or spacing fold alike.
QString foldedForMatching(const QString& text);
QString foldedForMatching(QStringView text);

// The words of the matching form, empty pieces left out.
QStringList matchingWords(const QString& text);

} // namespace talvo::coach
