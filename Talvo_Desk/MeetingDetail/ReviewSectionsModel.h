#pragma once

// The review of a stored meeting below its detail's header: the call section
// (the outcome of the call and the linked deal's sheet), the AI notes card
// (summary or its translation, the note template's sections, the next steps
// and the internal work that can be sent on), the user's notes and the
// transcript. Which of them the detail shows, and in which order, is the
// detail's own business; this model says what each one holds and runs its
// two operations: fetching the AI extraction again and sending the internal
// work. Everything is derived again from the observed meeting whenever it
// changes. Main thread only.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/MeetingDetail/MeetingFeedback.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <memory>
#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class CallOutcomeHolder;
class CallOutcomeModel;
class CrmDelivery;
class DealSheetViewModel;
class MeetingNoteLinesModel;
class MeetingTranslationModel;
class TranscriptTurnsModel;

class ReviewSectionsModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CallOutcomeModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/DealSheet/DealSheetViewModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/TranscriptViewModels.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail view")
    Q_PROPERTY(bool hasMeeting READ hasMeeting NOTIFY changed)
    Q_PROPERTY(bool isWorking READ isWorking NOTIFY changed)
    Q_PROPERTY(bool hasFeedback READ hasFeedback NOTIFY changed)
    Q_PROPERTY(QString feedbackText READ feedbackText NOTIFY changed)
    Q_PROPERTY(int feedbackTone READ feedbackTone NOTIFY changed)
    // ---- call section
    Q_PROPERTY(bool showsCallSection READ showsCallSection NOTIFY changed)
    Q_PROPERTY(bool showsOutcome READ showsOutcome NOTIFY changed)
    Q_PROPERTY(bool proposesMove READ proposesMove NOTIFY changed)
    Q_PROPERTY(talvo::desk::CallOutcomeModel* callOutcome READ callOutcome NOTIFY callOutcomeChanged)
    Q_PROPERTY(bool hasLinkedDeal READ hasLinkedDeal NOTIFY changed)
    Q_PROPERTY(bool canOpenDealSheet READ canOpenDealSheet NOTIFY changed)
    Q_PROPERTY(bool isDealSheetOpen READ isDealSheetOpen NOTIFY changed)
    Q_PROPERTY(QString dealSheetState READ dealSheetState NOTIFY changed)
    Q_PROPERTY(talvo::desk::DealSheetViewModel* dealSheet READ dealSheet NOTIFY dealSheetChanged)
    // ---- AI notes card
    Q_PROPERTY(bool showsAiNotes READ showsAiNotes NOTIFY changed)
    Q_PROPERTY(QString translationBadge READ translationBadge NOTIFY changed)
    Q_PROPERTY(bool hasSummary READ hasSummary NOTIFY changed)
    Q_PROPERTY(QString summaryText READ summaryText NOTIFY changed)
    // {key, title, notDiscussed, text, bullets} per section, in stored order.
    Q_PROPERTY(QVariantList sections READ sections NOTIFY changed)
    Q_PROPERTY(QStringList nextSteps READ nextSteps NOTIFY changed)
    // {index, title, kindLabel, symbol, tint, dueLine} per item, in stored order.
    Q_PROPERTY(QVariantList internalItems READ internalItems NOTIFY changed)
    Q_PROPERTY(bool internalWorkSent READ internalWorkSent NOTIFY changed)
    Q_PROPERTY(QString sentLine READ sentLine NOTIFY changed)
    Q_PROPERTY(bool canSendInternalWork READ canSendInternalWork NOTIFY changed)
    // ---- notes and transcript
    Q_PROPERTY(bool showsNotes READ showsNotes NOTIFY changed)
    Q_PROPERTY(talvo::desk::MeetingNoteLinesModel* noteLines READ noteLines CONSTANT)
    Q_PROPERTY(bool showsTranscript READ showsTranscript NOTIFY changed)
    Q_PROPERTY(talvo::desk::TranscriptTurnsModel* turns READ turns CONSTANT)

