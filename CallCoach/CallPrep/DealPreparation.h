#pragma once

// The two exchanges that prepare a call for a CRM deal: which deals the call's
// external attendees belong to, and the preparation of the linked deal
// (checklist known before the call, stage, profile, objectives, brief).
// Plain values, safe on any thread. Points in time travel as numbers of
// milliseconds since 1970; nothing else is read as a date here.

#include "CallCoach/CallPrep/CallObjectives.h"
#include "CallCoach/CallPrep/CallStages.h"
#include "CallCoach/Protocol/CoachVocabulary.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::coach {

struct CopilotDealCandidate {
    QString dealId; // required
    QString title;
    QString companyName;
    QString stage;
    qint64 matchedContacts = 0; // a whole number; anything else reads as 0
    std::optional<Date> lastActivityAt;
    bool copilotAllowed = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.title, "title", Field::lenient);
        v(r.companyName, "companyName", Field::lenient);
        v(r.stage, "stage", Field::lenient);
        v(r.matchedContacts, "matchedContacts", Field::lenient);
        v(r.lastActivityAt, "lastActivityAt", Field::lenient | DateCoding::millisFractional);
        v(r.copilotAllowed, "copilotAllowed", Field::lenient);
    }
    friend bool operator==(const CopilotDealCandidate&, const CopilotDealCandidate&) = default;
};

struct DealCandidatesRequest {
    static constexpr int maxEmails = 10;
    static constexpr int maxTitleLength = 200;

    QStringList emails;
    std::optional<QString> title;

    // Addresses trimmed, lower-cased, distinct, at most ten; the title
    // trimmed, absent when blank, cut to 200 characters without ellipsis.
    static DealCandidatesRequest make(const QStringList& emails, const std::optional<QString>& title);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.emails, "emails");
        v(r.title, "title");
    }
    friend bool operator==(const DealCandidatesRequest&, const DealCandidatesRequest&) = default;
};

struct DealCandidatesResponse {
    static constexpr int maxCandidates = 5;

    QList<CopilotDealCandidate> candidates; // at most five

    static DealCandidatesResponse make(QList<CopilotDealCandidate> candidates);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.candidates, "candidates", Field::lenient | ListCoding::lossy);
    }
    void afterDecode();
    friend bool operator==(const DealCandidatesResponse&, const DealCandidatesResponse&) = default;
};

struct CopilotPrepareRequest {
    static constexpr int maxTitleLength = 200;

    QString dealId;
    CopilotLanguage language = CopilotLanguage::it;
    bool generateBrief = false;
    std::optional<QString> stageKey;                     // trimmed, never empty
    std::optional<QString> calendarTitle;                // trimmed, never empty, at most 200 characters
    std::optional<QList<CallObjectiveInput>> objectives; // at most five, none with an empty text
    bool includeBrief = false;

    static CopilotPrepareRequest make(QString dealId, CopilotLanguage language, bool generateBrief,
                                      const std::optional<QString>& stageKey,
                                      const std::optional<QString>& calendarTitle,
                                      const std::optional<QList<CallObjectiveInput>>& objectives, bool includeBrief);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.language, "language");
        v(r.generateBrief, "generateBrief");
        v(r.stageKey, "stageKey");
        v(r.calendarTitle, "calendarTitle");
        v(r.objectives, "objectives");
        v(r.includeBrief, "includeBrief");
    }
    friend bool operator==(const CopilotPrepareRequest&, const CopilotPrepareRequest&) = default;
};

struct CopilotPrepareResponse {
    static constexpr int maxObjectives = 5;

    QString dealId; // required
    QString title;
    QList<CopilotItem> items = CopilotItem::initialChecklist(); // always six, in key order
    bool briefAvailable = false;
    std::optional<Date> briefGeneratedAt;
    std::optional<CallStageResolution> stage;
    std::optional<CallProfileView> profile;
    QList<CallObjective> objectives; // at most five
    std::optional<CopilotBrief> brief;

    // Normalises the checklist and keeps the first five objectives.
    static CopilotPrepareResponse make(QString dealId, QString title, const QList<CopilotItem>& items,
                                       bool briefAvailable, std::optional<Date> briefGeneratedAt,
                                       std::optional<CallStageResolution> stage, std::optional<CallProfileView> profile,
                                       QList<CallObjective> objectives, std::optional<CopilotBrief> brief);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.dealId, "dealId");
        v(r.title, "title", Field::lenient);
        v(r.items, "items", Field::lenient | ListCoding::lossy);
        v(r.briefAvailable, "briefAvailable", Field::lenient);
        v(r.briefGeneratedAt, "briefGeneratedAt", Field::lenient | DateCoding::millisFractional);
        v(r.stage, "stage", Field::lenient);
        v(r.profile, "profile", Field::lenient);
        v(r.objectives, "objectives", Field::lenient | Field::omitEmpty | ListCoding::lossy);
        v(r.brief, "brief", Field::lenient);
    }
    // The first item per key wins, missing keys filled; objectives distinct by id, first five.
    void afterDecode();
    friend bool operator==(const CopilotPrepareResponse&, const CopilotPrepareResponse&) = default;
};

} // namespace talvo::coach

TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotDealCandidate)
TALVO_DECLARE_JSON_CODEC(talvo::coach::DealCandidatesRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::DealCandidatesResponse)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotPrepareRequest)
TALVO_DECLARE_JSON_CODEC(talvo::coach::CopilotPrepareResponse)
