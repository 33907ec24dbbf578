#include "Models/Deals/DealSearch.h"

#include <algorithm>
#include <array>
#include <vector>

namespace talvo::models::DealSearch {

namespace {

QString foldedSlowly(const QString& text)
{
    const QString decomposed = text.normalized(QString::NormalizationForm_D);
    QString stripped;
    stripped.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (!c.isMark())
            stripped.append(c);
    return stripped.toLower();
}

// Typing re-normalises every deal's texts at each key press. Below U+3000
// (Latin, Greek, Cyrillic, the dashes and quotes of typeset text) characters
// take a table built once from the full rule: with the marks dropped, folding
// character by character gives what folding the whole text gives. 0 marks a
// character that folds to more than one unit (or NUL): it takes the full rule.
constexpr char16_t tableEnd = 0x3000;

const std::array<char16_t, tableEnd>& foldTable()
{
    static const std::array<char16_t, tableEnd> folds = [] {
        std::array<char16_t, tableEnd> table{};
        for (char16_t code = 1; code < tableEnd; ++code) {
            const QString folded = foldedSlowly(QString(QChar(code)));
            table[code] = folded.size() == 1 ? folded.at(0).unicode() : u'\0';
        }
        return table;
    }();
    return folds;
}

// Folds `text` into `out`, reusing its memory: scoring folds four texts of
// every deal at every key press, and a fresh string each time would cost an
// allocation apiece.
void foldInto(QStringView text, QString& out)
{
    const QStringView trimmed = text.trimmed();
    const auto& folds = foldTable();
    out.resize(trimmed.size());
    QChar* target = out.data();
    for (qsizetype i = 0; i < trimmed.size(); ++i) {
        const char16_t code = trimmed[i].unicode();
        const char16_t folded = code < tableEnd ? folds[code] : u'\0';
        if (folded == u'\0') {
            out = foldedSlowly(trimmed.toString());
            return;
        }
        target[i] = QChar(folded);
    }
}

bool isWordSeparator(QChar c)
{
    return c.isSpace() || c == QLatin1Char('@') || c == QLatin1Char('.') || c == QLatin1Char('_')
        || c == QLatin1Char('-');
}

bool hasWordSeparator(const QString& text) { return std::any_of(text.cbegin(), text.cend(), isWordSeparator); }

int fieldLevel(const QString* text, const QString& query)
{
    if (!text || text->isEmpty())
        return 0;
    thread_local QString folded;
    foldInto(*text, folded);
    return matchLevel(folded, query);
}

const QString* present(const std::optional<QString>& text) { return text ? &*text : nullptr; }

// Last communication first (a deal without one after those with one), then last update.
bool recentBefore(const Deal& a, const Deal& b)
{
    const auto& aTalk = a.lastCommunicationDate;
    const auto& bTalk = b.lastCommunicationDate;
    if (aTalk.has_value() != bTalk.has_value())
        return aTalk.has_value();
    if (aTalk && *aTalk != *bTalk)
        return *bTalk < *aTalk;
    return b.updatedAt < a.updatedAt;
}

bool rankedBefore(const Scored& a, const Scored& b)
{
    if (a.demoted != b.demoted)
        return !a.demoted;
    if (a.score != b.score)
        return a.score > b.score;
    return recentBefore(*a.deal, *b.deal);
}

// `query` (not empty) at `at` of `text`, the first unit compared inline:
// most places differ there, and the library call costs more than the test.
bool queryAt(QStringView text, qsizetype at, QStringView query)
{
    return text.size() - at >= query.size() && text[at] == query[0]
        && std::equal(query.begin() + 1, query.end(), text.begin() + at + 1);
}

// The scores a query can give, each to its own run of the result: a
// deal's run follows from whether it is demoted and from its score, and
// within a run the deals keep the index's order by recency.
constexpr int maximumScore = 12;
constexpr int runCount = 2 * maximumScore;

int runOf(bool demoted, int score) { return (demoted ? maximumScore : 0) + maximumScore - score; }

} // namespace

struct Index::Prepared {
    // Where one deal's folded text lies in `folded`, and where the positions
    // of its words after the first lie in `wordStarts`.
    struct FoldedSpan {
        quint32 begin = 0;
        quint32 size = 0;
        quint32 wordsBegin = 0;
        quint32 wordsEnd = 0;
    };
    // Per deal in order of recency: the deal's place in deals_ and its four
    // texts, lead name, title, company and next action.
    struct Entry {
        std::array<FoldedSpan, 4> texts;
        qsizetype deal = 0;
        bool demoted = false;
    };
    std::vector<Entry> entries;
    QString folded;
    std::vector<quint32> wordStarts;

    FoldedSpan add(const QString* text)
    {
        FoldedSpan span;
        span.begin = static_cast<quint32>(folded.size());
        span.wordsBegin = span.wordsEnd = static_cast<quint32>(wordStarts.size());
        if (!text || text->isEmpty())
            return span;
        thread_local QString one;
        foldInto(*text, one);
        folded.append(one);
        span.size = static_cast<quint32>(one.size());
        for (qsizetype at = 1; at < one.size(); ++at)
            if (isWordSeparator(one.at(at - 1)) && !isWordSeparator(one.at(at)))
                wordStarts.push_back(static_cast<quint32>(at));
        span.wordsEnd = static_cast<quint32>(wordStarts.size());
        return span;
    }

