#pragma once

// What the live deal sheet reads of the call being recorded: the session's
// linked deal and attendees, and the copilot's resolved stage and brief.
// An interface so that the sheet's view model is tested without a recording.
// Main thread only.

#include "CallCoach/CallPrep/CallStages.h"

#include <QList>
#include <QObject>
#include <QString>

#include <optional>

namespace talvo::desk {

class MeetingSession;
class CopilotCoordinator;

class DealSheetLiveSource : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual std::optional<QString> linkedDealID() const = 0;
    virtual std::optional<QString> linkedDealLabel() const = 0;
    virtual bool isRecording() const = 0;
    // The e-mails of the detected meeting's attendees, as they came.
    virtual QList<std::optional<QString>> attendeeEmails() const = 0;
    // The deal's stage as the copilot resolved it for this call.
    virtual std::optional<coach::CallStageRef> currentStage() const = 0;
    virtual std::optional<coach::CopilotBrief> brief() const = 0;
    virtual bool isRegeneratingBrief() const = 0;
    virtual bool briefRegenerationDeclined() const = 0;
    virtual void regenerateBrief() = 0;

Q_SIGNALS:
    // Any of the above may have changed.
    void changed();
};

// The live source over the app's session and copilot.
class CallDealSheetSource final : public DealSheetLiveSource {
    Q_OBJECT
public:
    CallDealSheetSource(MeetingSession& session, CopilotCoordinator& copilot, QObject* parent = nullptr);

    std::optional<QString> linkedDealID() const override;
    std::optional<QString> linkedDealLabel() const override;
    bool isRecording() const override;
    QList<std::optional<QString>> attendeeEmails() const override;
    std::optional<coach::CallStageRef> currentStage() const override;
    std::optional<coach::CopilotBrief> brief() const override;
    bool isRegeneratingBrief() const override;
    bool briefRegenerationDeclined() const override;
    void regenerateBrief() override;

private:
    MeetingSession& session_;
    CopilotCoordinator& copilot_;
};

} // namespace talvo::desk
