#pragma once

// What the parts of the in-call coach read of the run they serve: the coach
// state, the run and its generation, the availability and what other parts
// hold. Read-only: a part changes the run only through the callbacks its
// owner hands it, so that each field has one writer.

#include "CallCoach/CallPrep/DealLink.h"
#include "CallCoach/Run/CopilotRun.h"
#include "CallCoach/Service/CopilotService.h"
#include "CallCoach/State/CopilotState.h"
#include "Support/Date.h"

#include <QString>

#include <optional>

namespace talvo::desk {

class CopilotRunView {
public:
    virtual ~CopilotRunView() = default;

    virtual Date now() const = 0;
    virtual const coach::CopilotState& state() const = 0;
    virtual const std::optional<coach::CopilotRun>& run() const = 0;
    // An answer carrying an older generation belongs to a run that has ended.
    virtual qint64 generation() const = 0;
    virtual bool isRecording() const = 0;
    virtual bool isStoppedForAccountChange() const = 0;
    // The seller's choice for this account, or the sales method's default.
    virtual bool effectiveChoice() const = 0;
    // Enabled and available.
    virtual bool isCoachActive() const = 0;
    virtual bool liveTranscriptionWorks() const = 0;
    virtual bool isZefGateActive() const = 0;
    virtual std::optional<coach::CopilotUnavailableReason> unavailableReason() const = 0;
    virtual const std::optional<coach::CopilotAvailability>& availability() const = 0;
    virtual coach::CopilotLanguage callLanguage() const = 0;
    virtual std::optional<QString> currentEmail() const = 0;
    virtual bool proposeDealFromCalendar() const = 0;
    // The deal's playbook: the built-in cards until the service sends its own.
    virtual const coach::ObjectionCardSet& objectionCards() const = 0;
    virtual const coach::CopilotDealLink& dealLink() const = 0;
    virtual const std::optional<QString>& calendarTitle() const = 0;
    virtual const coach::CallObjectiveProgress& objectiveProgress() const = 0;
    // "<linked deal or none>:<stage in force or none>"
    virtual QString objectiveScope() const = 0;
    // Whether the last automatic sales-gaps answer said the gate could not judge.
    virtual bool lastGateUnavailable() const = 0;
};

} // namespace talvo::desk
