/*
 * Counts and cuts text by grapheme clusters, so a letter with its combining accent is one
 * character and is never split.
 */
#include "Models/Cards/CardText.h"

#include <QTextBoundaryFinder>

namespace talvo::models::cardtext {

qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype count = 0;
    // At the end the finder returns -1, which stops the loop; an empty text counts 0.
    while (finder.toNextBoundary() > 0)
        ++count;
    return count;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
    }
    return text.left(end);
}

} // namespace talvo::models::cardtext
