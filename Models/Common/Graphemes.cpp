/*
 * Walks a text from one grapheme boundary to the next, to count its characters or to cut after
 * some of them.
 */
#include "Models/Common/Graphemes.h"

#include <QTextBoundaryFinder>

namespace talvo::models {

qsizetype graphemeCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString firstGraphemes(const QString& text, qsizetype count)
{
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype seen = 0;
    qsizetype end = -1;
    while (seen < count && (end = finder.toNextBoundary()) != -1)
        ++seen;
    // With "ab" and a count of 5, the finder runs out at 2 and the whole text is returned.
    return seen < count || end < 0 ? text : text.left(end);
}

} // namespace talvo::models
