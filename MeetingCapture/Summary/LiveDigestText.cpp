// The summariser's pure pieces: which lines a run gets, the prompt, and the
// cleaning and reading of what a generator wrote back.

#include "MeetingCapture/Summary/LiveSummarizer.h"
#include "Support/TextRules.h"

#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace talvo::capture {

namespace {

// Characters as a reader counts them (grapheme clusters), not UTF-16 units.
qsizetype characterCount(const QString& text)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    // The finder starts at 0 and returns -1 past the last boundary, so each successful step is one
    // cluster: a letter with a combining accent counts once.
    qsizetype count = 0;
    while (finder.toNextBoundary() >= 0)
        ++count;
    return count;
}

QString firstCharacters(const QString& text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    // Moves only from boundary to boundary, so the cut never splits a surrogate pair or parts an
    // accent from its letter. Text with fewer clusters than `count` comes back whole.
    qsizetype end = 0;
    while (taken < count) {
        const qsizetype next = finder.toNextBoundary();
        if (next < 0)
            return text;
        end = next;
        ++taken;
    }
    return text.left(end);
}

// White space and line breaks at both ends.
QString trimmed(const QString& text) { return text.trimmed(); }

} // namespace

RemoteDigestInput RemoteDigestInput::make(const std::optional<LiveSummarizerDigestSnapshot>& previous,
                                          const QList<meeting::TranscriptSegment>& lines)
{
    RemoteDigestInput input;
    if (previous) {
        input.previousHeadline = previous->headline;
        input.previousPoints = previous->points;
    }
    for (const auto& line : lines)
        input.lines.append(Line{line.speaker, line.text});
    return input;
}

std::optional<DigestGate::Pending> DigestGate::pendingLines(const QList<meeting::TranscriptSegment>& segments) const
{
    QList<meeting::TranscriptSegment> kept;
    // Starts at the old mark and only grows. With coveredThrough at 10, segments ending at 9, 10,
    // 12 and 15 leave the last two, and coverage becomes 15. Blank segments neither count nor move
    // it.
    double coverage = coveredThrough;
    for (const auto& segment : segments) {
        if (segment.end > coveredThrough && !isBlank(segment.text)) {
            kept.append(segment);
            coverage = std::max(coverage, segment.end);
        }
    }
    // Counted before the budget is applied, so a few very long lines cannot push the number below
    // the minimum.
    if (kept.size() < minimumNewSegments)
        return std::nullopt;
    // The coverage includes lines that the budget drops; once it becomes the new mark, they are
    // not offered again.
    return Pending{LiveSummarizer::budgetedLines(kept), coverage};
}

QList<meeting::TranscriptSegment> LiveSummarizer::budgetedLines(const QList<meeting::TranscriptSegment>& lines)
{
    QList<meeting::TranscriptSegment> taken;
    qsizetype total = 0;
    // Walks from the newest line back, so the oldest are the ones given up; prepend restores the
    // spoken order.
    for (auto it = lines.crbegin(); it != lines.crend(); ++it) {
        const qsizetype length = characterCount(it->text);
        // The newest line is taken even if it alone exceeds the budget, so non-empty input never
        // gives an empty result. The first line that does not fit ends the walk, which keeps the
        // lines taken consecutive.
        if (!taken.isEmpty() && total + length > characterBudget)
            break;
        total += length;
        taken.prepend(*it);
    }
    return taken;
}

QString LiveSummarizer::instructions()
{
    return QStringLiteral("Tieni aggiornato il riassunto di una riunione mentre si svolge.\n"
                          "Ricevi il riassunto precedente e solo le battute nuove: aggiornalo, non ripartire da zero.\n"
                          "Riporta unicamente ciò che è stato detto, senza aggiungere né interpretare.\n"
                          "Scrivi in italiano, asciutto e concreto.");
}

QString LiveSummarizer::plainTextRequest()
{
    return QStringLiteral("Scrivi il titolo sulla prima riga, poi fino a cinque punti, uno per riga. Niente JSON.");
}

