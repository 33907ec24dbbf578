#pragma once

// The tray window: which sections stand (the configuration error and the
// save before quit above exactly one of waiting, sign-in, recording and
// idle; the release banner; the footer; where the installation can never
// sign in, the recording and idle sections signed out too, with a note that
// says so), and one model for each part it shows: the sign-in, the
// suggestion and the start, the unsaved meetings, the template picker, the
// latest meetings, the running recording, the release banner and the
// footer. Every value of a part is derived again from the environment
// whenever one of its inputs moves, and each model signals only when one of
// its own values reads differently.
//
// Each time the window is shown it refreshes the templates (signed in),
// checks the disk (unless recording) and lets the update check run once a
// day; while it is shown a one-second tick on the Clock moves the clocks and
// the suggestion's countdown, and checks the disk again on every whole
// multiple of 30 seconds since 1970 while nothing records. Main thread only.

#include "Support/Async/WorkCompletion.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/MenuBar/MenuBarAccountModel.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"
#include "Talvo_Desk/MenuBar/MenuBarRecentsModel.h"
#include "Talvo_Desk/MenuBar/MenuBarRecordingModel.h"
#include "Talvo_Desk/MenuBar/MenuBarSignInModel.h"
#include "Talvo_Desk/MenuBar/MenuBarStartModel.h"
#include "Talvo_Desk/MenuBar/MenuBarTemplatesModel.h"
#include "Talvo_Desk/MenuBar/MenuBarUnsavedModel.h"
#include "Talvo_Desk/MenuBar/MenuBarUpdateModel.h"

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <memory>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MenuBarViewModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the tray window")
    // "waiting", "signIn", "recording" or "idle": the one state section shown.
    Q_PROPERTY(QString stateSection READ stateSection NOTIFY changed)
    Q_PROPERTY(QString configurationErrorText READ configurationErrorText NOTIFY changed)
    Q_PROPERTY(bool isSavingBeforeQuit READ isSavingBeforeQuit NOTIFY changed)
    // Signed out where no sign-in can ever happen: why, and that recording works.
    Q_PROPERTY(QString signInUnavailableText READ signInUnavailableText NOTIFY changed)
    Q_PROPERTY(talvo::desk::MenuBarSignInModel* signIn READ signIn CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarStartModel* start READ start CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarUnsavedModel* unsaved READ unsaved CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarTemplatesModel* templates READ templates CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarRecentsModel* recents READ recents CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarRecordingModel* recording READ recording CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarUpdateModel* update READ update CONSTANT)
    Q_PROPERTY(talvo::desk::MenuBarAccountModel* account READ account CONSTANT)

public:
    // The disk is checked again on every whole multiple of this many seconds since 1970.
    static constexpr qint64 diskCheckPeriod = 30;

    // `store` and `clock` must outlive the model.
    MenuBarViewModel(MenuBarEnvironment& environment, library::MeetingStore& store, const Clock& clock,
                     QObject* parent = nullptr);
    ~MenuBarViewModel() override;

    // ---- the window's life
    // The window came up: starts the task on showing and the tick.
    Q_INVOKABLE void shown();
    // The window went away: the tick stops (started work runs to its end).
    Q_INVOKABLE void hidden();
    bool isShown() const { return isShown_; }
    // The work the last showing started (templates, disk, update check).
    const WorkCompletion& showingDone() const { return showingDone_; }
    Date tick() const { return tick_; }
    // The last disk check; none before the first.
    const capture::DiskPreflight* preflight() const { return start_->preflight(); }

    // ---- sections
    QString stateSection() const;
    QString configurationErrorText() const;
    bool isSavingBeforeQuit() const { return environment_.isSavingBeforeQuit(); }
    // Whether this installation can sign in at all.
    bool canSignIn() const { return !environment_.signInUnavailableReason().has_value(); }
    QString signInUnavailableText() const;

    // ---- the parts
    MenuBarSignInModel* signIn() const { return signIn_.get(); }
    MenuBarStartModel* start() const { return start_.get(); }
    MenuBarUnsavedModel* unsaved() const { return unsaved_.get(); }
    MenuBarTemplatesModel* templates() const { return templates_.get(); }
    MenuBarRecentsModel* recents() const { return recents_.get(); }
    MenuBarRecordingModel* recording() const { return recording_.get(); }
    MenuBarUpdateModel* update() const { return update_.get(); }
    MenuBarAccountModel* account() const { return account_.get(); }

signals:
    void changed();

private:
    // The sections and every part derived from the environment read again.
    void refresh();
    void setTick(Date tick);
    QCoro::Task<> runShowingTask();
    bool mayCheckDisk() const;
    QCoro::Task<> checkDisk();
    void scheduleTick();
    void onTick();

    MenuBarEnvironment& environment_;
    const Clock& clock_;
    Date tick_;
    bool isShown_ = false;
    TimerHandle tickTimer_;
    WorkCompletion showingDone_;
    std::unique_ptr<MenuBarSignInModel> signIn_;
    std::unique_ptr<MenuBarStartModel> start_;
    std::unique_ptr<MenuBarUnsavedModel> unsaved_;
    std::unique_ptr<MenuBarTemplatesModel> templates_;
    std::unique_ptr<MenuBarRecentsModel> recents_;
    std::unique_ptr<MenuBarRecordingModel> recording_;
    std::unique_ptr<MenuBarUpdateModel> update_;
    std::unique_ptr<MenuBarAccountModel> account_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
