/*
 * Pulls quoted passages out of a free text and finds the transcript segment that holds one of
 * them. firstLocatedQuote() drives the work: quotes() cuts the text into characters, collects
 * candidates and filters them, then segmentIndex() looks for each in turn until one is found.
 * Quote and segments both go through normalize(), so the search itself is a plain substring test.
 * Nothing is kept between calls.
 */
#include "Models/Transcripts/TranscriptQuoteLocator.h"

#include "Models/Common/TextFolding.h"

#include <QSet>
#include <QTextBoundaryFinder>

namespace talvo::models::TranscriptQuoteLocator {

namespace {

constexpr qsizetype minimumPassageWords = 3;
constexpr qsizetype minimumPassageLength = 12;
constexpr qsizetype mostWordsSearched = 24;
constexpr qsizetype fewestPhraseWords = 3;
constexpr qsizetype shortPhraseLength = 7; // a phrase of 1 or 2 words must be longer than this

// The text cut into user-perceived characters.
QList<QStringView> characters(const QString& text)
{
    // The views point into the caller's string, which must stay alive and unchanged while the list
    // is used.
    QList<QStringView> pieces;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (finder.toNextBoundary() != -1) {
        const qsizetype end = finder.position();
        pieces.append(QStringView(text).mid(start, end - start));
        start = end;
    }
    return pieces;
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

// Needs a non-empty view, which characters() ensures. A surrogate pair is joined, so a letter
// outside the 16-bit range is classified as a whole.
char32_t firstScalar(QStringView character)
{
    if (character.size() >= 2 && character[0].isHighSurrogate() && character[1].isLowSurrogate())
        return QChar::surrogateToUcs4(character[0], character[1]);
    return character[0].unicode();
}

QString fold(const QString& text) { return foldedCaseAndAccents(text); }

qsizetype wordCount(const QString& text)
{
    qsizetype count = 0;
    bool inWord = false;
    for (const QChar c : text) {
        const bool space = c.isSpace();
        if (!space && !inWord)
            ++count;
        inWord = !space;
    }
    return count;
}

// Passages between a pair of distinct marks. An opening mark inside an open
// passage is part of it; a closing mark outside one is skipped.
void collectPaired(const QList<QStringView>& text, QStringView opening, QStringView closing, QStringList& out)
{
    // The first closing mark ends the passage, however many opening marks came before: “a “b” c”
    // yields a “b and nothing more. A passage still open at the end of the text is dropped.
    bool open = false;
    QString passage;
    for (QStringView c : text) {
        if (!open) {
            if (c == opening) {
                open = true;
                passage.clear();
            }
        } else if (c == closing) {
            out.append(passage);
            open = false;
        } else {
            passage += c;
        }
    }
}

// Passages between straight quotation marks: each one opens or closes in turn.
void collectStraight(const QList<QStringView>& text, QStringList& out)
{
    // With an odd number of marks, the text after the last one is dropped.
    bool open = false;
    QString passage;
    for (QStringView c : text) {
        if (c == u"\"") {
            if (open)
                out.append(passage);
            else
                passage.clear();
            open = !open;
        } else if (open) {
            passage += c;
        }
    }
}

} // namespace

QString normalize(const QString& text)
{
    // Kept in a named variable because the views from characters() point into it.
    const QString folded = fold(text);
    QString spaced;
    spaced.reserve(folded.size());
    for (QStringView c : characters(folded)) {
        const char32_t scalar = firstScalar(c);
        // The first scalar decides for the whole character, so marks still joined to a letter stay
        // with it.
        if (QChar::isLetterOrNumber(scalar))
            spaced += c;
        else
            spaced += u' ';
    }
    // Runs of separators shrink to one space here: "Don't  stop!" becomes "don t stop".
    return spaced.split(u' ', Qt::SkipEmptyParts).join(u' ');
}

QStringList quotes(const QString& text)
{
    const QList<QStringView> chars = characters(text);
    QStringList candidates;
    collectPaired(chars, u"\u201C", u"\u201D", candidates);
    collectPaired(chars, u"\u00AB", u"\u00BB", candidates);
    collectStraight(chars, candidates);

    QStringList accepted;
    QSet<QString> seen;
    for (const QString& candidate : std::as_const(candidates)) {
        const QString trimmed = candidate.trimmed();
        // A passage is dropped only when it falls short on both counts: "Too late" (2 words, 8
        // characters) goes, "Yes, absolutely" (2 words, 15 characters) stays.
        if (wordCount(trimmed) < minimumPassageWords && characterCount(trimmed) < minimumPassageLength)
            continue;
        const QString normalized = normalize(trimmed);
        // A passage of punctuation alone, such as "- - -", passes the word count but normalizes to
        // nothing.
        if (normalized.isEmpty() || seen.contains(normalized))
            continue;
        seen.insert(normalized);
        accepted.append(trimmed);
    }
    return accepted;
}

std::optional<qsizetype> segmentIndex(const QString& quote, const QList<TranscriptSegment>& segments)
{
    if (segments.isEmpty())
        return std::nullopt;
    QStringList texts;
    texts.reserve(segments.size());
    // Segments without text keep their entry too, so a position in texts is also the segment's
    // index.
    for (const TranscriptSegment& segment : segments)
        texts.append(normalize(segment.text));

    QStringList words = normalize(quote).split(u' ', Qt::SkipEmptyParts);
    if (words.size() > mostWordsSearched)
        words.resize(mostWordsSearched);
    // Longest phrase first: the first words must always be there.
    while (!words.isEmpty()) {
        const QString phrase = words.join(u' ');
        if (words.size() >= fewestPhraseWords || characterCount(phrase) > shortPhraseLength) {
            // All segments are tried before the phrase is shortened, so a longer match in a late
            // segment beats a shorter one in an early segment.
            for (qsizetype i = 0; i < texts.size(); ++i)
                if (texts[i].contains(phrase))
                    return i;
        }
        // A five-word quote is tried with 5, 4 and 3 words. Without this stop it would go on to
        // two words, which could match on length alone.
        if (words.size() <= fewestPhraseWords)
            break;
        words.removeLast();
    }
    return std::nullopt;
}

std::optional<LocatedQuote> firstLocatedQuote(const QString& text, const QList<TranscriptSegment>& segments)
{
    if (segments.isEmpty())
        return std::nullopt;
    // Passages follow the order of quotes(), not of the text: a located “…” passage wins over a
    // "…" one that stands before it.
    for (const QString& quote : quotes(text))
        if (const auto index = segmentIndex(quote, segments))
            return LocatedQuote{quote, *index};
    return std::nullopt;
}

} // namespace talvo::models::TranscriptQuoteLocator
