#pragma once

// The card of what the coach saw missing in the call that has just ended:
// the topics left open, the objections heard, why the coach never judged the
// call when it did not, and the way to prepare the follow-up (the deal's page
// in the browser, or the meeting in the library window). Shown only for the
// meeting the coach's summary is of. Signals only when a value reads
// differently. Main thread only.

#include "CallCoach/Protocol/CoachVocabulary.h"
#include "DesignKit/Components.h"
#include "DesignKit/Palette.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/NotesPanel/FinishedMeetingEnvironment.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <memory>
#include <optional>

namespace talvo::desk {

class CopilotChecklistModel;
class LibraryNavigation;

class MissedCoachingCardModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotChecklistModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the finished meeting's review")
    Q_PROPERTY(bool showsMissedCard READ showsMissedCard NOTIFY changed)
    Q_PROPERTY(QString notEvaluatedText READ notEvaluatedText NOTIFY changed)
    // DS.Warning or DS.Error; -1 without a notice.
    Q_PROPERTY(int notEvaluatedTone READ notEvaluatedTone NOTIFY changed)
    Q_PROPERTY(bool showsSingleTrackNotice READ showsSingleTrackNotice NOTIFY changed)
    Q_PROPERTY(talvo::desk::CopilotChecklistModel* missedChecklist READ missedChecklist CONSTANT)
    Q_PROPERTY(QString objectionsText READ objectionsText NOTIFY changed)
    Q_PROPERTY(QString missedNextText READ missedNextTextNow NOTIFY changed)
    Q_PROPERTY(QString missedDetailText READ missedDetailText NOTIFY changed)
    Q_PROPERTY(QString followUpHelp READ followUpHelp NOTIFY changed)

public:
    // Both must outlive the model; without a navigation the follow-up only
    // raises the library window.
    MissedCoachingCardModel(FinishedMeetingEnvironment& environment, LibraryNavigation* navigation,
                            QObject* parent = nullptr);
    ~MissedCoachingCardModel() override;

    // The meeting the card is of; the review refreshes the card after it.
    void setMeeting(library::StoredMeetingPtr meeting) { meeting_ = std::move(meeting); }
    // The checklist reads the summary again; `changed` when a value reads differently.
    void refresh();

    // The budget line when budget is among them, else the short labels joined.
    static QString missedNextText(const QList<coach::CopilotItem>& items);
    static QString notEvaluatedTextOf(const coach::CopilotNotEvaluatedReason& reason);
    static designkit::CalloutTone notEvaluatedToneOf(const coach::CopilotNotEvaluatedReason& reason);

    // The coach's summary when it is of the meeting shown.
    std::optional<CoachCallSummary> summary() const;
    bool showsMissedCard() const;
    QString notEvaluatedText() const;
    int notEvaluatedTone() const;
    bool showsSingleTrackNotice() const;
    // The topics left open, as the in-call checklist lists them (no ask buttons).
    CopilotChecklistModel* missedChecklist() const { return missedChecklist_.get(); }
    QString objectionsText() const;
    QString missedNextTextNow() const;
    QString missedDetailText() const;
    QString followUpHelp() const;

    // The deal's page in the browser, or the meeting in the library window.
    Q_INVOKABLE void prepareFollowUp();

signals:
    void changed();

private:
    FinishedMeetingEnvironment& environment_;
    LibraryNavigation* navigation_;
    library::StoredMeetingPtr meeting_;
    std::unique_ptr<CopilotChecklistModel> missedChecklist_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
