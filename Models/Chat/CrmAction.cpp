/*
 * Sorts assistant tools into read, write and critical, and turns loosely typed payloads and
 * service texts into typed values. A payload goes through CrmActionProposal::fromPayload, which
 * checks the tool name first and falls back on CrmActionKinds::forTool when the payload itself
 * doesn't mark the action as critical. forTool in turn consults the fixed set of critical names
 * before it looks at prefixes. Refusal texts and idempotency keys are handled separately, and the
 * only shared state is constant tables.
 */
#include "Models/Chat/CrmAction.h"

#include <QCryptographicHash>

#include <array>

namespace talvo::models {

namespace CrmActionKinds {

// The critical case leaves the switch and shares the final return, so a value outside the
// enumerators also reads as "critical", the strictest kind.
QString rawValue(CrmActionKind kind)
{
    switch (kind) {
    case CrmActionKind::read:
        return QStringLiteral("read");
    case CrmActionKind::write:
        return QStringLiteral("write");
    case CrmActionKind::critical:
        break;
    }
    return QStringLiteral("critical");
}

// Compares with the output of rawValue, so both directions use one spelling. The match is exact:
// "Read" or " read" gives nothing. A new kind has to be added to this list as well as to the
// switch.
std::optional<CrmActionKind> fromRawValue(const QString& raw)
{
    for (CrmActionKind kind : {CrmActionKind::read, CrmActionKind::write, CrmActionKind::critical})
        if (raw == rawValue(kind))
            return kind;
    return std::nullopt;
}

CrmActionKind forTool(const QString& tool)
{
    // The set comes before the prefixes, so a listed name stays critical even if it starts like a
    // read. A name that neither test knows ends as write, not read: "delete_deal" is critical,
    // "get_deal" read, "update_deal" write.
    if (CrmActionCritical::tools().contains(tool))
        return CrmActionKind::critical;
    // The underscore is part of each prefix: "list_deals" is a read, "listing" is not.
    static const char* const readPrefixes[] = {"get_",  "list_",    "search_",  "read_",
                                               "find_", "preview_", "explain_", "lint_"};
    for (const char* prefix : readPrefixes)
        if (tool.startsWith(QLatin1String(prefix)))
            return CrmActionKind::read;
    return CrmActionKind::write;
}

} // namespace CrmActionKinds

namespace CrmActionCritical {

const QSet<QString>& tools()
{
    // Built on first use and kept for the life of the program, so callers may hold the reference.
    // Entries are compared exactly, in lower case with underscores.
    static const QSet<QString> names{
        QStringLiteral("delete_deal"),
        QStringLiteral("delete_contact"),
        QStringLiteral("delete_action_item"),
        QStringLiteral("bulk_delete_action_items"),
        QStringLiteral("bulk_update_action_items"),
        QStringLiteral("reset_tasks"),
        QStringLiteral("move_tasks_to_backlog"),
        QStringLiteral("merge_deals"),
        QStringLiteral("merge_companies"),
        QStringLiteral("merge_contacts"),
        QStringLiteral("apply_address_book_review"),
        QStringLiteral("undo_merge"),
        QStringLiteral("reorganize_duplicates"),
        QStringLiteral("bulk_create_deals"),
        QStringLiteral("bulk_update_deals"),
        QStringLiteral("bulk_create_contacts"),
        QStringLiteral("import_rows"),
        QStringLiteral("ingest_prospects"),
        QStringLiteral("forget"),
        QStringLiteral("bulk_list_action"),
        QStringLiteral("sync_apollo"),
        QStringLiteral("import_customer_assets"),
        QStringLiteral("create_asset_due_tasks"),
        QStringLiteral("send_conversation_reply"),
        QStringLiteral("forward_conversation_message"),
        QStringLiteral("share_list"),
        QStringLiteral("send_whatsapp_template"),
        QStringLiteral("create_calendar_event"),
        QStringLiteral("schedule_conversation_meeting"),
        QStringLiteral("schedule_follow_up"),
        QStringLiteral("start_call_prep"),
        QStringLiteral("update_call_prep_preset"),
        QStringLiteral("pull_meta_test_lead"),
        QStringLiteral("disconnect_meta"),
        QStringLiteral("delete_lead_form"),
        QStringLiteral("approve_followup"),
        QStringLiteral("delete_list"),
        QStringLiteral("schedule_communication"),
        QStringLiteral("delete_communication_draft"),
        QStringLiteral("send_communication_click_reminder"),
        QStringLiteral("sync_list_to_meta_audience"),
        QStringLiteral("unlink_meta_audience"),
        QStringLiteral("create_meta_lookalike"),
    };
    return names;
}

} // namespace CrmActionCritical

std::optional<CrmActionProposal> CrmActionProposal::fromPayload(const std::optional<QVariantMap>& payload)
{
    if (!payload)
        return std::nullopt;
    // A missing key yields an invalid QVariant, which fails the type test below just as a number
    // or a map does.
    const QVariant tool = payload->value(QStringLiteral("tool"));
    if (tool.typeId() != QMetaType::QString)
        return std::nullopt;
    CrmActionProposal proposal;
    // Trimmed before it is classified, because forTool compares the name as given: " delete_deal "
    // would otherwise miss the critical set and become a write.
    proposal.tool = tool.toString().trimmed();
    if (proposal.tool.isEmpty())
        return std::nullopt;
    const QVariant args = payload->value(QStringLiteral("args"));
    // Arguments of another type don't refuse the proposal; it goes on with an empty map.
    if (args.typeId() == QMetaType::QVariantMap || args.typeId() == QMetaType::QVariantHash)
        proposal.args = args.toMap();
    const QVariant summary = payload->value(QStringLiteral("summary"));
    if (summary.typeId() == QMetaType::QString) {
        const QString trimmed = summary.toString().trimmed();
        if (!trimmed.isEmpty())
            proposal.summary = trimmed;
    }
    // The payload can raise the kind to critical but never lower it: "kind": "read" on
    // "delete_deal" is ignored and forTool still answers critical. The flag must be a real
    // boolean, so the text "true" doesn't count.
    const QVariant kind = payload->value(QStringLiteral("kind"));
    const QVariant critical = payload->value(QStringLiteral("critical"));
    if (kind.typeId() == QMetaType::QString && kind.toString() == QLatin1String("critical"))
        proposal.kind = CrmActionKind::critical;
    else if (critical.typeId() == QMetaType::Bool && critical.toBool())
        proposal.kind = CrmActionKind::critical;
    else
        proposal.kind = CrmActionKinds::forTool(proposal.tool);
    return proposal;
}

CodableJSON::Object CrmActionProposal::jsonArgs() const
{
    CodableJSON::Object object;
    for (auto it = args.constBegin(); it != args.constEnd(); ++it)
        if (auto value = CodableJSON::fromLoose(it.value()))
            object.insert(it.key(), std::move(*value));
    return object;
}

// The texts are recognised by their Italian wording, case-sensitive, and a change in that wording
// lands in Kind::other with the trimmed message kept.
CrmActionFailure CrmActionFailure::fromMessage(const QString& message)
{
    const QString trimmed = message.trimmed();
    if (trimmed.startsWith(QLatin1String("Argomenti non validi per"))) {
        // Keeps what lies between the first ": " and ". Schema:". For "Argomenti non validi per x:
        // manca id. Schema: {}" the first cut leaves "manca id. Schema: {}" and the second "manca
        // id". Without ": " the text is kept from its start.
        const qsizetype colon = trimmed.indexOf(QLatin1String(": "));
        QString issues = colon < 0 ? trimmed : trimmed.mid(colon + 2);
        const qsizetype schema = issues.indexOf(QLatin1String(". Schema:"));
        if (schema >= 0)
            issues.truncate(schema);
        return {Kind::invalidArguments, issues.trimmed()};
    }
    // Both the opening and the inner phrase are needed; an opening alone falls through to
    // Kind::other. This and the next case carry no text.
    if (trimmed.startsWith(QLatin1String("Azione \"")) && trimmed.contains(QLatin1String("non disponibile")))
        return {Kind::unavailable, {}};
    if (trimmed.startsWith(QLatin1String("Per \"")) && trimmed.contains(QLatin1String(" usa ")))
        return {Kind::useDedicatedTool, {}};
    return {Kind::other, trimmed};
}

namespace ProposalIdempotency {

QUuid key(const QString& text)
{
    const QByteArray digest =
        QCryptographicHash::hash((QStringLiteral("crm-proposal:") + text).toUtf8(), QCryptographicHash::Sha256);
    std::array<quint8, 16> bytes{};
    // SHA-256 gives 32 bytes; the first 16 fill the UUID and the rest are dropped.
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<quint8>(digest[static_cast<qsizetype>(i)]);
    // The high half of byte 6 becomes the version and the top two bits of byte 8 the variant: 0xAB
    // turns into 0x5B, and 0xFF into 0xBF. Changing the prefix, the encoding or these masks
    // changes the key of every proposal.
    bytes[6] = static_cast<quint8>((bytes[6] & 0x0F) | 0x50);
    bytes[8] = static_cast<quint8>((bytes[8] & 0x3F) | 0x80);
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes.data()), 16));
}

} // namespace ProposalIdempotency

} // namespace talvo::models
