/*
 * Owns the tray window's part models and drives them from three sources: environment signals, the
 * window being shown or hidden, and a one-second tick while it is open. Signals that concern one
 * part go to that part alone, while sign-in, app state and recording changes refresh nearly all of
 * them. Showing the window also starts a chain of awaited work: templates, disk, then the update
 * check. Coroutines started here guard the model with QPointer, because it may be destroyed while
 * they wait.
 */
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Common/SignInAvailability.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"

#include <QPointer>

#include <chrono>
#include <cmath>

namespace talvo::desk {

MenuBarViewModel::MenuBarViewModel(MenuBarEnvironment& environment, library::MeetingStore& store, const Clock& clock,
                                   QObject* parent)
    : QObject(parent)
    , environment_(environment)
    , clock_(clock)
    , tick_(clock.now())
    , signIn_(std::make_unique<MenuBarSignInModel>(environment))
    , start_(std::make_unique<MenuBarStartModel>(environment, clock))
    , unsaved_(std::make_unique<MenuBarUnsavedModel>(environment))
    , templates_(std::make_unique<MenuBarTemplatesModel>(
          environment, [this] { return stateSection() == QLatin1String("recording"); }))
    , recents_(std::make_unique<MenuBarRecentsModel>(environment, store, clock))
    , recording_(std::make_unique<MenuBarRecordingModel>(environment, clock))
    , update_(std::make_unique<MenuBarUpdateModel>(environment))
    , account_(std::make_unique<MenuBarAccountModel>(environment))
{
    // Recents are not part of refresh(), so they are told of a sign-in change separately, after
    // the other parts have caught up.
    connect(&environment_, &MenuBarEnvironment::signInChanged, this, [this] {
        refresh();
        recents_->signInChanged();
    });
    connect(&environment_, &MenuBarEnvironment::appStateChanged, this, &MenuBarViewModel::refresh);
    connect(&environment_, &MenuBarEnvironment::recordingChanged, this, &MenuBarViewModel::refresh);
    connect(&environment_, &MenuBarEnvironment::suggestionChanged, start_.get(), &MenuBarStartModel::refresh);
    connect(&environment_, &MenuBarEnvironment::transcriptChanged, recording_.get(), &MenuBarRecordingModel::refresh);
    connect(&environment_, &MenuBarEnvironment::unsavedChanged, unsaved_.get(), &MenuBarUnsavedModel::refresh);
    shown_.update(*this);
    // No showing has begun yet, so its completion starts out finished.
    showingDone_.markFinished();
}

// The pending tick's callback captures this and must not outlive it.
MenuBarViewModel::~MenuBarViewModel() { tickTimer_.cancel(); }

// The parts refresh first and signal for themselves; this model's own signal follows only if its
// own values read differently.
void MenuBarViewModel::refresh()
{
    signIn_->refresh();
    start_->refresh();
    unsaved_->refresh();
    templates_->refresh();
    recording_->refresh();
    update_->refresh();
    account_->refresh();
    if (shown_.update(*this))
        Q_EMIT changed();
}

void MenuBarViewModel::setTick(Date tick)
{
    tick_ = tick;
    start_->setTick(tick);
    recording_->setTick(tick);
}

// ---- the window's life

void MenuBarViewModel::shown()
{
    // The tick and the template list are brought up to date before refresh(), which would
    // otherwise read the old ones.
    setTick(clock_.now());
    templates_->followList();
    // What moved while nobody looked.
    refresh();
    if (!isShown_) {
        isShown_ = true;
        scheduleTick();
    }
    // Each showing gets its own completion, so an earlier showing that ends late does not mark
    // this one finished.
    showingDone_ = WorkCompletion();
    [](QPointer<MenuBarViewModel> self, WorkCompletion done) -> QCoro::Task<> {
        if (self) {
            auto showing = self->runShowingTask();
            co_await showing;
        }
        done.markFinished();
    }(QPointer<MenuBarViewModel>(this), showingDone_);
}

// Stops the ticks only; work begun by shown() runs on.
void MenuBarViewModel::hidden()
{
    isShown_ = false;
    tickTimer_.cancel();
}

// The steps run one after another, and self is tested after each await that is followed by more
// use of members.
QCoro::Task<> MenuBarViewModel::runShowingTask()
{
    QPointer<MenuBarViewModel> self(this);
    if (environment_.signInState() == SignIn::signedIn) {
        if (NoteTemplateList* list = environment_.templates()) {
            auto refreshing = list->refresh();
            co_await refreshing;
            if (!self)
                co_return;
        }
    }
    if (mayCheckDisk()) {
        auto checking = checkDisk();
        co_await checking;
        if (!self)
            co_return;
    }
    auto updating = environment_.updates().checkIfDue(UpdateChecker::dailyInterval);
    co_await updating;
}

bool MenuBarViewModel::mayCheckDisk() const
{
    // While saving before the quit the recorder is about to go: a question to it then could still be waiting for
    // its answer when the app ends.
    return environment_.recordingPhase() != RecordingPhase::recording && !environment_.isSavingBeforeQuit();
}

QCoro::Task<> MenuBarViewModel::checkDisk()
{
    QPointer<MenuBarViewModel> self(this);
    auto checking = environment_.diskPreflight();
    std::optional<capture::DiskPreflight> result = co_await checking;
    // Without an answer the previous verdict stays in place.
    if (!self || !result)
        co_return;
    start_->setPreflight(std::move(*result));
}

void MenuBarViewModel::scheduleTick()
{
    tickTimer_.cancel();
    // The timer fires once and onTick() arms it again; cancelling first keeps a single tick
    // pending.
    tickTimer_ = clock_.after(std::chrono::seconds(1), this, [this] { onTick(); });
}

void MenuBarViewModel::onTick()
{
    if (!isShown_)
        return;
    setTick(clock_.now());
    const auto wholeSeconds = static_cast<qint64>(std::floor(tick_.secondsSince1970));
    // Checks fall on whole multiples of the period in epoch seconds, not counted from when the
    // window opened: a tick at 1200.7 floors to 1200 and checks if the period divides that.
    if (wholeSeconds % diskCheckPeriod == 0 && mayCheckDisk()) {
        // Not tied to the window: it runs to its end and the last to end wins.
        [](QPointer<MenuBarViewModel> self) -> QCoro::Task<> {
            if (!self)
                co_return;
            auto checking = self->checkDisk();
            co_await checking;
        }(QPointer<MenuBarViewModel>(this));
    }
    scheduleTick();
}

// ---- sections

QString MenuBarViewModel::stateSection() const
{
    switch (environment_.signInState()) {
    case SignIn::unknown:
        return QStringLiteral("waiting");
    case SignIn::signedOut:
        // A sign-in that can never happen leaves what works without an account.
        if (canSignIn())
            return QStringLiteral("signIn");
        break;
    case SignIn::signedIn:
        break;
    }
    const RecordingPhase phase = environment_.recordingPhase();
    return phase == RecordingPhase::recording || phase == RecordingPhase::finishing ? QStringLiteral("recording")
                                                                                    : QStringLiteral("idle");
}

QString MenuBarViewModel::configurationErrorText() const
{
    const auto error = environment_.configurationError();
    return error ? text("mac.menubar.configMissing %@", *error) : QString();
}

QString MenuBarViewModel::signInUnavailableText() const
{
    if (environment_.signInState() != SignIn::signedOut)
        return {};
    return signInUnavailableNote(environment_.signInUnavailableReason(), environment_.configurationError().has_value());
}

} // namespace talvo::desk

#include "moc_MenuBarViewModel.cpp"
