/*
 * Looks up single text values in a payload's quote; both accessors go through one helper, so they
 * treat a missing quote alike.
 */
#include "Models/Discovery/DiscoverySuggestionPayload.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySuggestionPayload)

namespace talvo::models {

namespace {

std::optional<QString> discoveryQuoteText(const std::optional<AnyCodable::Map>& quote, const QString& key)
{
    if (!quote)
        return std::nullopt;
    // A key that is not there ends like an absent quote, with nothing; constFind adds no entry for
    // it.
    const auto found = quote->constFind(key);
    return found == quote->cend() ? std::nullopt : found->textValue();
}

} // namespace

std::optional<QString> DiscoverySuggestionPayload::quoteTitle() const
{
    return discoveryQuoteText(quoteProposal, QStringLiteral("title"));
}

std::optional<QString> DiscoverySuggestionPayload::quoteDealId() const
{
    return discoveryQuoteText(quoteProposal, QStringLiteral("dealId"));
}

} // namespace talvo::models
