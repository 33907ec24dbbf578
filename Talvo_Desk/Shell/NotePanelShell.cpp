/*
 * Builds the notes panel and the focus window with the models behind them, then opens and closes
 * them as the session changes. The constructor works in order of need: adapters and shared models
 * first, then the two controllers, and last the view model, which holds pointers to the rest.
 * Window factories are only stored at that point and run later. sessionStateChanged() shows the
 * panel when a recording starts and closes it once the session is idle with nothing to review. The
 * destructor first detaches the controller from the recording, then takes the windows down.
 */
#include "Talvo_Desk/Shell/NotePanelShell.h"

#include "Platform/HotKeys/GlobalHotKey.h"
#include "Support/Settings.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/Export/SavePanel.h"
#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"
#include "Talvo_Desk/LiveTranscript/MeetingSessionLiveView.h"
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelController.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"
#include "Talvo_Desk/NotesPanel/QuickNotePanelWindow.h"
#include "Talvo_Desk/Session/MeetingSession.h"
#include "Talvo_Desk/Shell/CopilotStripShell.h"
#include "Talvo_Desk/Shell/GlobalShortcuts.h"
#include "Talvo_Desk/Shell/LocalTranscriber.h"
#include "Talvo_Desk/Shell/NotePanelMeetingShell.h"
#include "Talvo_Desk/Shell/RecordingControl.h"
#include "Talvo_Desk/Shell/SignInShell.h"

#include <QGuiApplication>
#include <QUrl>

namespace talvo::desk {

// The panel's shortcuts in the app's registry, when the desktop has one.
class NotePanelShell::HotKeys final : public PanelHotKeys {
public:
    // The registry is borrowed and may be null; it has to outlive this adapter.
    explicit HotKeys(platform::GlobalHotKey* registry) : registry_(registry) {}

    void registerHotKey(quint8 slot, quint32 keyCode, quint32 modifiers, const QString& key,
                        std::function<void()> handler) override
    {
        // Without a registry the handler is dropped and the caller is not told, so the panel's
        // controller runs the same way on both kinds of desktop.
        if (registry_)
            registry_->registerHotKey(slot, keyCode, modifiers, key, std::move(handler));
    }
    void unregister(quint8 slot) override
    {
        if (registry_)
            registry_->unregister(slot);
    }

private:
    platform::GlobalHotKey* registry_;
};

// The recording and the settings as the panel's controller reads them.
class NotePanelShell::State final : public NotePanelEnvironment {
public:
    // Keeps references and a callback, not values, so the controller gets the current state each
    // time it asks.
    State(const MeetingSession& session, const AppSettings& settings, std::function<bool()> reduceMotion)
        : session_(session), settings_(settings), reduceMotion_(std::move(reduceMotion))
    {
    }

