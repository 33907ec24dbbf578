#pragma once

// A deal as the daily briefing lists it: a compact summary the service
// prepares, with the reasons it was flagged and its next best action. Read
// strictly: a malformed field fails the deal, and with it the briefing.

#include "Models/Common/RecordHash.h"
#include "Models/Deals/DealHealth.h"
#include "Models/Deals/DealQualification.h"
#include "Models/Deals/DealStatus.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct BriefingSignals {
    std::optional<QStringList> reasons;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.reasons, "reasons");
    }
    friend bool operator==(const BriefingSignals&, const BriefingSignals&) = default;
};

struct BriefingNba {
    QString action;
    QString reason;
    std::optional<NbaUrgency> urgency;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.action, "action");
        v(r.reason, "reason");
        v(r.urgency, "urgency");
    }
    friend bool operator==(const BriefingNba&, const BriefingNba&) = default;
};

struct BriefingDeal {
    QString id;
    QString title;
    DealStatus stage; // an unknown key is a custom stage
    std::optional<double> value;
    qint64 probability = 0;
    std::optional<QString> contactName;
    std::optional<QString> company;
    std::optional<qint64> healthScore;
    std::optional<DealHealthLabel> healthLabel;
    std::optional<BriefingSignals> signals_; // "signals" is a Qt keyword
    std::optional<BriefingNba> nba;
    std::optional<qint64> daysSinceLastTouch;
    std::optional<Date> nextActionDate;
    std::optional<QString> whyToday; // why the deal is in today's briefing

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.stage, "stage");
        v(r.value, "value");
        v(r.probability, "probability");
        v(r.contactName, "contactName");
        v(r.company, "company");
        v(r.healthScore, "healthScore");
        v(r.healthLabel, "healthLabel");
        v(r.signals_, "signals");
        v(r.nba, "nba");
        v(r.daysSinceLastTouch, "daysSinceLastTouch");
        v(r.nextActionDate, "nextActionDate");
        v(r.whyToday, "whyToday");
    }
    friend bool operator==(const BriefingDeal&, const BriefingDeal&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingSignals)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingNba)
TALVO_DECLARE_JSON_CODEC(talvo::models::BriefingDeal)
