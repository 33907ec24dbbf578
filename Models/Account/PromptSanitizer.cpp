/*
 * Cleans text in one pass over its code points, then trims and shortens the result. sanitize keeps
 * text in any script and measures it in user-perceived characters, while identifier keeps a small
 * ASCII set and shares none of the helpers.
 */
#include "Models/Account/PromptSanitizer.h"

#include "Models/Common/Graphemes.h"

#include <algorithm>
#include <array>

namespace talvo::models::PromptSanitizer {

namespace {

// Keep the stated size equal to the number of entries: a missing one would be filled with U+0000,
// which would then be dropped instead of becoming a blank.
constexpr std::array<char32_t, 24> removedScalars = {
    0x00AB, 0x00BB, 0x2039, 0x203A, 0x300A, 0x300B, 0x3008, 0x3009, 0x300C, 0x300D, 0x300E, 0x300F,
    0x0022, 0x201C, 0x201D, 0x201E, 0x201F, 0xFF02, 0x301D, 0x301E, 0x301F, 0x2033, 0x2036, 0x0060,
};

bool isRemovedQuote(char32_t scalar)
{
    return std::find(removedScalars.begin(), removedScalars.end(), scalar) != removedScalars.end();
}

bool isCombiningMark(char32_t scalar)
{
    switch (QChar::category(scalar)) {
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
        return true;
    default:
        return false;
    }
}

bool isPromptSeparator(char32_t scalar)
{
    // The category test below adds what isSpace leaves out, such as U+0000 and the zero width
    // space U+200B.
    if (QChar::isSpace(scalar))
        return true;
    switch (QChar::category(scalar)) {
    case QChar::Other_Control:
    case QChar::Other_Format:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
        return true;
    default:
        // The newline set also holds U+0085 (a control) and U+2028/U+2029 (above).
        return false;
    }
}

bool isBlankOrTab(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c.category() == QChar::Separator_Space;
}

QString trimBlanksAndTabs(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isBlankOrTab(text.at(begin)))
        ++begin;
    while (end > begin && isBlankOrTab(text.at(end - 1)))
        --end;
    return text.mid(begin, end - begin);
}

} // namespace

QString sanitize(const QString& text, int maxLength)
{
    QString output;
    bool previousRemoved = false;
    bool endsInSeparator = false;
    for (const char32_t scalar : text.toUcs4()) {
        if (isRemovedQuote(scalar)) {
            previousRemoved = true;
            // endsInSeparator is left as it was, so a quote standing between two blanks still
            // leaves only one.
            continue;
        }
        // An accent on a removed quote would otherwise land on whatever precedes it.
        if (previousRemoved && isCombiningMark(scalar))
            continue;
        previousRemoved = false;
        if (isPromptSeparator(scalar)) {
            // Separators at the start write nothing, and a run of them writes one blank.
            if (!output.isEmpty() && !endsInSeparator)
                output.append(QLatin1Char(' '));
            endsInSeparator = true;
            continue;
        }
        output.append(QString::fromUcs4(&scalar, 1));
        endsInSeparator = false;
    }
    output = trimBlanksAndTabs(output);
    // The cut can fall just after a blank, hence the second trim: "ab cd" with a limit of 3 gives
    // "ab".
    if (maxLength > 0 && maxLength < graphemeCount(output))
        output = firstGraphemes(output, maxLength).trimmed();
    return output;
}

QString identifier(const QString& text, int maxLength)
{
    QString kept;
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        // isLetterOrNumber accepts letters of every script, so the ASCII bound is needed:
        // "Caffè_1" gives "Caff_1".
        if (unit < 128 && (c.isLetterOrNumber() || unit == u'_' || unit == u'-'))
            kept.append(c);
    }
    // left() returns the whole text for a negative length, so the limit is raised to 0 first.
    return kept.left(std::max(maxLength, 0));
}

} // namespace talvo::models::PromptSanitizer
