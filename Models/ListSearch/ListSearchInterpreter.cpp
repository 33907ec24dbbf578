#include "Models/ListSearch/ListSearchInterpreter.h"

#include "Models/Common/Graphemes.h"
#include "Models/Common/RecordHash.h"

#include <QHashFunctions>

namespace talvo::models::ListSearch {

size_t qHash(const StageOption& option, size_t seed) noexcept
{
    return hashing::combine(hashing::combine(seed, ::qHash(option.key)), ::qHash(option.label));
}

namespace {

template <std::size_t N>
bool listSearchBeginsWithKeyword(const QString& word, const std::array<const char16_t*, N>& keywords)
{
    for (const char16_t* keyword : keywords)
        if (word.startsWith(QStringView(keyword)))
            return true;
    return false;
}

// The folded entry, or one of its pieces split at white space, begins with the word.
bool listSearchEntryRecognises(const QString& entry, const QString& word)
{
    const QString folded = normalize(entry);
    if (folded.startsWith(word))
        return true;
    qsizetype start = -1;
    for (qsizetype i = 0; i <= folded.size(); ++i) {
        if (i == folded.size() || folded[i].isSpace()) {
            if (start >= 0 && QStringView(folded).mid(start, i - start).startsWith(word))
                return true;
            start = -1;
        } else if (start < 0) {
            start = i;
        }
    }
    return false;
}

} // namespace

QList<ListSearchToken> interpret(const QString& query, ListSearchScope scope, const Vocabulary& vocabulary,
                                 const QList<ListSearchToken>& existing, qint64 limit)
{
    QList<ListSearchToken> proposals;
    if (limit <= 0)
        return proposals;
    const auto propose = [&](const ListSearchToken& token) {
        if (!containsEquivalentToken(token.kind, token.value, existing)
            && !containsEquivalentToken(token.kind, token.value, proposals))
            proposals.append(token);
    };
    for (const QString& word : queryWords(query)) {
        if (graphemeCount(word) < 2)
            continue;
        if (listSearchBeginsWithKeyword(word, mineKeywords))
            propose(ListSearchToken::mine());
        if (scope == ListSearchScope::people) {
            if (listSearchBeginsWithKeyword(word, notContactedKeywords))
                propose(ListSearchToken::notContactedDays(proposedNotContactedDays));
        } else {
            if (listSearchBeginsWithKeyword(word, staleKeywords))
                propose(ListSearchToken::staleDays(proposedStaleDays));
            if (listSearchBeginsWithKeyword(word, dueThisWeekKeywords))
                propose(ListSearchToken::dueThisWeek());
        }
        for (const QString& city : vocabulary.cities)
            if (listSearchEntryRecognises(city, word))
                propose(ListSearchToken::city(city));
        for (const StageOption& stage : vocabulary.stages)
            if (listSearchEntryRecognises(stage.label, word))
                propose(ListSearchToken::stage(stage.key, stage.label));
        for (const QString& owner : vocabulary.owners)
            if (listSearchEntryRecognises(owner, word))
                propose(ListSearchToken::owner(owner));
        for (const QString& tag : vocabulary.tags)
            if (listSearchEntryRecognises(tag, word))
                propose(ListSearchToken::tag(tag));
    }
    if (proposals.size() > limit)
        proposals.resize(static_cast<qsizetype>(limit));
    return proposals;
}

} // namespace talvo::models::ListSearch