public:
    // A meeting started less than this many seconds ago may still move its deal.
    static constexpr double moveProposalWindowSeconds = 604800;

    struct Dependencies {
        library::MeetingStore* store = nullptr; // the meeting's context is its main context
        CrmDelivery* delivery = nullptr;
        const Clock* clock = nullptr; // the system clock when absent
        // The meeting belongs to the backend selected now.
        std::function<bool(const library::StoredMeeting&)> isOnSelectedBackend;
        // The sheet of the meeting's linked deal (the library's store, fetched
        // again from 300 s on); none: the section has no sheet.
        std::function<std::unique_ptr<DealSheetViewModel>(const library::StoredMeeting&)> makeDealSheet;
        // The call outcome block of the meeting; none: the section has no block.
        std::function<std::unique_ptr<CallOutcomeModel>(const library::StoredMeetingPtr&, bool proposesMove)>
            makeCallOutcome;
        // The detail's translation, whose shown language replaces the summary
        // and the next steps; none: the note as delivered.
        MeetingTranslationModel* translation = nullptr;
        QLocale locale; // of the send time
    };

    // Everything given must outlive the model.
    explicit ReviewSectionsModel(Dependencies dependencies, QObject* parent = nullptr);
    ~ReviewSectionsModel() override;

    // Another meeting closes the deal sheet and starts the outcome block afresh.
    void setMeeting(library::StoredMeetingPtr meeting);
    const library::StoredMeetingPtr& meeting() const { return meeting_; }
    bool hasMeeting() const { return meeting_ != nullptr; }

    // ---- pure rules
    // The call stage says something: a stage label, a suggested stage or objectives.
    static bool hasCallOutcome(const library::StoredMeeting& meeting);
    // Started less than seven days before `now` and on the selected backend.
    static bool proposesMoveAt(const library::StoredMeeting& meeting, Date now, bool onSelectedBackend);

    bool isWorking() const { return working_ > 0; }
    const std::optional<MeetingFeedback>& feedback() const { return feedback_; }
    bool hasFeedback() const { return feedback_.has_value(); }
    QString feedbackText() const { return feedback_ ? feedback_->text : QString(); }
    int feedbackTone() const { return feedback_ ? feedback_->qmlTone() : 0; }

    bool showsCallSection() const;
    bool showsOutcome() const;
    bool proposesMove() const;
    CallOutcomeModel* callOutcome() const;
    bool hasLinkedDeal() const;
    bool canOpenDealSheet() const;
    bool isDealSheetOpen() const { return dealSheetOpen_; }
    // "mac.copilot.a11y.expanded" or "mac.copilot.a11y.collapsed", localized.
    QString dealSheetState() const;
    // Made while the sheet is open, for a meeting of the selected backend.
    DealSheetViewModel* dealSheet() const { return dealSheet_.get(); }

    bool showsAiNotes() const;
    QString translationBadge() const;
    bool hasSummary() const { return summary().has_value(); }
    QString summaryText() const { return summary().value_or(QString()); }
    std::optional<QString> summary() const;
    QVariantList sections() const;
    QStringList nextSteps() const;
    QVariantList internalItems() const;
    bool internalWorkSent() const;
    QString sentLine() const;
    bool canSendInternalWork() const { return !isWorking(); }

    bool showsNotes() const;
    MeetingNoteLinesModel* noteLines() const { return noteLines_.get(); }
    bool showsTranscript() const;
    TranscriptTurnsModel* turns() const { return turns_.get(); }

    // ---- actions
    Q_INVOKABLE void toggleDealSheet();
    // Fetches the AI extraction again, once; reports nothing itself.
    Q_INVOKABLE void refreshFromCrm();
    // Sends the internal items on through the CRM; the outcome goes to the
    // feedback, which the section shows below its button, where the user
    // asked for the send, until another send or another meeting.
    Q_INVOKABLE void sendInternalWork();

signals:
    void changed();
    void callOutcomeChanged();
    void dealSheetChanged();

private:
    void refresh();
    void rebuildCallOutcome();
    void setDealSheetOpen(bool open);
    void endWork();

    Dependencies deps_;
    const Clock& clock_;
    library::StoredMeetingPtr meeting_;
    QMetaObject::Connection meetingConnection_;
    bool dealSheetOpen_ = false;
    int working_ = 0;
    std::optional<MeetingFeedback> feedback_;
    std::unique_ptr<CallOutcomeHolder> callOutcome_;
    std::unique_ptr<DealSheetViewModel> dealSheet_;
    std::unique_ptr<TranscriptTurnsModel> turns_;
    std::unique_ptr<MeetingNoteLinesModel> noteLines_;
    // Lets a task that outlived its meeting see it.
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace talvo::desk