    // What matchLevel() gives for the text and a query that is not empty.
    int level(const FoldedSpan& span, QStringView query, bool queryHasSeparator) const
    {
        if (span.size < query.size())
            return 0;
        const QStringView text(folded.constData() + span.begin, span.size);
        if (queryAt(text, 0, query))
            return text.size() == query.size() ? 4 : 3;
        // A query holding a separator starts no word; one without starts
        // none at a separator either, so only the words' own starts count.
        if (!queryHasSeparator)
            for (quint32 word = span.wordsBegin; word < span.wordsEnd; ++word)
                if (queryAt(text, wordStarts[word], query))
                    return 2;
        return text.contains(query) ? 1 : 0;
    }

    // What score() gives for the deal's fields.
    int score(const Entry& entry, QStringView query, bool queryHasSeparator) const
    {
        const int strong = 3
            * std::max(level(entry.texts[0], query, queryHasSeparator),
                       level(entry.texts[1], query, queryHasSeparator));
        // Company and next action weigh one level each, at most 4: past
        // that the lead name or the title has decided.
        if (strong > 4)
            return strong;
        return std::max(
            {strong, level(entry.texts[2], query, queryHasSeparator), level(entry.texts[3], query, queryHasSeparator)});
    }
};

QString normalize(const QString& text)
{
    QString result;
    foldInto(text, result);
    return result;
}

int matchLevel(const QString& text, const QString& query)
{
    if (!query.isEmpty() && !text.contains(query))
        return 0;
    if (text == query)
        return 4;
    if (text.startsWith(query))
        return 3;
    // A word is a run between separators; a query holding a separator starts none.
    if (!query.isEmpty() && !hasWordSeparator(query)) {
        for (qsizetype at = text.indexOf(query); at >= 0; at = text.indexOf(query, at + 1))
            if (at == 0 || isWordSeparator(text.at(at - 1)))
                return 2;
    }
    return 1;
}

int score(const Fields& fields, const QString& query)
{
    if (query.isEmpty())
        return 0;
    return std::max({3 * fieldLevel(present(fields.leadName), query), 3 * fieldLevel(&fields.title, query),
                     fieldLevel(present(fields.company), query), fieldLevel(present(fields.nextAction), query)});
}

QList<Deal> sortedDeals(QList<Scored> scored)
{
    std::stable_sort(scored.begin(), scored.end(), rankedBefore);
    QList<Deal> deals;
    deals.reserve(scored.size());
    for (const Scored& entry : scored)
        deals.append(*entry.deal);
    return deals;
}

QList<Deal> ranked(const QList<Deal>& deals, const QString& query, const std::function<Fields(const Deal&)>& fields,
                   const std::function<bool(const Deal&)>& isDemoted)
{
    if (query.isEmpty())
        return deals;
    QList<Scored> scored;
    for (const Deal& deal : deals) {
        const int points = score(fields(deal), query);
        if (points > 0)
            scored.append({&deal, points, isDemoted(deal)});
    }
    return sortedDeals(std::move(scored));
}

Index::Index(QList<Deal> deals, const std::function<Fields(const Deal&)>& fields,
             const std::function<bool(const Deal&)>& isDemoted)
    : deals_(std::move(deals))
{
    auto prepared = std::make_shared<Prepared>();
    prepared->entries.reserve(static_cast<std::size_t>(deals_.size()));
    for (qsizetype at = 0; at < deals_.size(); ++at) {
        const Deal& deal = deals_.at(at);
        const Fields texts = fields(deal);
        prepared->entries.push_back({{prepared->add(present(texts.leadName)), prepared->add(&texts.title),
                                      prepared->add(present(texts.company)), prepared->add(present(texts.nextAction))},
                                     at,
                                     isDemoted(deal)});
    }
    // Stable: deals equally recent keep their order in the list, as ranked() keeps them.
    std::stable_sort(prepared->entries.begin(), prepared->entries.end(),
                     [this](const Prepared::Entry& a, const Prepared::Entry& b) {
                         return recentBefore(deals_.at(a.deal), deals_.at(b.deal));
                     });
    prepared_ = std::move(prepared);
}

QList<const Deal*> Index::ranked(const QString& query) const
{
    QList<const Deal*> result;
    if (query.isEmpty()) {
        result.reserve(deals_.size());
        for (const Deal& deal : deals_)
            result.append(&deal);
        return result;
    }
    // A counting sort: the first pass scores every deal and counts each
    // run's deals, the second places them, in order of recency within a run.
    const Prepared& prepared = *prepared_;
    const bool queryHasSeparator = hasWordSeparator(query);
    std::vector<quint8> runs(prepared.entries.size());
    std::array<qsizetype, runCount + 1> runStarts{};
    for (std::size_t at = 0; at < prepared.entries.size(); ++at) {
        const Prepared::Entry& entry = prepared.entries[at];
        const int points = prepared.score(entry, query, queryHasSeparator);
        runs[at] = points > 0 ? static_cast<quint8>(runOf(entry.demoted, points)) : quint8(runCount);
        ++runStarts[runs[at]];
    }
    qsizetype found = 0;
    for (int run = 0; run < runCount; ++run)
        found += std::exchange(runStarts[run], found);
    result.resize(found);
    const Deal** placed = result.data();
    for (std::size_t at = 0; at < prepared.entries.size(); ++at)
        if (runs[at] < runCount)
            placed[runStarts[runs[at]]++] = &deals_.at(prepared.entries[at].deal);
    return result;
}

} // namespace talvo::models::DealSearch
