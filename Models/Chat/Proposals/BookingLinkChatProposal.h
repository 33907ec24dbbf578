#pragma once

// Sending one of the workspace's booking links to a contact, as the
// assistant proposes it, the choice of the link and the body of the request.

#include "Models/Calendar/BookingLink.h"
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct BookingLinkChatProposal {
    QString contactId;
    std::optional<QString> dealId;
    std::optional<QString> linkId;
    std::optional<QString> templateId;
    std::optional<QString> note;

    // Nothing without a valid contact identifier; other identifiers that are
    // not valid are absent.
    static std::optional<BookingLinkChatProposal> fromJson(const std::optional<CodableJSON::Object>& json);

    // The identifier of the link to send: the proposed one, else the fallback,
    // when it is among the links; else the member's first active link, the
    // first active link, the first link; nothing for no links.
    static std::optional<QString> resolveLinkId(const std::optional<QString>& proposed,
                                                const std::optional<QString>& fallback, const QList<BookingLink>& links,
                                                const std::optional<QString>& memberId);

    friend bool operator==(const BookingLinkChatProposal&, const BookingLinkChatProposal&) = default;
};

struct ChatSendBookingLinkBody {
    std::optional<QString> contactId; // left out when absent
    std::optional<QString> linkId;
    std::optional<QString> templateId;
    QString source = QStringLiteral("chat");

    ChatSendBookingLinkBody() = default;
    ChatSendBookingLinkBody(std::optional<QString> contactId, std::optional<QString> linkId,
                            std::optional<QString> templateId);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.linkId, "linkId", Field::writeNull);
        v(r.templateId, "templateId", Field::writeNull);
        v(r.source, "__source");
    }
    friend bool operator==(const ChatSendBookingLinkBody&, const ChatSendBookingLinkBody&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatSendBookingLinkBody)
