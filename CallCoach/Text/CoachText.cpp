#include "CallCoach/Text/CoachText.h"

#include "Support/TextRules.h"

#include <QTextBoundaryFinder>

namespace talvo::coach {

namespace {

const QString ellipsis = QStringLiteral("\u2026");

// White space is BMP only, so a unit-by-unit walk never splits a pair.
QString joinedWords(QStringView text)
{
    QString out;
    out.reserve(text.size());
    bool pendingSpace = false;
    for (const QChar c : text) {
        if (c.isSpace()) {
            pendingSpace = !out.isEmpty();
            continue;
        }
        if (pendingSpace)
            out += u' ';
        pendingSpace = false;
        out += c;
    }
    return out;
}

// The cut shared by both collapses: more than `limit` characters become
// `limit` - 1 of them, trimmed by `trim`, and the ellipsis.
template <class Trim>
QString cutToLimit(const QString& text, int limit, Trim trim)
{
    if (limit < 2 || text.size() <= limit)
        return text; // a character takes at least one unit
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    qsizetype keepEnd = 0;
    for (qsizetype boundary = finder.toNextBoundary(); boundary >= 0; boundary = finder.toNextBoundary()) {
        ++count;
        if (count == limit - 1)
            keepEnd = boundary;
        if (count > limit)
            return trim(text.left(keepEnd)) + ellipsis;
    }
    return text;
}

bool isLineBreak(char16_t c) { return (c >= 0x000A && c <= 0x000D) || c == 0x0085 || c == 0x2028 || c == 0x2029; }

} // namespace

QString collapsedWhitespace(const QString& text, int limit)
{
    return cutToLimit(joinedWords(text), limit, [](const QString& prefix) { return trimmedOfSpacesAndTabs(prefix); });
}

QString collapsedLines(const QString& text, int limit)
{
    QStringList lines;
    const qsizetype size = text.size();
    qsizetype lineStart = 0;
    for (qsizetype i = 0; i < size; ++i) {
        if (!isLineBreak(text.at(i).unicode()))
            continue;
        lines.append(joinedWords(QStringView(text).mid(lineStart, i - lineStart)));
        // CR LF is one break.
        if (text.at(i) == u'\r' && i + 1 < size && text.at(i + 1) == u'\n')
            ++i;
        lineStart = i + 1;
    }
    lines.append(joinedWords(QStringView(text).mid(lineStart)));
    return cutToLimit(lines.join(u'\n').trimmed(), limit, [](const QString& prefix) { return prefix.trimmed(); });
}

QString endWithinUtf16Units(const QString& text, qsizetype maxUnits)
{
    if (text.size() <= maxUnits)
        return text;
    if (maxUnits <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(text.size() - maxUnits);
    qsizetype start = finder.position();
    if (!finder.isAtBoundary())
        start = finder.toNextBoundary();
    if (start < 0)
        return QString();
    return text.mid(start);
}

QString foldedForMatching(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            stripped += c;
    const QString folded = stripped.toCaseFolded();

    QString out;
    out.reserve(folded.size());
    bool lastWasSeparator = false;
    const qsizetype size = folded.size();
    for (qsizetype i = 0; i < size;) {
        char32_t scalar = folded.at(i).unicode();
        qsizetype length = 1;
        if (QChar::isHighSurrogate(scalar) && i + 1 < size && folded.at(i + 1).isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(folded.at(i), folded.at(i + 1));
            length = 2;
        }
        if (QChar::isLetterOrNumber(scalar) || QChar::isMark(scalar)) {
            out += QStringView(folded).mid(i, length);
            lastWasSeparator = false;
        } else if (!out.isEmpty() && !lastWasSeparator) {
            out += u' ';
            lastWasSeparator = true;
        }
        i += length;
    }
    if (out.endsWith(u' '))
        out.chop(1);
    return out;
}

QStringList matchingWords(const QString& text) { return foldedForMatching(text).split(u' ', Qt::SkipEmptyParts); }

} // namespace talvo::coach
