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

// Typing re-normalises every deal's texts at each key press, and nearly all
// of them are Latin-1: those characters take a table built once from the full
// rule, so the result is the same, only faster.
const std::array<QString, 256>& latin1Folds()
{
    static const std::array<QString, 256> folds = [] {
        std::array<QString, 256> table;
        for (int code = 0; code < 256; ++code)
            table[static_cast<std::size_t>(code)] = foldedSlowly(QString(QChar(code)));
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
    const auto& folds = latin1Folds();
    out.resize(0);
    for (const QChar c : trimmed) {
        const char16_t code = c.unicode();
        if (code < 0x80) {
            // ASCII folds to itself or its lower case letter.
            out.append(code >= u'A' && code <= u'Z' ? QChar(code + (u'a' - u'A')) : c);
        } else if (code <= 0xff) {
            out.append(folds[code]);
        } else {
            out = foldedSlowly(trimmed.toString());
            return;
        }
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
