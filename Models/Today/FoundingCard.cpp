/*
 * Decides which card a today message is drawn as and which typed action a chip performs. The
 * variant comes from the intents and lead ids of all the message's chips, while the action comes
 * from one chip's verb and needs the ids that verb works on. A variant therefore does not promise
 * an action: callers must still handle none. The factories set only the fields of their kind and
 * leave the rest at their defaults, which keeps equality between actions meaningful.
 */
#include "Models/Today/FoundingCard.h"

#include "Support/Coding/WireText.h"

#include <QSet>

#include <cmath>

namespace talvo::models {

const EnumTable<OggiCardVariant>& enumTable(OggiCardVariant)
{
    using V = OggiCardVariant;
    static const auto table = EnumTable<V>::strict({
        {V::inbound, "inbound"},
        {V::kickoff, "kickoff"},
        {V::reopen, "reopen"},
        {V::rootCause, "rootCause"},
        {V::generic, "generic"},
    });
    return table;
}

const EnumTable<OggiSubjectType>& enumTable(OggiSubjectType)
{
    static const auto table = EnumTable<OggiSubjectType>::strict({
        {OggiSubjectType::deal, "deal"},
        {OggiSubjectType::contact, "contact"},
    });
    return table;
}

OggiFoundingAction OggiFoundingAction::reopen(DealReopenAction action, QString dealId)
{
    OggiFoundingAction result;
    result.kind = Kind::reopen;
    result.reopenAction = action;
    result.dealId = std::move(dealId);
    return result;
}

OggiFoundingAction OggiFoundingAction::kickoff(QString dealId)
{
    OggiFoundingAction result;
    result.kind = Kind::kickoff;
    result.dealId = std::move(dealId);
    return result;
}

OggiFoundingAction OggiFoundingAction::qualify(QString inboundLeadId, std::optional<QString> contactId)
{
    OggiFoundingAction result;
    result.kind = Kind::qualify;
    result.inboundLeadId = std::move(inboundLeadId);
    result.contactId = std::move(contactId);
    return result;
}

OggiFoundingAction OggiFoundingAction::rootCause(qint64 days)
{
    OggiFoundingAction result;
    result.kind = Kind::rootCause;
    result.days = days;
    return result;
}

// Only reopening depends on a second choice, so its cases are nested; the other kinds map
// directly. The returns after the switches cover a value that no case names.
std::optional<QString> OggiFoundingAction::handledOutcome() const
{
    switch (kind) {
    case Kind::reopen:
        switch (reopenAction) {
        case DealReopenAction::create:
            return QStringLiteral("done");
        case DealReopenAction::snooze:
            return QStringLiteral("later");
        case DealReopenAction::dismiss:
            return QStringLiteral("dismissed");
        }
        return std::nullopt;
    case Kind::kickoff:
        return QStringLiteral("done");
    case Kind::qualify:
        return std::nullopt;
    case Kind::rootCause:
        return QStringLiteral("opened");
    }
    return std::nullopt;
}

namespace OggiFoundingRules {

std::optional<QString> subjectId(const std::optional<QString>& subjectKey, OggiSubjectType type)
{
    if (!subjectKey)
        return std::nullopt;
    // The colon belongs to the prefix, so "dealer:7" is not taken for a deal. For a deal,
    // "deal:42" gives "42" and "deal:" gives none, its size being that of the prefix.
    const QString prefix = wireString(type) + QLatin1Char(':');
    if (!subjectKey->startsWith(prefix) || subjectKey->size() == prefix.size())
        return std::nullopt;
    return subjectKey->mid(prefix.size());
}

std::optional<QString> subjectId(const OggiMessage& message, OggiSubjectType type)
{
    return subjectId(message.subjectKey, type);
}

std::optional<OggiCardVariant> cardVariant(const OggiMessage& message)
{
    // Gathered from all chips first because precedence goes by intent and not by position: a
    // kickoff chip placed before a reopen chip still gives the reopen card.
    QSet<QString> intents;
    for (const OggiChip& chip : message.chips)
        intents.insert(chip.intent);
    if (intents.contains(QStringLiteral("reopen_deal")) || intents.contains(QStringLiteral("reopen_snooze"))
        || intents.contains(QStringLiteral("reopen_dismiss")))
        return OggiCardVariant::reopen;
    if (intents.contains(QStringLiteral("create_kickoff")))
        return OggiCardVariant::kickoff;
    if (intents.contains(QStringLiteral("open_root_cause")))
        return OggiCardVariant::rootCause;
    // The lead id alone decides here, whatever the chip's intent.
    for (const OggiChip& chip : message.chips)
        if (chip.inboundLeadId())
            return OggiCardVariant::inbound;
    if (message.kind == OggiMessageKind::move)
        return std::nullopt;
    return OggiCardVariant::generic;
}

namespace {

// The chip's own id wins once trimmed; a missing or blank one gives way to the subject's, which is
// returned untrimmed. A chip id of "  " with the subject "deal:42" gives "42" for a deal.
std::optional<QString> foundingChipId(const std::optional<QString>& fromChip, const std::optional<QString>& subjectKey,
                                      OggiSubjectType type)
{
    if (fromChip) {
        const QString trimmed = fromChip->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return subjectId(subjectKey, type);
}

// Whole days from the "days" parameter; anything below 1, not finite or
// beyond what a signed 64-bit count holds takes the default.
qint64 foundingRootCauseDays(const OggiChip& chip)
{
    const auto days = doubleForKey(chip.params, QStringLiteral("days"));
    // The range must be checked before the cast, since converting a double that does not fit is
    // undefined behaviour. The upper bound is 2^63, one above the largest qint64, hence the test
    // with >=. So 7.9 gives 7, while 0.9 gives the default of 30.
    if (!days || !std::isfinite(*days) || *days < 1.0 || *days >= 9223372036854775808.0)
        return defaultRootCauseDays;
    return static_cast<qint64>(std::trunc(*days));
}

} // namespace

std::optional<OggiFoundingAction> action(const OggiChip& chip, const std::optional<QString>& subjectKey)
{
    // A subject key carries one prefix, so it can supply the deal id or the contact id but not
    // both; the other has to come from the chip.
    const auto dealId = foundingChipId(chip.dealId(), subjectKey, OggiSubjectType::deal);
    const auto contactId = foundingChipId(chip.contactId(), subjectKey, OggiSubjectType::contact);
    // Shared by the three reopen verbs, so that none of them yields an action without a deal id.
    const auto reopenWith = [&](DealReopenAction reopen) -> std::optional<OggiFoundingAction> {
        if (!dealId)
            return std::nullopt;
        return OggiFoundingAction::reopen(reopen, *dealId);
    };
    switch (chip.verb()) {
    case OggiChipVerb::reopenDeal:
        return reopenWith(DealReopenAction::create);
    case OggiChipVerb::reopenSnooze:
        return reopenWith(DealReopenAction::snooze);
    case OggiChipVerb::reopenDismiss:
        return reopenWith(DealReopenAction::dismiss);
    case OggiChipVerb::createKickoff:
        if (!dealId)
            return std::nullopt;
        return OggiFoundingAction::kickoff(*dealId);
    case OggiChipVerb::qualifyLead: {
        // textValue has trimmed it already and gives none for a blank one.
        const auto leadId = chip.inboundLeadId();
        if (!leadId)
            return std::nullopt;
        // The contact is optional here: a lead can be qualified without one, but not without its
        // own id.
        return OggiFoundingAction::qualify(*leadId, contactId);
    }
    case OggiChipVerb::openRootCause:
        return OggiFoundingAction::rootCause(foundingRootCauseDays(chip));
    default:
        return std::nullopt;
    }
}

} // namespace OggiFoundingRules

} // namespace talvo::models
