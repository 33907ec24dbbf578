#pragma once

// The coach pane, the working surface of the expanded strip, top to bottom:
// why the coach is paused or unavailable (with retry while paused), the
// deal the call is linked to, the call's stage and objectives (or the stage
// picker while the stage awaits the seller), a just-resolved objection, a
// waiting card, the card area (the objection without a playbook card and the
// compact checklist, or the full checklist and the suggested question), then
// the refresh row, the ask pane and the how-it-works section. A different
// suggestion is a new card: `suggestionId` changes with it. Main thread only.

#include "CallCoach/Protocol/CoachVocabulary.h"

#include <QObject>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::desk {

class CallObjectivesModel;
class CallStageModel;
class CopilotAskModel;
class CopilotChecklistModel;
class CopilotStripModel;

class CopilotPaneModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CallObjectivesModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CallStageModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotAskModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotChecklistModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the copilot strip")
    Q_PROPERTY(bool showsStatusRow READ showsStatusRow NOTIFY changed)
    Q_PROPERTY(QString modeMessage READ modeMessage NOTIFY changed)
    Q_PROPERTY(bool showsRetry READ showsRetry NOTIFY changed)
    Q_PROPERTY(bool retryEnabled READ retryEnabled NOTIFY changed)
    Q_PROPERTY(bool showsDealLine READ showsDealLine NOTIFY changed)
    Q_PROPERTY(bool isDealLinked READ isDealLinked NOTIFY changed)
    Q_PROPERTY(QString dealText READ dealText NOTIFY changed)
    Q_PROPERTY(QString dealButtonText READ dealButtonText NOTIFY changed)
    Q_PROPERTY(bool showsStagePicker READ showsStagePicker NOTIFY changed)
    Q_PROPERTY(bool showsStageCards READ showsStageCards NOTIFY changed)
    Q_PROPERTY(QString resolvedText READ resolvedText NOTIFY changed)
    Q_PROPERTY(bool showsQueued READ showsQueued NOTIFY changed)
    Q_PROPERTY(bool showsObjectionCard READ showsObjectionCard NOTIFY changed)
    Q_PROPERTY(bool showsChecklist READ showsChecklist NOTIFY changed)
    Q_PROPERTY(bool showsSuggestion READ showsSuggestion NOTIFY changed)
    Q_PROPERTY(int suggestionId READ suggestionId NOTIFY changed)
    Q_PROPERTY(QString suggestionEyebrow READ suggestionEyebrow NOTIFY changed)
    Q_PROPERTY(QString suggestionQuestion READ suggestionQuestion NOTIFY changed)
    Q_PROPERTY(QString suggestionReason READ suggestionReason NOTIFY changed)
    Q_PROPERTY(bool showsRephrase READ showsRephrase NOTIFY changed)
    Q_PROPERTY(bool rephraseEnabled READ rephraseEnabled NOTIFY changed)
    Q_PROPERTY(talvo::desk::CopilotChecklistModel* checklist READ checklist CONSTANT)
    Q_PROPERTY(talvo::desk::CallStageModel* stage READ stage CONSTANT)
    Q_PROPERTY(talvo::desk::CallObjectivesModel* objectives READ objectives CONSTANT)
    Q_PROPERTY(talvo::desk::CopilotAskModel* ask READ ask CONSTANT)

public:
    explicit CopilotPaneModel(CopilotStripModel& strip);
    ~CopilotPaneModel() override;

    bool showsStatusRow() const;
    QString modeMessage() const;
    bool showsRetry() const;
    bool retryEnabled() const;
    bool showsDealLine() const;
    bool isDealLinked() const;
    QString dealText() const;
    QString dealButtonText() const;
    bool showsStagePicker() const;
    bool showsStageCards() const;
    // Empty without a just-resolved objection.
    QString resolvedText() const;
    bool showsQueued() const;
    // The confirmed objection without a playbook card.
    bool showsObjectionCard() const;
    bool showsChecklist() const;
    // Compact beside an objection, full otherwise.
    bool checklistIsCompact() const;
    bool showsSuggestion() const;
    int suggestionId() const { return suggestionId_; }
    QString suggestionEyebrow() const;
    QString suggestionQuestion() const;
    QString suggestionReason() const;
    bool showsRephrase() const;
    bool rephraseEnabled() const;

    CopilotChecklistModel* checklist() const { return checklist_.get(); }
    CallStageModel* stage() const { return stage_.get(); }
    CallObjectivesModel* objectives() const { return objectives_.get(); }
    CopilotAskModel* ask() const { return ask_.get(); }

    Q_INVOKABLE void retry();
    Q_INVOKABLE void linkDeal();
    Q_INVOKABLE void markAsked();
    Q_INVOKABLE void notNow();
    Q_INVOKABLE void rephrase();

signals:
    void changed();

private:
    // The objection case of the card area: an engaged coach holding an objection.
    bool holdsObjection() const;
    // The suggestion the card shows, when it shows one.
    std::optional<coach::CopilotSuggestion> shownSuggestion() const;
    void follow();

    CopilotStripModel& strip_;
    int suggestionId_ = 0;
    std::optional<coach::CopilotSuggestion> lastSuggestion_;
    std::unique_ptr<CopilotChecklistModel> checklist_;
    std::unique_ptr<CallStageModel> stage_;
    std::unique_ptr<CallObjectivesModel> objectives_;
    std::unique_ptr<CopilotAskModel> ask_;
};

} // namespace talvo::desk
