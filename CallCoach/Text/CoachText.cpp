#include "CallCoach/Text/CoachText.h"

#include "Support/TextRules.h"

#include <QTextBoundaryFinder>

#include <algorithm>
#include <array>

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

QString firstCharacters(const QString& text, int count)
{
    if (count <= 0)
        return QString();
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int taken = 0;
    while (taken < count) {
        if (finder.toNextBoundary() < 0)
            return text;
        ++taken;
    }
    return text.left(finder.position());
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

namespace {

// What one scalar of decomposed text becomes in the matching form.
enum class FoldStep { drop, separator, keep };

FoldStep foldStep(char32_t scalar, char32_t& folded)
{
    // Accents go: a decomposed letter keeps its base.
    if (QChar::category(scalar) == QChar::Mark_NonSpacing)
        return FoldStep::drop;
    folded = QChar::toCaseFolded(scalar);
    return QChar::isLetterOrNumber(folded) || QChar::isMark(folded) ? FoldStep::keep : FoldStep::separator;
}

// Below U+0300 nothing combines, so a text of such units decomposes unit by
// unit; what each unit becomes is worked out once, through the same Unicode
// tables, and looked up on every tick instead of decomposing the text.
constexpr char16_t latinEnd = 0x300;
struct LatinFold {
    std::array<char16_t, 6> steps{}; // 0 a separator, else a unit kept
    int count = 0;
};
struct LatinFolds {
    std::array<LatinFold, latinEnd> units{};
    int longest = 1; // the most units that any one becomes
};

const LatinFolds& latinFolds()
{
    static const LatinFolds table = [] {
        LatinFolds folds;
        for (char16_t unit = 0x80; unit < latinEnd; ++unit) {
            const QString decomposed = QString(QChar(unit)).normalized(QString::NormalizationForm_D);
            LatinFold& fold = folds.units[unit];
            for (const char32_t scalar : decomposed.toUcs4()) {
                char32_t folded = 0;
                const FoldStep step = foldStep(scalar, folded);
                if (step == FoldStep::drop)
                    continue;
                if (step == FoldStep::separator) {
                    fold.steps[static_cast<std::size_t>(fold.count++)] = 0;
                } else if (QChar::requiresSurrogates(folded)) {
                    fold.steps[static_cast<std::size_t>(fold.count++)] = QChar::highSurrogate(folded);
                    fold.steps[static_cast<std::size_t>(fold.count++)] = QChar::lowSurrogate(folded);
                } else {
                    fold.steps[static_cast<std::size_t>(fold.count++)] = char16_t(folded);
                }
            }
            folds.longest = std::max(folds.longest, fold.count);
        }
        return folds;
    }();
    return table;
}

} // namespace

QString foldedForMatching(const QString& text) { return foldedForMatching(QStringView(text)); }

QString foldedForMatching(QStringView text)
{
    // Runs on every coaching tick over the window's speech: one pass, writing
    // in place, with plain ASCII handled without the Unicode tables.
    const bool latin = std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() < latinEnd; });
    const QString decomposed = latin ? QString() : text.toString().normalized(QString::NormalizationForm_D);
    const QStringView source = latin ? text : QStringView(decomposed);
    const qsizetype size = source.size();
    // Room for every unit to become two, should a folding ever leave the
    // basic plane; a Latin unit as many as the longest in its table.
    const LatinFolds* const latinTable = latin ? &latinFolds() : nullptr;
    QString out((latin ? latinTable->longest : 2) * size, Qt::Uninitialized);
    QChar* const begin = out.data();
    QChar* end = begin;
    bool lastWasSeparator = true; // no space at the start
    const auto separate = [&] {
        if (!lastWasSeparator) {
            *end++ = u' ';
            lastWasSeparator = true;
        }
    };
    for (qsizetype i = 0; i < size;) {
        const char16_t unit = source.at(i).unicode();
        if (unit < 0x80) {
            ++i;
            if ((unit >= u'a' && unit <= u'z') || (unit >= u'0' && unit <= u'9')) {
                *end++ = QChar(unit);
                lastWasSeparator = false;
            } else if (unit >= u'A' && unit <= u'Z') {
                *end++ = QChar(char16_t(unit + (u'a' - u'A')));
                lastWasSeparator = false;
            } else {
                separate();
            }
            continue;
        }
        if (latinTable) {
            ++i;
            const LatinFold& fold = latinTable->units[unit];
            for (int k = 0; k < fold.count; ++k) {
                const char16_t step = fold.steps[static_cast<std::size_t>(k)];
                if (step == 0) {
                    separate();
                } else {
                    *end++ = QChar(step);
                    lastWasSeparator = false;
                }
            }
            continue;
        }
        char32_t scalar = unit;
        qsizetype length = 1;
        if (QChar::isHighSurrogate(unit) && i + 1 < size && source.at(i + 1).isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(source.at(i), source.at(i + 1));
            length = 2;
        }
        i += length;
        char32_t folded = 0;
        const FoldStep step = foldStep(scalar, folded);
        if (step == FoldStep::drop)
            continue;
        if (step == FoldStep::keep) {
            if (QChar::requiresSurrogates(folded)) {
                *end++ = QChar(QChar::highSurrogate(folded));
                *end++ = QChar(QChar::lowSurrogate(folded));
            } else {
                *end++ = QChar(char16_t(folded));
            }
            lastWasSeparator = false;
        } else {
            separate();
        }
    }
    if (end != begin && end[-1] == u' ')
        --end;
    out.truncate(end - begin);
    return out;
}

QStringList matchingWords(const QString& text) { return foldedForMatching(text).split(u' ', Qt::SkipEmptyParts); }

} // namespace talvo::coach
