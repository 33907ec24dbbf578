/*
 * Takes a list-search query from typed text to applied filters. The gate weighs the text and
 * remembers what it let through, the request carries the trimmed text, and accept joins the
 * answer's tokens to those in force. Owner names are resolved before the comparison with the
 * existing tokens, because token identity rests on the folded value and a partial name would not
 * equal the full one.
 */
#include "Models/ListSearch/SearchInterpretation.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

SearchInterpretRequest::SearchInterpretRequest(ListSearchScope scope, const QString& text, QString locale)
    : scope(scope), text(firstGraphemes(text.trimmed(), maxTextLength)), locale(std::move(locale))
{
}

bool SearchInterpretGate::isWorthAsking(const QString& text)
{
    const QString trimmed = text.trimmed();
    // Counted in graphemes like the cut in SearchInterpretRequest, so a text that passes here is
    // not shortened there.
    if (trimmed.isEmpty() || graphemeCount(trimmed) > SearchInterpretRequest::maxTextLength)
        return false;
    return ListSearch::queryWords(trimmed).size() >= minimumWords;
}

bool SearchInterpretGate::shouldAsk(const QString& text)
{
    if (!isWorthAsking(text))
        return false;
    const QString key = ListSearch::queryWords(text).join(u' ');
    if (asked_.contains(key))
        return false;
    // Entries are never removed, so a query whose request later fails is not asked again by this
    // gate.
    asked_.insert(key);
    return true;
}

namespace ListSearch {

QList<ListSearchToken> resolveOwners(const QList<ListSearchToken>& tokens, const QStringList& owners)
{
    QList<ListSearchToken> resolved;
    for (const ListSearchToken& token : tokens) {
        if (token.kind != ListSearchTokenKind::owner) {
            resolved.append(token);
            continue;
        }
        const std::optional<QString> text = token.value.textValue();
        if (!text)
            continue;
        const QString wanted = normalize(*text);
        // Every string contains the empty one, so a blank text would otherwise pick the first
        // owner.
        if (wanted.isEmpty())
            continue;
        for (const QString& owner : owners) {
            if (normalize(owner).contains(wanted)) {
                resolved.append(ListSearchToken::owner(owner));
                break;
            }
        }
    }
    return resolved;
}

std::optional<AcceptedInterpretation> accept(const SearchInterpretation& answer, const QList<ListSearchToken>& existing,
                                             const QStringList& owners)
{
    QList<ListSearchToken> added;
    for (const ListSearchToken& token : resolveOwners(answer.tokens, owners))
        if (!containsEquivalentToken(token.kind, token.value, existing))
            added.append(token);
    if (added.isEmpty())
        return std::nullopt;
    return AcceptedInterpretation{existing + added, answer.remainder.value_or(QString()).trimmed()};
}

} // namespace ListSearch

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::SearchInterpretRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::SearchInterpretation)
