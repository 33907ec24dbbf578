#pragma once

// Interactions: one recorded touch between the sales team and a contact or a
// deal (a call, a meeting, an e-mail, a note, a message), as the CRM service
// returns it and as the client creates and changes it.
//
// The model of a record file: enumerations as one table each, records as
// their members and one `fields` list, the codecs declared at the end and
// defined in Interaction.cpp (see Support/Coding/Record.h for the rules).
// Display labels: label(InteractionType::note) gives "Nota" or "Note" by the
// workspace language (Models/Common/ModelLocalization.h).

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// A type the client does not know reads as a note.
enum class InteractionType { call, meeting, email, note, whatsapp, linkedin };

inline const EnumTable<InteractionType>& enumTable(InteractionType)
{
    // The case, its wire text and the key of its display label (see label()).
    static const auto table = EnumTable<InteractionType>::withFallback(
        InteractionType::note,
        {
            {InteractionType::call, "call", QT_TRID_NOOP("models.interaction.type.call"), "phone.fill"},
            {InteractionType::meeting, "meeting", QT_TRID_NOOP("models.interaction.type.meeting"), "calendar"},
            {InteractionType::email, "email", QT_TRID_NOOP("models.interaction.type.email"), "envelope.fill"},
            {InteractionType::note, "note", QT_TRID_NOOP("models.interaction.type.note"), "note.text"},
            {InteractionType::whatsapp, "whatsapp", QT_TRID_NOOP("models.interaction.type.whatsapp"), "message.fill"},
            {InteractionType::linkedin, "linkedin", QT_TRID_NOOP("models.interaction.type.linkedin"), "link"},
        });
    return table;
}

// Name of the type's symbol image.
QString systemImage(InteractionType type);

// Every direction other than "inbound" reads as outbound.
enum class InteractionDirection { inbound, outbound };

inline const EnumTable<InteractionDirection>& enumTable(InteractionDirection)
{
    static const auto table = EnumTable<InteractionDirection>::withFallback(
        InteractionDirection::outbound,
        {
            {InteractionDirection::inbound, "inbound", QT_TRID_NOOP("models.interaction.direction.inbound")},
            {InteractionDirection::outbound, "outbound", QT_TRID_NOOP("models.interaction.direction.outbound")},
        });
    return table;
}

// A file attached to an interaction, a conversation message or a reply.
struct InteractionAttachment {
    QString r2Key; // storage key of the uploaded file
    QString fileName;
    QString contentType;
    qint64 size = 0;
    std::optional<bool> isInline;
    std::optional<QString> contentId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.r2Key, "r2Key");
        v(r.fileName, "fileName");
        v(r.contentType, "contentType");
        v(r.size, "size");
        v(r.isInline, "isInline");
        v(r.contentId, "contentId");
    }
    friend bool operator==(const InteractionAttachment&, const InteractionAttachment&) = default;
};

// An interaction as the service stores it. Members are declared in the order
// of construction (attachments last); the JSON keys follow `fields`.
struct Interaction {
    QString id;
    QString workspaceId;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<QString> companyId;
    InteractionType type = InteractionType::note;
    std::optional<InteractionDirection> direction;
    std::optional<QString> summary;
    QString notes; // may be empty
    Date occurredAt;
    std::optional<QString> externalId;
    std::optional<QString> externalUrl;
    Date createdAt;
    Date updatedAt;
    std::optional<QList<InteractionAttachment>> attachments;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.companyId, "companyId");
        v(r.type, "type");
        v(r.direction, "direction");
        v(r.summary, "summary");
        v(r.notes, "notes");
        v(r.occurredAt, "occurredAt");
        v(r.externalId, "externalId");
        v(r.externalUrl, "externalUrl");
        v(r.attachments, "attachments");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const Interaction&, const Interaction&) = default;
};

// Body of the request that creates an interaction. Members in the order of construction.
struct InteractionInsert {
    InteractionType type = InteractionType::note;
    QString notes;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<InteractionDirection> direction;
    std::optional<QString> summary;
    std::optional<Date> occurredAt;
    std::optional<QList<InteractionAttachment>> attachments; // each already stored under its key
    std::optional<QStringList> localAttachments;
    std::optional<QString> outcome;
    std::optional<qint64> durationSec;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.type, "type");
        v(r.direction, "direction");
        v(r.summary, "summary");
        v(r.notes, "notes");
        v(r.occurredAt, "occurredAt");
        v(r.attachments, "attachments");
        v(r.localAttachments, "localAttachments");
        v(r.outcome, "outcome");
        v(r.durationSec, "durationSec");
    }
};

// Body of a partial change: exactly the fields that are set are sent, so a
// field left unset keeps the stored value. A field cannot be cleared.
// Members in the order of construction.
struct InteractionPatch {
    std::optional<InteractionType> type;
    std::optional<QString> notes;
    std::optional<QString> contactId;
    std::optional<QString> dealId;
    std::optional<InteractionDirection> direction;
    std::optional<QString> summary;
    std::optional<Date> occurredAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.dealId, "dealId");
        v(r.type, "type");
        v(r.direction, "direction");
        v(r.summary, "summary");
        v(r.notes, "notes");
        v(r.occurredAt, "occurredAt");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::InteractionAttachment)
TALVO_DECLARE_JSON_CODEC(talvo::models::Interaction)
TALVO_DECLARE_JSON_CODEC(talvo::models::InteractionInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::InteractionPatch)
