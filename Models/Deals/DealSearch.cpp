#include "Models/Deals/DealSearch.h"

#include <algorithm>
#include <array>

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

bool rankedBefore(const Scored& a, const Scored& b)
{
    if (a.demoted != b.demoted)
        return !a.demoted;
    if (a.score != b.score)
        return a.score > b.score;
    const auto& aTalk = a.deal->lastCommunicationDate;
    const auto& bTalk = b.deal->lastCommunicationDate;
    if (aTalk.has_value() != bTalk.has_value())
        return aTalk.has_value();
    if (aTalk && *aTalk != *bTalk)
        return *bTalk < *aTalk;
    return b.deal->updatedAt < a.deal->updatedAt;
}

} // namespace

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

} // namespace talvo::models::DealSearch
