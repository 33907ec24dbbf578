#pragma once

// The copilot strip, the face of the in-call coach in the notes panel: a
// status icon and one line that says what the coach is doing, one or two
// controls, and below it the pane picker, the objection section, the deal
// proposal row, the how-it-works text and the expanded area, which shows the
// coach pane or the live deal sheet of the linked deal. Every decision is
// read afresh from the coordinator and the session (copilotstrip rules); the
// strip keeps only its presentation flags. The host owns the model, so the
// expanded flag outlives the view. Reactions: the area closes when it can no
// longer open; the pane returns to the coach when the deal is unlinked or the
// recording ends, and the stage choice closes then and on any deal change;
// the values present when the model is made trigger nothing. Main thread only.

#include "Talvo_Desk/InCall/CopilotStripRules.h"

#include "DesignKit/Palette.h"
#include "Support/Clock.h"

#include <QObject>
#include <QtQmlIntegration>

#include <memory>

namespace talvo::desk {

class CallObjectivesModel;
class CallStageModel;
class CopilotAskModel;
class CopilotChecklistModel;
class CopilotCoordinator;
class CopilotDealRowModel;
class CopilotObjectionCards;
class CopilotPaneModel;
class CopilotStripEnvironment;
class DealSheetViewModel;
class EntityPickerViewModel;
class MeetingSession;

class CopilotStripModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotDealRowModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotObjectionCards.h")
    Q_MOC_INCLUDE("Talvo_Desk/InCall/CopilotPaneModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/DealSheet/DealSheetViewModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/DealSheet/EntityPickerViewModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel that shows the strip")
    Q_PROPERTY(bool isExpanded READ isExpanded WRITE setExpanded NOTIFY changed)
    Q_PROPERTY(int mode READ modeValue NOTIFY changed)
    Q_PROPERTY(bool canExpand READ canExpand NOTIFY changed)
    Q_PROPERTY(QString statusLine READ statusLine NOTIFY changed)
    Q_PROPERTY(bool statusEmphasised READ statusEmphasised NOTIFY changed)
    Q_PROPERTY(QString statusLineEscaped READ statusLineEscaped NOTIFY changed)
    Q_PROPERTY(int iconKind READ iconKind NOTIFY changed)
    Q_PROPERTY(QString iconSymbol READ iconSymbol NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor iconTint READ iconTint NOTIFY changed)
    Q_PROPERTY(bool hasToggleHeader READ hasToggleHeader NOTIFY changed)
    Q_PROPERTY(QString expandedValue READ expandedValue NOTIFY changed)
    Q_PROPERTY(bool showsUnsilence READ showsUnsilence NOTIFY changed)
    Q_PROPERTY(bool showsAskButton READ showsAskButton NOTIFY changed)
    Q_PROPERTY(int trailingAction READ trailingActionValue NOTIFY changed)
    Q_PROPERTY(QString trailingText READ trailingText NOTIFY changed)
    Q_PROPERTY(QString trailingSymbol READ trailingSymbol NOTIFY changed)
    Q_PROPERTY(bool trailingEnabled READ trailingEnabled NOTIFY changed)
    Q_PROPERTY(bool isShowingHow READ isShowingHow NOTIFY changed)
    Q_PROPERTY(bool showsHowText READ showsHowText NOTIFY changed)
    Q_PROPERTY(int pane READ pane WRITE setPane NOTIFY changed)
    Q_PROPERTY(bool showsPanePicker READ showsPanePicker NOTIFY changed)
    Q_PROPERTY(bool showsObjectionSection READ showsObjectionSection NOTIFY changed)
    Q_PROPERTY(bool showsDealRow READ showsDealRow NOTIFY changed)
    Q_PROPERTY(bool showsExpandedArea READ showsExpandedArea NOTIFY changed)
    Q_PROPERTY(bool showsDealSheet READ showsDealSheet NOTIFY changed)
    Q_PROPERTY(bool isLinkingDeal READ isLinkingDeal NOTIFY changed)
    Q_PROPERTY(talvo::desk::CopilotDealRowModel* dealRow READ dealRow CONSTANT)
    Q_PROPERTY(talvo::desk::CopilotObjectionCards* objections READ objections CONSTANT)
    Q_PROPERTY(talvo::desk::CopilotPaneModel* paneContent READ paneContent CONSTANT)
    Q_PROPERTY(talvo::desk::DealSheetViewModel* dealSheet READ dealSheet NOTIFY changed)
    Q_PROPERTY(talvo::desk::EntityPickerViewModel* dealPicker READ dealPicker NOTIFY changed)

public:
    // The mode's kind as QML reads it (the order of CopilotStripMode::Kind).
    enum Mode { Unavailable, Off, LiveOff, StoppedForAccount, Paused, RateLimited, Rejected, Listening, Ready };
    Q_ENUM(Mode)
    enum IconKind { SymbolIcon, RingIcon, DotIcon };
    Q_ENUM(IconKind)
    enum Trailing { NoAction, ChangeDealAction, SignInAction, EnableAction, RetryAction, HowAction };
    Q_ENUM(Trailing)
    enum Pane { CopilotPane, SheetPane };
    Q_ENUM(Pane)

