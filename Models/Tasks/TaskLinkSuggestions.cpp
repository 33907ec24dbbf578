/*
 * Splits text into folded words and ranks candidates by how much of their name the text contains.
 * Both the text and the names go through words(), so they compare under the same folding.
 * suggest() scores the whole candidate list, sorts the matches, and only then drops repeated ids
 * and applies the limit.
 */
#include "Models/Tasks/TaskLinkSuggestions.h"

#include "Models/Common/Graphemes.h"
#include "Models/Common/RecordHash.h"
#include "Models/Common/SaturatingMath.h"
#include "Models/ListSearch/ListSearch.h"

#include <QHashFunctions>
#include <QSet>

#include <algorithm>

namespace talvo::models {

// Mixes in the same two fields that equality compares, so equal candidates hash alike.
size_t qHash(const TaskLinkCandidate& candidate, size_t seed) noexcept
{
    return hashing::combine(hashing::combine(seed, ::qHash(candidate.id)), ::qHash(candidate.name));
}

namespace TaskLinkSuggestions {

namespace {

bool isLinkWordCharacter(char32_t scalar)
{
    // Letters and numbers, and the spacing marks that belong inside words of some scripts.
    return QChar::isLetterOrNumber(scalar) || QChar::category(scalar) == QChar::Mark_SpacingCombining;
}

} // namespace

QStringList words(const QString& text)
{
    const QString folded = ListSearch::normalize(text);
    QStringList result;
    QString current;
    for (qsizetype i = 0; i < folded.size(); ++i) {
        char32_t scalar = folded[i].unicode();
        qsizetype units = 1;
        // A character outside the basic plane takes two UTF-16 units; it is classified as one
        // scalar, and the loop then steps over both.
        if (folded[i].isHighSurrogate() && i + 1 < folded.size() && folded[i + 1].isLowSurrogate()) {
            scalar = QChar::surrogateToUcs4(folded[i], folded[i + 1]);
            units = 2;
        }
        if (isLinkWordCharacter(scalar)) {
            current.append(QStringView(folded).mid(i, units));
        } else if (!current.isEmpty()) {
            result.append(current);
            current.clear();
        }
        i += units - 1;
    }
    if (!current.isEmpty())
        result.append(current);
    return result;
}

QList<TaskLinkCandidate> suggest(const QString& text, const QList<TaskLinkCandidate>& candidates, qint64 limit)
{
    if (limit <= 0)
        return {};
    const QStringList textWordList = words(text);
    const QSet<QString> textWords(textWordList.begin(), textWordList.end());
    if (textWords.isEmpty())
        return {};
    struct Scored {
        qint64 score;
        // Points into the caller's list, which isn't changed while the matches live.
        const TaskLinkCandidate* candidate;
    };
    QList<Scored> matches;
    for (const TaskLinkCandidate& candidate : candidates) {
        qint64 score = 0;
        bool matched = true;
        bool anyWord = false;
        // For the text "call Rossi in Milano" and the name "Rossi di Milano", "di" is skipped as
        // too short, and "rossi" and "milano" score 5 + 6 = 11.
        for (const QString& word : words(candidate.name)) {
            const qint64 length = graphemeCount(word);
            if (length < 3)
                continue;
            anyWord = true;
            if (!textWords.contains(word)) {
                matched = false;
                break;
            }
            score = saturatingAdd(score, length);
        }
        // Without anyWord, a name made only of short words, such as "Al Bo", would match every
        // text.
        if (matched && anyWord)
            matches.append({score, &candidate});
    }
    std::stable_sort(matches.begin(), matches.end(),
                     [](const Scored& a, const Scored& b) { return a.score > b.score; });
    QList<TaskLinkCandidate> result;
    QSet<QString> taken;
    for (const Scored& match : matches) {
        if (result.size() >= limit)
            break;
        // Matches are in score order by now, so an id listed twice keeps its best-scoring entry.
        if (taken.contains(match.candidate->id))
            continue;
        taken.insert(match.candidate->id);
        result.append(*match.candidate);
    }
    return result;
}

} // namespace TaskLinkSuggestions

} // namespace talvo::models
