/*
 * Maps the coach's enumerations to translated texts, one switch for each kind of label. Every id
 * is written out as a literal in qtTrId, because the translation tools collect ids from the source
 * and would miss one put together at run time. The lookup happens at each call, and an id without
 * a translation comes back as the id itself. The switches have no default, so a compiler that
 * checks them can report a case that was added but not handled.
 */
#include "Talvo_Desk/Common/CopilotLabels.h"

#include "Support/Texts.h"

namespace talvo::desk {

// Shares its cases with copilotKeyLabel but has ids of its own, so a new key needs a case and a
// text in both.
QString copilotKeyShortLabel(coach::CopilotKey key)
{
    using coach::CopilotKey;
    switch (key) {
    case CopilotKey::goals:
        return qtTrId("mac.copilot.keyShort.goals");
    case CopilotKey::decisionCriteria:
        return qtTrId("mac.copilot.keyShort.decisionCriteria");
    case CopilotKey::decisionMaker:
        return qtTrId("mac.copilot.keyShort.decisionMaker");
    case CopilotKey::urgency:
        return qtTrId("mac.copilot.keyShort.urgency");
    case CopilotKey::budget:
        return qtTrId("mac.copilot.keyShort.budget");
    case CopilotKey::competition:
        return qtTrId("mac.copilot.keyShort.competition");
    }
    // Reached only by a value outside the named cases; the label is then empty.
    return {};
}

QString copilotKeyLabel(coach::CopilotKey key)
{
    using coach::CopilotKey;
    switch (key) {
    case CopilotKey::goals:
        return qtTrId("mac.copilot.key.goals");
    case CopilotKey::decisionCriteria:
        return qtTrId("mac.copilot.key.decisionCriteria");
    case CopilotKey::decisionMaker:
        return qtTrId("mac.copilot.key.decisionMaker");
    case CopilotKey::urgency:
        return qtTrId("mac.copilot.key.urgency");
    case CopilotKey::budget:
        return qtTrId("mac.copilot.key.budget");
    case CopilotKey::competition:
        return qtTrId("mac.copilot.key.competition");
    }
    return {};
}

QString copilotObjectionTypeLabel(coach::CopilotObjectionType type)
{
    using coach::CopilotObjectionType;
    switch (type) {
    case CopilotObjectionType::price:
        return qtTrId("mac.copilot.objectionType.price");
    case CopilotObjectionType::timing:
        return qtTrId("mac.copilot.objectionType.timing");
    case CopilotObjectionType::authority:
        return qtTrId("mac.copilot.objectionType.authority");
    case CopilotObjectionType::competitor:
        return qtTrId("mac.copilot.objectionType.competitor");
    case CopilotObjectionType::trust:
        return qtTrId("mac.copilot.objectionType.trust");
    case CopilotObjectionType::noNeed:
        return qtTrId("mac.copilot.objectionType.noNeed");
    // A type with a text of its own, not a fallback: an unlisted value skips it and gives an empty
    // string.
    case CopilotObjectionType::other:
        return qtTrId("mac.copilot.objectionType.other");
    }
    return {};
}

// Gives one message for one reason. The ids are separate from the case names, so renaming a case
// leaves its translation in place as long as the id is kept.
QString copilotUnavailableMessage(coach::CopilotUnavailableReason reason)
{
    using coach::CopilotUnavailableReason;
    switch (reason) {
    case CopilotUnavailableReason::needsMacOS26:
        return qtTrId("mac.copilot.unavailable.needsMacOS26");
    case CopilotUnavailableReason::dealExcluded:
        return qtTrId("mac.copilot.unavailable.dealExcluded");
    case CopilotUnavailableReason::dealForbidden:
        return qtTrId("mac.copilot.unavailable.dealForbidden");
    case CopilotUnavailableReason::notSignedIn:
        return qtTrId("mac.copilot.unavailable.notSignedIn");
    case CopilotUnavailableReason::salesMethodNotEnabled:
        return qtTrId("mac.copilot.unavailable.salesMethodNotEnabled");
    case CopilotUnavailableReason::aiConsentMissing:
        return qtTrId("mac.copilot.unavailable.aiConsentMissing");
    case CopilotUnavailableReason::serverUnavailable:
        return qtTrId("mac.copilot.unavailable.serverUnavailable");
    }
    return {};
}

} // namespace talvo::desk
