/*
 * Joins the first graphemes of up to two words; a name without words gives an empty text.
 */
#include "Models/Common/Initials.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace talvo::models {

QString initialsOf(const QString& name)
{
    QString out;
    const QStringList words = name.split(u' ', Qt::SkipEmptyParts);
    for (qsizetype i = 0; i < words.size() && i < 2; ++i) {
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, words.at(i));
        const qsizetype end = finder.toNextBoundary();
        out += words.at(i).left(end > 0 ? end : words.at(i).size());
    }
    // Upper-casing can lengthen the result: "ß" becomes "SS".
    return out.toUpper();
}

} // namespace talvo::models
