/*
 * Wires a copilot coordinator to a service on the test network's transport and to a session that
 * reports idle and empty and ignores what it is told. The constructor builds the service before
 * the coordinator that points to it, and the destructor takes them down the other way round,
 * running the event loop in between. The settings belong to the test and must outlive the fixture.
 */
#pragma once

// A real copilot coordinator for the settings window's tests, over the fake
// CRM service's coach routes, with no meeting running.

#include "CoachNetworkFixture.h"

#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"

#include <QCoreApplication>

#include <functional>
#include <memory>

namespace talvo::desk::testing {

class IdleCopilotSession final : public CopilotSession {
public:
    RecordingPhase state() const override { return RecordingPhase::idle; }
    std::optional<Date> startedAt() const override { return std::nullopt; }
    const QList<meeting::CapturedSegment>& segments() const override { return none_; }
    const QList<Date>& segmentArrivals() const override { return arrivals_; }
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override { return std::nullopt; }
    bool isLiveTranscribing() const override { return false; }
    std::optional<QString> linkedDealID() const override { return std::nullopt; }
    std::optional<capture::DetectedMeeting> sourceMeeting() const override { return std::nullopt; }
    std::optional<QString> templateKey() const override { return std::nullopt; }
    bool templateChosenByHand() const override { return false; }
    void setTemplateKey(const QString&) override {}
    void linkDeal(const std::optional<QString>&, const std::optional<QString>&) override {}
    void setOnTranscriptChanged(std::function<void()>) override {}

private:
    // Held as members because the accessors return references, which would dangle if they referred
    // to temporaries.
    QList<meeting::CapturedSegment> none_;
    QList<Date> arrivals_;
};

// Signed in as "sub-1"; `liveTranscription` says whether the coach can run here.
struct SettingsCoach {
    SettingsCoach(AppSettings& settings, std::function<bool()> liveTranscription)
    {
        service = std::make_unique<coach::CopilotService>(net.transport());
        CopilotCoordinator::Dependencies deps;
        deps.service = service.get();
        deps.session = &session;
        deps.clock = &net.clock;
        deps.settings = &settings;
        deps.isSignedIn = [] { return true; };
        deps.currentSubject = [] { return std::optional<QString>(QStringLiteral("sub-1")); };
        deps.currentEmail = [] { return std::optional<QString>(QStringLiteral("io@talvo.it")); };
        deps.liveTranscriptionAvailable = std::move(liveTranscription);
        coordinator = std::make_unique<CopilotCoordinator>(deps);
    }
    ~SettingsCoach()
    {
        // The coordinator holds plain pointers to the service, the session and the clock, so it
        // has to go first.
        coordinator.reset();
        // Cancelled requests end through the event loop while the network still exists.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        service.reset();
    }
    // A copied fixture's coordinator would still point into the first one's members.
    SettingsCoach(const SettingsCoach&) = delete;
    SettingsCoach& operator=(const SettingsCoach&) = delete;

    // Declared first and so destroyed last: the service uses its transport and the coordinator its
    // clock.
    CoachNetwork net;
    std::unique_ptr<coach::CopilotService> service;
    IdleCopilotSession session;
    std::unique_ptr<CopilotCoordinator> coordinator;
};

} // namespace talvo::desk::testing
