/*
 * Holds one deal as a flat record whose `fields` list drives both the reading and the writing of
 * its JSON. Once the members are filled, `afterDecode` tidies the lost competitor. The
 * qualification is spread over `ask...` members, as its keys are on the wire, and `ask` gathers
 * them into the form the completeness rules take. Optional members keep absence apart from zero or
 * empty, so test for presence before using one.
 */
#pragma once

// The CRM deal as the service sends it. Strict where the service is strict:
// twelve keys are required and a mistyped optional value fails the deal. Two
// fields are read leniently: the winning competitor (normalised as it is
// read) and the reopen date, so that a lost deal's extras never cost the deal.

#include "Models/Common/AnyCodable.h"
#include "Models/Common/RecordHash.h"
#include "Models/Deals/DealHealth.h"
#include "Models/Deals/DealQualification.h"
#include "Models/Deals/DealStatus.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct Deal {
    QString id;
    QString workspaceId;
    QString contactId;
    std::optional<QString> companyId;
    std::optional<QString> introducedByContactId;
    QString title;
    // None means no value was given, which is not the same as a deal worth 0.
    std::optional<double> value; // in `currency`
    QString currency;
    // 40 stands for 40 %, so weighting the value by it needs a division by 100.
    qint64 probability = 0; // whole percent
    DealStatus status;
    Pipeline pipeline = Pipeline::unknown;
    std::optional<QString> entity;
    std::optional<QString> ownerId;
    // None differs from a checklist with all five items false, which was sent with nothing ticked.
    std::optional<SaasChecklist> saasChecklist;
    std::optional<QString> lostReason;
    std::optional<QString> nextAction;
    std::optional<Date> nextActionDate;
    std::optional<Date> lastCommunicationDate;
    QStringList tags;
    std::optional<QString> notes;
    std::optional<qint64> healthScore;
    std::optional<DealHealthLabel> healthLabel;
    std::optional<DealHealthSignals> healthSignals;
    std::optional<Date> healthComputedAt;
    // The next best action spans six members, the steps further down included. Each is optional by
    // itself, so one being set says nothing about the others.
    std::optional<QString> nextBestAction;
    std::optional<QString> nextBestActionReason;
    std::optional<NbaUrgency> nextBestActionUrgency;
    std::optional<Date> nextBestActionGeneratedAt;
    std::optional<NbaStatus> nextBestActionStatus;
    std::optional<DealBrief> dealBrief;
    std::optional<DealStatusSummary> statusSummary;
    std::optional<QList<NbaStep>> nextBestActionSteps;
    // None and an empty list stay distinct here, though the completeness rules count both as
    // missing.
    std::optional<QList<AskObjective>> askObjectives;
    std::optional<QStringList> askDecisionCriteria;
    std::optional<Date> askTimelineAt;
    std::optional<AskUrgencyLevel> askUrgencyLevel;
    // Required on the wire, unlike the other ask members. It alone decides whether the budget
    // counts: with an amount of 5000 and `notAsked`, the budget is still listed as missing.
    AskBudgetStatus askBudgetStatus = AskBudgetStatus::notAsked;
    std::optional<double> askBudgetAmount;
    std::optional<QString> askBudgetCurrency;
    std::optional<QList<AskCompetitor>> askCompetitors;
    std::optional<AnyCodable::Map> customFields;
    // Words joined by single blanks, at most 120 characters, when decoded;
    // written back as held.
    std::optional<QString> lostCompetitor;
    std::optional<Date> reopenAt; // an unreadable date reads as none
    Date createdAt;
    Date updatedAt;

    DealAsk ask() const;

    // Changes `lostCompetitor` only, and needs it read first. A value assigned in code later stays
    // as assigned.
    void afterDecode();

    // `auto& r` binds to a const deal for writing and a mutable one for reading, so one list
    // serves both. A member left out here would still be compared by `==` but never travel.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.contactId, "contactId");
        v(r.companyId, "companyId");
        v(r.introducedByContactId, "introducedByContactId");
        v(r.title, "title");
        v(r.value, "value");
        v(r.currency, "currency");
        v(r.probability, "probability");
        v(r.status, "status");
        v(r.pipeline, "pipeline");
        v(r.entity, "entity");
        v(r.ownerId, "ownerId");
        v(r.saasChecklist, "saasChecklist");
        v(r.lostReason, "lostReason");
        v(r.nextAction, "nextAction");
        v(r.nextActionDate, "nextActionDate");
        v(r.lastCommunicationDate, "lastCommunicationDate");
        v(r.tags, "tags");
        v(r.notes, "notes");
        v(r.healthScore, "healthScore");
        v(r.healthLabel, "healthLabel");
        v(r.healthSignals, "healthSignals");
        v(r.healthComputedAt, "healthComputedAt");
        v(r.nextBestAction, "nextBestAction");
        v(r.nextBestActionReason, "nextBestActionReason");
        v(r.nextBestActionUrgency, "nextBestActionUrgency");
        v(r.nextBestActionGeneratedAt, "nextBestActionGeneratedAt");
        v(r.nextBestActionStatus, "nextBestActionStatus");
        // The key itself is strict; leniency starts with the keys inside the brief.
        v(r.dealBrief, "dealBrief");
        v(r.statusSummary, "statusSummary");
        v(r.nextBestActionSteps, "nextBestActionSteps");
        v(r.askObjectives, "askObjectives");
        v(r.askDecisionCriteria, "askDecisionCriteria");
        v(r.askTimelineAt, "askTimelineAt");
        v(r.askUrgencyLevel, "askUrgencyLevel");
        v(r.askBudgetStatus, "askBudgetStatus");
        v(r.askBudgetAmount, "askBudgetAmount");
        v(r.askBudgetCurrency, "askBudgetCurrency");
        v(r.askCompetitors, "askCompetitors");
        v(r.customFields, "customFields");
        v(r.lostCompetitor, "lostCompetitor", Field::lenient);
        v(r.reopenAt, "reopenAt", Field::lenient);
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const Deal&, const Deal&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Deal)
