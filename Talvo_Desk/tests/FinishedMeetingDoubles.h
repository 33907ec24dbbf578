#pragma once

// A scripted app for the finished meeting's review: the test sets the
// countdown, the network, the sign-in, transcription on this computer and
// the coach's summary, and says when they changed; what the review asks of
// it (cancels, deliveries, sign-ins, addresses, the library) is noted.

#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "Talvo_Desk/InCall/CallOutcomeModel.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"

#include <QList>
#include <QUrl>

namespace talvo::desk::testing {

class ScriptedFinishedEnvironment final : public FinishedMeetingEnvironment {
public:
    std::optional<QString> countdownMeetingID;
    std::optional<int> countdown;
    bool autoDeliver = true;
    bool offline = false;
    bool signInBusy = false;
    // The account signed in, the one the tests' meetings are recorded for; none: signed out.
    std::optional<QString> subject = QStringLiteral("kp_ada");
    // Set: the build cannot sign in, for this reason.
    std::optional<QString> signInRefusal;
    routing::BackendPair pair{QUrl(QStringLiteral("https://nuovo.crm.example")),
                              QUrl(QStringLiteral("https://crm.example"))};
    bool speech = false;
    std::optional<QString> transcribingID;
    std::optional<std::pair<QString, QString>> transcriptionFailure;
    bool onSelectedBackend = true;
    // The delivery service works on the meeting shown (sending it, asking for its note).
    bool deliveryWorking = false;
    std::optional<CoachCallSummary> summary;
    // Makes the call outcome blocks; none: the review shows none.
    std::function<std::unique_ptr<CallOutcomeModel>(const library::StoredMeetingPtr&, bool)> callOutcomes;
    QList<std::pair<QString, bool>> callOutcomeRequests;

    QStringList cancelled;
    QStringList delivered;
    QStringList noteFetches;
    QStringList transcribed;
    int signIns = 0;
    QList<QUrl> opened;
    int libraryRaises = 0;
    int closes = 0;

    void setCountdown(std::optional<int> seconds, const QString& meetingID)
    {
        countdown = seconds;
        countdownMeetingID = seconds ? std::optional<QString>(meetingID) : std::nullopt;
        Q_EMIT countdownChanged();
    }
    void setOffline(bool on)
    {
        offline = on;
        Q_EMIT connectivityChanged();
    }
    void setDeliveryWorking(bool working)
    {
        deliveryWorking = working;
        Q_EMIT deliveryWorkChanged();
    }
    // A real delivery service behind the review: what it works on, the
    // deliveries and the asking for the AI note are its own.
    void serveWith(CrmDelivery& service, library::MeetingContext& context)
    {
        delivery_ = &service;
        context_ = &context;
        QObject::connect(&service, &CrmDelivery::busyChanged, this, &FinishedMeetingEnvironment::deliveryWorkChanged);
    }
    void setSummary(std::optional<CoachCallSummary> value)
    {
        summary = std::move(value);
        Q_EMIT coachSummaryChanged();
    }

    std::optional<int> autoDeliverCountdown(const library::StoredMeeting& meeting) const override
    {
        return countdownMeetingID == meeting.id() ? countdown : std::nullopt;
    }
    bool autoDeliverAfterMeeting() const override { return autoDeliver; }
    bool isOffline() const override { return offline; }
    bool isSignInBusy() const override { return signInBusy; }
    std::optional<QString> currentOwnerSubject() const override { return subject; }
    std::optional<QString> signInUnavailableReason() const override { return signInRefusal; }
    const routing::BackendPair& backendPair() const override { return pair; }
    bool canTranscribeLocally() const override { return speech; }
    std::optional<QString> locallyTranscribingMeetingID() const override { return transcribingID; }
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const override
    {
        if (transcriptionFailure && transcriptionFailure->first == meeting.id())
            return transcriptionFailure->second;
        return std::nullopt;
    }
    bool isOnSelectedBackend(const library::StoredMeeting&) const override { return onSelectedBackend; }
    bool isDeliveryWorking(const library::StoredMeeting& meeting) const override
    {
        if (!delivery_)
            return deliveryWorking;
        const auto reason = delivery_->busyReason(meeting.id());
        return reason == MeetingBusyReason::delivering || reason == MeetingBusyReason::aiExtraction;
    }
    std::optional<CoachCallSummary> coachSummary() const override { return summary; }
    std::unique_ptr<CallOutcomeModel> makeCallOutcome(const library::StoredMeetingPtr& meeting,
                                                      bool proposesMove) override
    {
        callOutcomeRequests.append({meeting->id(), proposesMove});
        return callOutcomes ? callOutcomes(meeting, proposesMove) : nullptr;
    }

    void cancelAutoDelivery(const library::StoredMeetingPtr& meeting) override
    {
        cancelled.append(meeting->id());
        if (countdownMeetingID == meeting->id())
            setCountdown(std::nullopt, {});
    }
    void deliver(const library::StoredMeetingPtr& meeting) override
    {
        delivered.append(meeting->id());
        if (delivery_)
            delivery_->deliver(meeting, *context_);
    }
    void fetchNote(const library::StoredMeetingPtr& meeting) override
    {
        noteFetches.append(meeting->id());
        if (delivery_)
            delivery_->extractAI(meeting, *context_);
    }
    void signIn() override { ++signIns; }
    void transcribeLocally(const library::StoredMeetingPtr& meeting) override { transcribed.append(meeting->id()); }
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    void raiseLibrary() override { ++libraryRaises; }
    void closeFinishedMeeting() override { ++closes; }

private:
    CrmDelivery* delivery_ = nullptr;
    library::MeetingContext* context_ = nullptr;
};

} // namespace talvo::desk::testing
