/*
 * Turns live transcript data into what the views show, search and copy, keeping no state between
 * calls. Search folds the text one grapheme at a time with a map back to the source, so a match in
 * the folded text can be marked in the original. Counting and cutting use the same grapheme
 * boundaries, and the shortened latest line is built on them. The run functions escape their text
 * before adding markup; htmlParagraph expects runs that are escaped already.
 */
#include "Talvo_Desk/Common/LiveTranscriptText.h"

#include "Models/Common/TextFolding.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/ClockText.h"
#include "Talvo_Desk/Common/MeetingLabels.h"

#include <QTextBoundaryFinder>

namespace talvo::desk::live {

namespace {

// The text folded character by character, so that every unit of the folded
// text knows the character of the source it came from.
struct FoldedSource {
    QString folded;
    // One entry for each UTF-16 unit of `folded`: where its source character starts and, in the
    // list below, where it ends (exclusive). Both lists must stay as long as `folded`, since
    // matches index straight into them.
    QList<qsizetype> sourceStart;
    QList<qsizetype> sourceEnd;
};

FoldedSource foldedSource(const QString& text)
{
    FoldedSource result;
    result.folded.reserve(text.size());
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    // The finder starts at 0, so the first boundary it returns is the end of the first character.
    // An empty text gives -1 at once.
    for (qsizetype next = finder.toNextBoundary(); next != -1; next = finder.toNextBoundary()) {
        const QString folded = models::foldedCaseAndAccents(text.mid(start, next - start));
        result.folded.append(folded);
        // Folding may change the number of units. Each one gets the bounds of the whole character,
        // so no range can begin or end inside it.
        for (qsizetype unit = 0; unit < folded.size(); ++unit) {
            result.sourceStart.append(start);
            result.sourceEnd.append(next);
        }
        start = next;
    }
    return result;
}

// HexArgb keeps the alpha, so a translucent colour survives the trip through markup.
QString colorText(const QColor& color) { return color.name(QColor::HexArgb); }

} // namespace

QString searchNeedle(const QString& query)
{
    const auto isBlank = [](QChar c) { return c == u' ' || c == u'\t'; };
    qsizetype first = 0;
    qsizetype last = query.size();
    while (first < last && isBlank(query[first]))
        ++first;
    while (last > first && isBlank(query[last - 1]))
        --last;
    return query.mid(first, last - first);
}

bool containsNeedle(const QString& text, const QString& needle)
{
    if (needle.isEmpty())
        return false;
    const QString folded = models::foldedCaseAndAccents(needle);
    // An empty string is contained in every string, so a needle that folds to nothing is ruled out
    // first.
    return !folded.isEmpty() && foldedSource(text).folded.contains(folded);
}

QList<TextRange> needleRanges(const QString& text, const QString& needle)
{
    QList<TextRange> ranges;
    const QString foldedNeedle = models::foldedCaseAndAccents(needle);
    if (foldedNeedle.isEmpty())
        return ranges;
    const FoldedSource source = foldedSource(text);
    qsizetype from = 0;
    while (true) {
        const qsizetype at = source.folded.indexOf(foldedNeedle, from);
        if (at < 0)
            break;
        const qsizetype start = source.sourceStart[at];
        // The end comes from the last matched unit. With "fe" in "Cafe" plus a combining accent,
        // the match at 2 ends at 5, so the range is 3 long and takes the accent with it.
        const qsizetype end = source.sourceEnd[at + foldedNeedle.size() - 1];
        // A match inside a character already covered joins the range before.
        if (!ranges.isEmpty() && start < ranges.last().start + ranges.last().length)
            ranges.last().length = end - ranges.last().start;
        else
            ranges.append({start, end - start});
        // The needle is not empty here, so the search moves on each time and the loop ends. "aa"
        // in "aaa" is found once, at 0.
        from = at + foldedNeedle.size();
    }
    return ranges;
}

qsizetype characterCount(const QString& text)
{
    qsizetype count = 0;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

QString lastCharacters(const QString& text, qsizetype count)
{
    if (count <= 0)
        return {};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.toEnd();
    qsizetype start = text.size();
    for (qsizetype taken = 0; taken < count; ++taken) {
        const qsizetype previous = finder.toPreviousBoundary();
        // Fewer characters than asked for: `start` is already at the beginning, and the whole text
        // is returned.
        if (previous == -1)
            break;
        start = previous;
    }
    return text.mid(start);
}

QString speakerLabel(const capture::LiveTurn& turn)
{
    return turn.track == meeting::SpeakerTrack::microphone ? text("mac.live.you") : speakerName(turn.speaker);
}

QString turnCopyText(const capture::LiveTurn& turn)
{
    const QString words = turn.finalText.isEmpty() ? turn.displayText() : turn.finalText;
    // One arg call with three texts fills the places in a single pass, so a "%2" among the words
    // stays as it is.
    return QStringLiteral("[%1] %2: %3").arg(formatClock(turn.start), speakerLabel(turn), words);
}

QString turnAccessibleLabel(const capture::LiveTurn& turn)
{
    return speakerLabel(turn) + QStringLiteral(", ") + formatClock(turn.start);
}

TurnsSignature TurnsSignature::of(const QList<capture::LiveTurn>& turns)
{
    if (turns.isEmpty())
        return {};
    // A change to an earlier turn's text leaves the signature equal; only the last turn's text is
    // measured.
    return {turns.size(), turns.last().id, characterCount(turns.last().displayText())};
}

ScrollSnapshot ScrollSnapshot::of(double offset, double visibleHeight, double contentHeight)
{
    // With content 1000 high and 400 visible, offset 552 is the first that counts as the bottom.
    // Content shorter than the view is at the bottom from offset 0.
    return {offset, offset + visibleHeight >= contentHeight - bottomSlack};
}

std::optional<ScrollChange> scrollChange(const std::optional<ScrollSnapshot>& before, const ScrollSnapshot& now)
{
    // An empty `before` equals no snapshot, so the first one is reported as a change, with movedUp
    // false.
    if (before == now)
        return std::nullopt;
    return ScrollChange{now.atBottom, before && now.offset < before->offset - 1};
}

std::optional<QString> captureProblemText(const capture::CaptureHealthStatus& health, bool systemAudioMissing,
                                          const meeting::SpeakerRoster& roster)
{
    const auto troubled = health.degradedTracks();
    if (troubled.contains(meeting::SpeakerTrack::microphone))
        return text("mac.live.problem.mic");
    if (systemAudioMissing || troubled.contains(meeting::SpeakerTrack::system))
        return text("mac.live.problem.system %@", speakerName(roster.speakerLabel(meeting::SpeakerTrack::system)));
    return std::nullopt;
}

LatestLine LatestLine::of(const capture::LiveTurn& turn)
{
    QString body = turn.displayText();
    if (characterCount(body) > limit) {
        QString tail = lastCharacters(body, limit);
        const qsizetype space = tail.indexOf(u' ');
        // The cut can fall inside a word, so what precedes the first space is dropped. Without a
        // space the cut stands, and with the ellipsis the line reaches 112 characters.
        if (space >= 0)
            tail = tail.mid(space + 1);
        body = QStringLiteral("\u2026 ") + tail;
    }
    // Capped by the body: if the volatile text is longer than the shortened line, all of it turns
    // pale, the ellipsis included.
    const qsizetype paleCount = std::min(characterCount(body), characterCount(turn.volatileText));
    LatestLine line;
    line.pale = lastCharacters(body, paleCount);
    line.firm = body.left(body.size() - line.pale.size());
    return line;
}

QString htmlRun(const QString& text, const RunStyle& style)
{
    if (text.isEmpty())
        return {};
    QString css;
    if (style.color.isValid())
        css += QStringLiteral("color:%1;").arg(colorText(style.color));
    if (style.background.isValid())
        css += QStringLiteral("background-color:%1;").arg(colorText(style.background));
    const QString escaped = text.toHtmlEscaped();
    return css.isEmpty() ? escaped : QStringLiteral("<span style=\"%1\">%2</span>").arg(css, escaped);
}

// The gap is filled in before the runs, so a "%1" in the transcript is not taken for a
// placeholder.
QString htmlParagraph(const QString& runs, int lineGap)
{
    if (lineGap <= 0)
        return QStringLiteral("<span style=\"white-space:pre-wrap\">%1</span>").arg(runs);
    // Qt's own line height: that many pixels added between the lines.
    return QStringLiteral("<p style=\"white-space:pre-wrap;line-height:%1px;-qt-line-height-type:line-distance\">"
                          "%2</p>")
        .arg(lineGap)
        .arg(runs);
}

QString styledRun(const QString& text, const QColor& color, bool bold)
{
    if (text.isEmpty())
        return {};
    // Escaping comes before the tags are added; the other way round the tags would show as text.
    QString run = text.toHtmlEscaped();
    if (bold)
        run = QStringLiteral("<b>%1</b>").arg(run);
    if (color.isValid())
        run = QStringLiteral("<font color=\"%1\">%2</font>").arg(colorText(color), run);
    return run;
}

} // namespace talvo::desk::live
