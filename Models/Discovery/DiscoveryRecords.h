#pragma once

// The discovery records that the catalogue's bodies and answers carry: what a
// review decision earned, and the user's edits when a suggestion is applied or
// its follow-up sent.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct DiscoveryMedalUnlock {
    QString id;
    std::optional<QString> name;
    std::optional<qint64> xpReward;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name", Field::lenient);
        v(r.xpReward, "xpReward", Field::lenient);
    }
    friend bool operator==(const DiscoveryMedalUnlock&, const DiscoveryMedalUnlock&) = default;
};

// Read from any object that holds these keys among others; a key that cannot
// be read gives nothing. Counts take a number's whole part (2.9 reads as 2);
// a medal without an id is no medal.
struct DiscoveryDecisionOutcome {
    std::optional<bool> queueZero;
    std::optional<qint64> momentumGained;
    std::optional<qint64> streak;
    std::optional<DiscoveryMedalUnlock> medalUnlocked;

    bool isEmpty() const { return !queueZero && !momentumGained && !streak && !medalUnlocked; }

    void afterDecode()
    {
        if (medalUnlocked && medalUnlocked->id.isEmpty())
            medalUnlocked.reset();
    }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.queueZero, "queueZero", Field::lenient);
        v(r.momentumGained, "momentumGained", Field::lenient | IntegerCoding::truncated);
        v(r.streak, "streak", Field::lenient | IntegerCoding::truncated);
        v(r.medalUnlocked, "medalUnlocked", Field::lenient);
    }
    friend bool operator==(const DiscoveryDecisionOutcome&, const DiscoveryDecisionOutcome&) = default;
};

// The user's corrections when applying a suggestion; each present field
// stands in for the payload's proposal of the same name. Read strictly: a
// value of the wrong type fails the whole record.
struct DiscoveryApplyOverrides {
    std::optional<QString> linkDealId;
    std::optional<bool> createTask;
    std::optional<QString> actionItemTitle;
    std::optional<double> actionItemDueDate;
    std::optional<QString> actionItemAssigneeId;
    std::optional<QString> dealTitle;
    std::optional<double> dealValue;
    std::optional<QString> contactName;
    std::optional<QString> contactEmail;
    std::optional<QString> role;
    std::optional<AnyCodable::Map> enrichmentChanges;
    std::optional<QString> mergeTargetId;

    // No field present; a present empty text, false or empty map counts.
    bool isEmpty() const { return *this == DiscoveryApplyOverrides{}; }
    // The twelve keys, made once.
    static const QSet<QString>& wireKeys();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.linkDealId, "linkDealId");
        v(r.createTask, "createTask");
        v(r.actionItemTitle, "actionItemTitle");
        v(r.actionItemDueDate, "actionItemDueDate");
        v(r.actionItemAssigneeId, "actionItemAssigneeId");
        v(r.dealTitle, "dealTitle");
        v(r.dealValue, "dealValue");
        v(r.contactName, "contactName");
        v(r.contactEmail, "contactEmail");
        v(r.role, "role");
        v(r.enrichmentChanges, "enrichmentChanges");
        v(r.mergeTargetId, "mergeTargetId");
    }
    friend bool operator==(const DiscoveryApplyOverrides&, const DiscoveryApplyOverrides&) = default;
};

struct DiscoveryFollowupSendOverrides {
    std::optional<QString> subject;
    std::optional<QString> body;
    std::optional<QStringList> templateVars;

    bool isEmpty() const { return !subject && !body && !templateVars; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subject, "subject");
        v(r.body, "body");
        v(r.templateVars, "templateVars");
    }
    friend bool operator==(const DiscoveryFollowupSendOverrides&, const DiscoveryFollowupSendOverrides&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryMedalUnlock)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryDecisionOutcome)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryApplyOverrides)
TALVO_DECLARE_JSON_CODEC(talvo::models::DiscoveryFollowupSendOverrides)