    bool isRecording() const override { return session_.state() == MeetingSession::State::recording; }
    bool isLiveTranscribing() const override { return session_.isLiveTranscribing(); }
    bool globalHotKeysEnabled() const override { return settings_.globalHotKeysEnabled(); }
    // No callback counts as motion allowed. The callback is asked on each read, so its answer may
    // change while the app runs.
    bool reduceMotion() const override { return reduceMotion_ && reduceMotion_(); }

private:
    const MeetingSession& session_;
    const AppSettings& settings_;
    std::function<bool()> reduceMotion_;
};

// The path points into the resources built into the app, so it must change together with the QML
// module's name or the file's name.
QUrl NotePanelShell::viewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/NotePanelView.qml")); }

QUrl NotePanelShell::focusViewUrl() { return QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/FocusTranscriptView.qml")); }

// `deps` is taken by value and its callbacks are moved out one by one. Once moved, a callback must
// not be read again further down.
NotePanelShell::NotePanelShell(Services services, Dependencies deps, QObject* parent)
    : QObject(parent)
    , services_(services)
    , hotKeys_(std::make_unique<HotKeys>(deps.hotKeys))
    , state_(std::make_unique<State>(services.session, services.settings, std::move(deps.reduceMotion)))
{
    // The controller gets a plain pointer, so the fallback is kept in a member that lives as long
    // as the shell.
    if (!deps.pointer) {
        ownPointer_ = std::make_unique<CursorPanelPointer>();
        deps.pointer = ownPointer_.get();
    }
    // One preferences object serves the panel's controller, the focus window and the view model,
    // so they all read the same choices. The live view below is shared by the last two in the same
    // way.
    preferences_ = std::make_unique<LiveTranscriptPreferences>(services.settings.store());
    live_ = std::make_unique<MeetingSessionLiveView>(services_.session);
    copilotEnvironment_ = std::make_unique<CopilotStripShell>(services_.signIn.store(), services_.sheets);
    CopilotStripModel::Dependencies strip;
    strip.copilot = &services_.copilot;
    strip.session = &services_.session;
    strip.environment = copilotEnvironment_.get();
    strip.clock = deps.clock;
    copilot_ = std::make_unique<CopilotStripModel>(strip);

    NotePanelController::Dependencies panel;
    if (deps.makeWindow) {
        panel.makeWindow = std::move(deps.makeWindow);
    } else {
        // Copied to a local because the factory runs after `deps` is gone. The engine must be set
        // when no factory is given, as the factory dereferences it.
        QQmlEngine* engine = deps.engine;
        // Captures the shell and reads view_ when it runs, because the view model does not exist
        // yet: it needs this controller first. The panel must therefore not be shown before the
        // constructor has set view_, or the scene would get a null model.
        panel.makeWindow = [this, engine]() -> std::unique_ptr<NotePanelWindow> {
            return std::make_unique<QuickNotePanelWindow>(
                *engine, viewUrl(), QVariantMap{{QStringLiteral("model"), QVariant::fromValue(view_.get())}});
        };
    }
    panel.pointer = deps.pointer;
    panel.hotKeys = hotKeys_.get();
    panel.environment = state_.get();
    panel.preferences = preferences_.get();
    panel.settings = &services_.settings;
    panel.clock = deps.clock;
    controller_ = std::make_unique<NotePanelController>(std::move(panel));

    FocusPanelController::Dependencies focus;
    if (deps.makeFocusWindow) {
        // The controller passes the view model by reference and the given factory takes a pointer,
        // so this lambda converts between them. It owns the moved factory.
        focus.makeWindow = [make = std::move(deps.makeFocusWindow)](
                               FocusTranscriptViewModel& view, const QString& title) { return make(&view, title); };
    } else {
        QQmlEngine* engine = deps.engine;
        // Unlike the panel's factory, this one is handed its view model by the controller, so it
        // needs nothing from the shell.
        focus.makeWindow = [engine](FocusTranscriptViewModel& view,
                                    const QString& title) -> std::unique_ptr<NotePanelWindow> {
            return std::make_unique<QuickNotePanelWindow>(
                *engine, focusViewUrl(), QVariantMap{{QStringLiteral("model"), QVariant::fromValue(&view)}},
                QuickNotePanelWindow::Frame::titled, title);
        };
    }
    focus.session = live_.get();
    // The title is read at each call, so the focus window gets the session's present title and not
    // the one from construction.
    focus.meetingTitle = [session = &services_.session] { return session->title(); };
    focus.addNote = [session = &services_.session](const QString& note) { session->addNote(note); };
    focus.preferences = preferences_.get();
    // Qt's clipboard needs a running QGuiApplication, so the shell can only be made after the
    // application object.
    focus.clipboard = QGuiApplication::clipboard();
    focus.settings = &services_.settings;
    focus.clock = deps.clock;
    focus_ = std::make_unique<FocusPanelController>(std::move(focus));

    NotePanelViewModel::Dependencies view;
    // Holds the plain pointer, so the focus controller has to be made before this, and the call
    // must not be used after the destructor resets focus_.
    view.openFocus = [focus = focus_.get()] { focus->show(); };
    view.session = live_.get();
    view.controller = controller_.get();
    view.preferences = preferences_.get();
    view.clipboard = QGuiApplication::clipboard();
    view.clock = deps.clock;
    view.openSettings = std::move(deps.openSettings);
    view.transcribesOnDevice = [transcriber = &services_.localTranscriber] {
        return transcriber->transcribesOnDevice();
    };
    view.speechModels = &services_.speechModels;
    view.pickSpeechModelFolder = SpeechModelOfferModel::desktopFolderPicker();
    view.pickSpeechModelArchive = SpeechModelOfferModel::desktopArchivePicker();
    view.settings = &services_.settings;
    // The services are matched by position, so their order here must follow the order of the
    // fields in the struct.
    meeting_ = std::make_unique<AppNotePanelSession>(AppNotePanelSession::Services{
        services_.session, services_.watcher, services_.signIn.store(), services_.ownership, services_.settings,
        services_.recording, services_.autoDelivery});
    AppFinishedMeetingEnvironment::Dependencies finished;
    finished.connectivity = deps.connectivity;
    finished.openUrl = std::move(deps.openUrl);
    finished.raiseLibrary = std::move(deps.raiseLibrary);
    // closeFinishedMeeting() calls this after dismissing the meeting. It looks up controller_ when
    // called, through the shell, which must still be alive.
    finished.closePanel = [this] { controller_->close(); };
    finished_ = std::make_unique<AppFinishedMeetingEnvironment>(
        AppFinishedMeetingEnvironment::Services{
            services_.session, services_.autoDelivery, services_.delivery, services_.localTranscriber, services_.signIn,
            services_.ownership, services_.copilot, services_.settings, services_.library, services_.backends},
        std::move(finished));
    if (!deps.savePanel) {
        ownSavePanel_ = std::make_unique<FileDialogSavePanel>();
        deps.savePanel = ownSavePanel_.get();
    }
    view.meeting = meeting_.get();
    view.finishedEnvironment = finished_.get();
    view.navigation = &services_.navigation;
    view.savePanel = deps.savePanel;
    view.copilot = copilot_.get();
    // Made last, as it takes pointers to the parts above. From here on the panel's window factory
    // has a model to show.
    view_ = std::make_unique<NotePanelViewModel>(std::move(view));

    // Both signals lead to one slot because closing the panel depends on both values: idle alone
    // is not enough while a finished meeting waits for its review.
    connect(&services_.session, &MeetingSession::stateChanged, this, &NotePanelShell::sessionStateChanged);
    connect(&services_.session, &MeetingSession::finishedMeetingChanged, this, &NotePanelShell::sessionStateChanged);
    connect(&services_.shortcuts, &GlobalShortcuts::applied, this, [this] { controller_->refreshLiveHotKeys(); });
    // The recording's start requests, the notes hot key and the meeting-end notice reach the panel.
    services_.recording.setNotesPanel(controller_.get());
    // Run once by hand, since a session already recording sends no new signal. It may show the
    // panel at once, so it must stay after view_ is made.
    sessionStateChanged();
}

NotePanelShell::~NotePanelShell()
{
    // The recording holds a plain pointer to the controller, so it is cleared before the
    // controller goes down.
    services_.recording.setNotesPanel(nullptr);
    // The windows' scenes bind to the view models: they go first.
    focus_.reset();
    // Only closes the panel here; the controller itself is destroyed later with the other members.
    controller_->close();
}

LiveSessionView& NotePanelShell::live() const { return *live_; }

// wasRecording_ turns the state into start and stop events, since this slot also runs when nothing
// about recording changed. For example, recording twice and then idle with a finished meeting
// gives one show, nothing, then one recordingStateChanged(false) with the panel left open. When
// that meeting is dismissed, the next run closes the panel.
void NotePanelShell::sessionStateChanged()
{
    const MeetingSession::State state = services_.session.state();
    const bool recording = state == MeetingSession::State::recording;
    if (recording && !wasRecording_) {
        // Set before the calls below, so a signal that leads back here during show() does not
        // start the panel twice.
        wasRecording_ = true;
        controller_->show();
        controller_->recordingStateChanged(true);
    } else if (!recording && wasRecording_) {
        wasRecording_ = false;
        controller_->recordingStateChanged(false);
    }
    // After a stop the panel stays for the finished meeting's review, and goes with it.
    if (state == MeetingSession::State::idle && !services_.session.finishedMeeting())
        controller_->close();
    // The focus window has no review to show, so it closes in every state but recording, while the
    // panel waits for idle. This runs on each such change, also when the window is already closed.
    if (!recording)
        focus_->close();
}

} // namespace talvo::desk

#include "moc_NotePanelShell.cpp"
