/*
 * Defines the JSON codecs of the four discovery records, whose key mapping stands in each record's
 * `fields`, and holds the set of keys that the apply overrides use on the wire.
 */
#include "Models/Discovery/DiscoveryRecords.h"

#include "Support/Coding/Json.h"

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryMedalUnlock)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryDecisionOutcome)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryApplyOverrides)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoveryFollowupSendOverrides)

namespace talvo::models {

const QSet<QString>& DiscoveryApplyOverrides::wireKeys()
{
    // Repeats by hand the keys in `fields`; a key added or renamed there must change here too.
    static const QSet<QString> keys = {
        QStringLiteral("linkDealId"),
        QStringLiteral("createTask"),
        QStringLiteral("actionItemTitle"),
        QStringLiteral("actionItemDueDate"),
        QStringLiteral("actionItemAssigneeId"),
        QStringLiteral("dealTitle"),
        QStringLiteral("dealValue"),
        QStringLiteral("contactName"),
        QStringLiteral("contactEmail"),
        QStringLiteral("role"),
        QStringLiteral("enrichmentChanges"),
        QStringLiteral("mergeTargetId"),
    };
    return keys;
}

} // namespace talvo::models