    struct Dependencies {
        CopilotCoordinator* copilot = nullptr;
        MeetingSession* session = nullptr;
        CopilotStripEnvironment* environment = nullptr;
        const Clock* clock = &Clock::system();
    };

    // Everything given must outlive the model.
    explicit CopilotStripModel(Dependencies dependencies, QObject* parent = nullptr);
    ~CopilotStripModel() override;

    CopilotCoordinator& copilot() const { return copilot_; }
    MeetingSession& session() const { return session_; }
    CopilotStripReading reading() const;
    CopilotStripMode mode() const;
    bool isRecording() const;
    bool hasLinkedDeal() const;

    bool isExpanded() const { return isExpanded_; }
    void setExpanded(bool expanded);
    int modeValue() const { return int(mode().kind); }
    bool canExpand() const;
    QString statusLine() const;
    bool statusEmphasised() const;
    // The status line for rich text: coach and seller texts stay plain.
    QString statusLineEscaped() const { return statusLine().toHtmlEscaped(); }
    int iconKind() const;
    QString iconSymbol() const;
    designkit::PaletteColor iconTint() const;
    bool hasToggleHeader() const;
    QString expandedValue() const;
    bool showsUnsilence() const;
    bool showsAskButton() const;
    CopilotTrailingAction trailingAction() const;
    int trailingActionValue() const { return int(trailingAction()); }
    QString trailingText() const;
    // Only the retry carries a symbol before its text; none: empty.
    QString trailingSymbol() const;
    bool trailingEnabled() const;
    bool isShowingHow() const { return isShowingHow_; }
    bool showsHowText() const;
    int pane() const { return pane_; }
    void setPane(int pane);
    bool showsPanePicker() const;
    bool showsObjectionSection() const;
    bool showsDealRow() const;
    bool showsExpandedArea() const;
    bool showsDealSheet() const;
    bool isLinkingDeal() const { return picker_ != nullptr; }
    bool isChoosingStage() const { return isChoosingStage_; }
    void setChoosingStage(bool choosing);

    CopilotDealRowModel* dealRow() const { return dealRow_.get(); }
    CopilotObjectionCards* objections() const { return objections_.get(); }
    CopilotPaneModel* paneContent() const { return pane_content_.get(); }
    DealSheetViewModel* dealSheet() const;
    EntityPickerViewModel* dealPicker() const { return picker_.get(); }

    Q_INVOKABLE void toggleExpanded();
    // The ask button: the ask controls live in the coach pane.
    Q_INVOKABLE void openPane() { setExpanded(true); }
    Q_INVOKABLE void unsilence();
    Q_INVOKABLE void triggerTrailing();
    Q_INVOKABLE void toggleHow();
    // Presents the deal search; closeDealSearch() ends it.
    Q_INVOKABLE void openDealSearch();
    Q_INVOKABLE void closeDealSearch();

signals:
    void changed();

private:
    void refresh();
    void scheduleStartupSilenceEnd();

    CopilotCoordinator& copilot_;
    MeetingSession& session_;
    CopilotStripEnvironment& environment_;
    const Clock& clock_;
    bool isExpanded_ = false;
    bool isShowingHow_ = false;
    int pane_ = CopilotPane;
    bool isChoosingStage_ = false;
    bool lastCanExpand_ = false;
    std::optional<QString> lastLinkedDeal_;
    bool lastRecording_ = false;
    TimerHandle silenceEnd_;
    std::unique_ptr<CopilotDealRowModel> dealRow_;
    std::unique_ptr<CopilotObjectionCards> objections_;
    std::unique_ptr<CopilotPaneModel> pane_content_;
    mutable std::unique_ptr<DealSheetViewModel> dealSheet_;
    std::unique_ptr<EntityPickerViewModel> picker_;
    std::unique_ptr<EntityPickerViewModel> closedPicker_;
};

} // namespace talvo::desk