QString LiveSummarizer::prompt(const std::optional<LiveSummarizerDigestSnapshot>& previous,
                               const QList<meeting::TranscriptSegment>& lines)
{
    QString previousPart;
    // A digest with neither headline nor points is treated like no digest, so the prompt never has
    // an empty section.
    if (previous && (!previous->headline.isEmpty() || !previous->points.isEmpty())) {
        QStringList parts;
        if (!previous->headline.isEmpty())
            parts.append(previous->headline);
        QStringList points;
        for (const auto& point : previous->points)
            points.append(QStringLiteral("- ") + point);
        // The headline and the points are joined separately, so if either is missing no blank line
        // is left in its place.
        const QString block = points.join(QLatin1Char('\n'));
        if (!block.isEmpty())
            parts.append(block);
        previousPart = parts.join(QLatin1Char('\n'));
    } else {
        previousPart = QStringLiteral("Nessuno: è l'inizio della riunione.");
    }
    QStringList lineTexts;
    for (const auto& line : lines)
        lineTexts.append(line.speaker ? *line.speaker + QStringLiteral(": ") + line.text : line.text);
    return QStringLiteral("Riassunto precedente:\n") + previousPart + QStringLiteral("\n\nBattute nuove:\n")
        + lineTexts.join(QLatin1Char('\n'));
}

QString LiveSummarizer::cleanedLine(const QString& line)
{
    static const QString markers = QStringLiteral("-*\u2022\u2013\u2014");
    // The white space after the number is required: "2) Costi" becomes "Costi", while "3.5
    // milioni" keeps its figure.
    static const QRegularExpression listNumber(QStringLiteral(R"(^\d+[.)]\s+)"),
                                               QRegularExpression::UseUnicodePropertiesOption);
    QString text = trimmed(line);
    // Trims after each marker, so nested bullets such as "- - x" go too. Markers are stripped
    // before the number is looked for, which turns "- 1. x" into "x".
    while (!text.isEmpty() && markers.contains(text.front()))
        text = trimmed(text.mid(1));
    text.remove(listNumber);
    return trimmed(text);
}

LiveSummarizer::Generated LiveSummarizer::parsePlainDigest(const QString& text)
{
    // A "\r\n" pair splits twice; the empty part between the two is skipped.
    static const QRegularExpression lineBreaks(QStringLiteral("[\n\v\f\r\u0085\u2028\u2029]"));
    QStringList pieces;
    for (const QString& piece : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        const QString cleaned = cleanedLine(piece);
        if (!cleaned.isEmpty())
            pieces.append(cleaned);
    }
    Generated digest;
    // Text with no usable line gives an empty digest, and pieces.first() below relies on this
    // return.
    if (pieces.isEmpty())
        return digest;
    digest.headline = firstCharacters(pieces.first(), 240);
    // Starts at 1 because the first piece is the headline; a single line therefore gives a
    // headline and no points.
    for (qsizetype i = 1; i < pieces.size() && digest.points.size() < maximumPoints; ++i)
        digest.points.append(firstCharacters(pieces[i], 400));
    return digest;
}

std::optional<LiveSummarizer::Digest> LiveSummarizer::normalizedDigest(const QString& headline,
                                                                       const QStringList& points, double coveredThrough)
{
    Digest digest;
    digest.headline = trimmed(headline);
    for (const auto& point : points) {
        const QString cleaned = cleanedLine(point);
        if (!cleaned.isEmpty())
            digest.points.append(cleaned);
    }
    // Tested after cleaning, so points made up only of bullets or spaces do not pass for a digest.
    if (digest.headline.isEmpty() && digest.points.isEmpty())
        return std::nullopt;
    // Cut only after the empty points are gone, so they take no places from real ones.
    if (digest.points.size() > maximumPoints)
        digest.points.resize(maximumPoints);
    digest.coveredThrough = coveredThrough;
    return digest;
}

} // namespace talvo::capture
