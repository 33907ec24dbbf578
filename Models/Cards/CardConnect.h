#pragma once

// Card connect: exchanging cards with the owner of a public card. The answer
// tells what happened to the user's card, which contact the owner's card made
// and the public card itself; every part falls back to its default.

#include "Models/Cards/CardProfile.h"
#include "Models/Cards/ContactCardSnapshot.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct CardConnectInput {
    QString handle;
    std::optional<QString> eventSlug;
    std::optional<QString> metLocation;
    QString source = QStringLiteral("app"); // what the desktop client sends

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.handle, "handle", Field::encodeOnly);
        v(r.eventSlug, "eventSlug", Field::encodeOnly);
        v(r.metLocation, "metLocation", Field::encodeOnly);
        v(r.source, "source", Field::encodeOnly);
    }
    friend bool operator==(const CardConnectInput&, const CardConnectInput&) = default;
};

struct CardConnectResult {
    struct Sent {
        QString ownerName;
        bool accepted = true; // anything but a Boolean reads as accepted

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.ownerName, "ownerName", Field::decodeOnly | Field::lenient | Field::trim);
            v(r.accepted, "accepted", Field::decodeOnly | Field::lenient);
        }
        friend bool operator==(const Sent&, const Sent&) = default;
    };

    struct Received {
        std::optional<QString> contactId; // never the empty text
        bool created = false;
        QString name;
        std::optional<ContactCardSnapshot> snapshot;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.contactId, "contactId", Field::decodeOnly | Field::lenient | Field::emptyIsAbsent);
            v(r.created, "created", Field::decodeOnly | Field::lenient);
            v(r.name, "name", Field::decodeOnly | Field::lenient | Field::trim);
            v(r.snapshot, "snapshot", Field::decodeOnly | Field::lenient);
        }
        friend bool operator==(const Received&, const Received&) = default;
    };

    Sent sent;
    Received received;
    PublicCardResponse card;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.sent, "sent", Field::decodeOnly | Field::lenient);
        v(r.received, "received", Field::decodeOnly | Field::lenient);
        v(r.card, "card", Field::decodeOnly | Field::lenient);
    }
    friend bool operator==(const CardConnectResult&, const CardConnectResult&) = default;
};

// The service's refusals of a connect; made only from their exact texts.
enum class CardConnectErrorCode { cardNotFound, noOwnCard, selfCard, sameWorkspace };

inline const EnumTable<CardConnectErrorCode>& enumTable(CardConnectErrorCode)
{
    using C = CardConnectErrorCode;
    static const auto table = EnumTable<C>::strict({
        {C::cardNotFound, "CARD_NOT_FOUND"},
        {C::noOwnCard, "NO_OWN_CARD"},
        {C::selfCard, "SELF_CARD"},
        {C::sameWorkspace, "SAME_WORKSPACE"},
    });
    return table;
}

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CardConnectInput)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardConnectResult::Sent)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardConnectResult::Received)
TALVO_DECLARE_JSON_CODEC(talvo::models::CardConnectResult)
