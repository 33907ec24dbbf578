#pragma once

// Two more answers that help the seller prepare work on deals: the brief the
// service writes about one deal before a meeting, with the deal's discovery
// questions and its likely objection; and a deal the service proposes to bring
// back to life.

#include "Models/CallLearning/Debrief.h"
#include "Models/CallLearning/DiscoveryQuestion.h"
#include "Models/Common/RecordHash.h"
#include "Models/Deals/DealHealth.h"
#include "Models/Deals/DealStatus.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// The text fields are read strictly; nothing in the call-learning part can
// make the brief fail.
struct PreMeetingBrief {
    QString dealId;
    QString dealTitle;
    std::optional<QString> contactName;
    QString generatedAt; // as the service sends it
    QString markdown;
    // Absent only when the key is missing: a key sent with anything else,
    // null included, gives the questions that can be read (maybe none).
    std::optional<QList<DiscoveryQuestion>> discoveryQuestions;
    std::optional<LikelyObjection> likelyObjection; // absent also when it cannot be read

    PreMeetingBriefExtras extras() const { return {discoveryQuestions, likelyObjection}; }

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.dealTitle, "dealTitle");
        v(r.contactName, "contactName");
        v(r.generatedAt, "generatedAt");
        v(r.markdown, "markdown");
        v(r.discoveryQuestions, "discoveryQuestions", Field::lenient | ListCoding::lossy);
        v(r.likelyObjection, "likelyObjection", Field::lenient);
    }
};

// Read strictly: a malformed field fails the candidate; an unknown stage or
// health label is not malformed.
struct ResurrectionCandidate {
    QString id;
    QString title;
    DealStatus status;
    std::optional<double> value;
    QString valueFormatted; // the amount as the service displays it
    qint64 probability = 0;
    std::optional<QString> contactName;
    std::optional<QString> company;
    std::optional<qint64> healthScore;
    std::optional<DealHealthLabel> healthLabel;
    qint64 daysSinceLastActivity = 0;
    QString resurrectHint;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.status, "status");
        v(r.value, "value");
        v(r.valueFormatted, "valueFormatted");
        v(r.probability, "probability");
        v(r.contactName, "contactName");
        v(r.company, "company");
        v(r.healthScore, "healthScore");
        v(r.healthLabel, "healthLabel");
        v(r.daysSinceLastActivity, "daysSinceLastActivity");
        v(r.resurrectHint, "resurrectHint");
    }
    friend bool operator==(const ResurrectionCandidate&, const ResurrectionCandidate&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::PreMeetingBrief)
TALVO_DECLARE_JSON_CODEC(talvo::models::ResurrectionCandidate)
