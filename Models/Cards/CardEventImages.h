#pragma once

// The event image of an event link (a preset and the user's words, answered
// with the image's address) and the card exchanges made through the link.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Made only from its exact wire text: there is no fallback case.
enum class CardEventImagePreset { aurora, geometric, skyline, texture, bold };

inline const EnumTable<CardEventImagePreset>& enumTable(CardEventImagePreset)
{
    using P = CardEventImagePreset;
    static const auto table = EnumTable<P>::strict({
        {P::aurora, "aurora"},
        {P::geometric, "geometric"},
        {P::skyline, "skyline"},
        {P::texture, "texture"},
        {P::bold, "bold"},
    });
    return table;
}

struct CardEventImageRequest {
    static constexpr int maxPromptLength = 300; // user-perceived characters sent

    QString preset; // the preset's wire text
    std::optional<QString> prompt;

    // The prompt trimmed, left out when blank, cut to its first 300 characters.
    static CardEventImageRequest make(CardEventImagePreset preset, const std::optional<QString>& prompt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.preset, "preset", Field::encodeOnly);
        v(r.prompt, "prompt", Field::encodeOnly);
    }
    friend bool operator==(const CardEventImageRequest&, const CardEventImageRequest&) = default;
};

struct CardEventImageResponse {
    QString imageUrl;
    qint64 remaining = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.imageUrl, "imageUrl", Field::decodeOnly);
        v(r.remaining, "remaining", Field::decodeOnly);
    }
    friend bool operator==(const CardEventImageResponse&, const CardEventImageResponse&) = default;
};

struct CardEventExchange {
    QString exchangeId;
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> company;
    std::optional<QString> role;
    std::optional<QString> email;
    std::optional<Date> createdAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.exchangeId, "exchangeId", Field::decodeOnly);
        v(r.contactId, "contactId", Field::decodeOnly | Field::lenient);
        v(r.contactName, "contactName", Field::decodeOnly | Field::lenient);
        v(r.company, "company", Field::decodeOnly | Field::lenient);
        v(r.role, "role", Field::decodeOnly | Field::lenient);
        v(r.email, "email", Field::decodeOnly | Field::lenient);
        v(r.createdAt, "createdAt", Field::decodeOnly | Field::lenient | DateCoding::millisOrIso);
    }
    friend bool operator==(const CardEventExchange&, const CardEventExchange&) = default;
};

// One page of exchanges: elements that fail are dropped, and a missing total
// is the number of exchanges kept.
struct CardEventExchangesPage {
    QList<CardEventExchange> items;
    qint64 total = 0;
    std::optional<QString> nextCursor;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::decodeOnly | Field::lenient | ListCoding::lossy);
        v(r.total, "total", Field::decodeOnly | Field::lenient);
        v(r.nextCursor, "nextCursor", Field::decodeOnly | Field::lenient);
    }
    // Without a readable total, the items on this page.
    void afterDecode(const DecodedKeys& keys)
    {
        if (!keys.wasRead("total"))
            total = items.size();
    }
    friend bool operator==(const CardEventExchangesPage&, const CardEventExchangesPage&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventImageRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventImageResponse)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventExchange)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardEventExchangesPage)
