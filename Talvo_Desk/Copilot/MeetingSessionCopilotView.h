/*
 * Adapts MeetingSession to the CopilotSession interface, so that the coach's code depends on that
 * interface and not on the whole session class.
 */
#pragma once

// The live meeting session as the coach reads it.

#include "Talvo_Desk/Copilot/CopilotSession.h"

namespace talvo::desk {

// A forward declaration is enough here because the class holds only a reference; the .cpp includes
// the full header.
class MeetingSession;

class MeetingSessionCopilotView final : public CopilotSession {
public:
    explicit MeetingSessionCopilotView(MeetingSession& session) : session_(session) {}

    RecordingPhase state() const override;
    std::optional<Date> startedAt() const override;
    const QList<meeting::CapturedSegment>& segments() const override;
    const QList<Date>& segmentArrivals() const override;
    std::optional<meeting::CapturedSegment> counterpartVolatile() const override;
    bool isLiveTranscribing() const override;
    std::optional<QString> linkedDealID() const override;
    std::optional<capture::DetectedMeeting> sourceMeeting() const override;
    std::optional<QString> templateKey() const override;
    bool templateChosenByHand() const override;
    void setTemplateKey(const QString& key) override;
    void linkDeal(const std::optional<QString>& id, const std::optional<QString>& label) override;
    void setOnTranscriptChanged(std::function<void()> callback) override;

private:
    // Not owned: the session must outlive this view, since every method goes through the
    // reference.
    MeetingSession& session_;
};

} // namespace talvo::desk
