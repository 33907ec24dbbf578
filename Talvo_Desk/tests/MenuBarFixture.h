/*
 * Builds a MenuBarViewModel on a scripted environment, so a test can set a state, drive the model
 * and read back what it asked for. SetUp makes the environment and then a checker for version
 * 1.0.0, but no model: a test sets its states first and then calls makeMenuModel. The environment
 * answers questions from plain public fields, while commands such as signIn or startRecording only
 * raise a counter or append to a list. The model is handed the environment by reference and the
 * environment points at the checker, so replacement and teardown start with the model.
 */
#pragma once

// The tray window's tests: the library's store and clock (Thursday 6 March
// 2025, 14:05 in Rome, a whole multiple of 30 seconds since 1970), an
// environment whose every state the test sets and whose every command it
// writes down, a scripted recorder behind its disk check, a template list
// that counts its refreshes, and an update checker reading two loopback
// manifest servers.

#include "LibraryFixture.h"
#include "SessionDoubles.h"

#include "MeetingCapture/Recorder/Policies/RecordingGuard.h"
#include "MeetingLibrary/UnsavedMeetings.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/MenuBar/MenuBarEnvironment.h"
#include "Talvo_Desk/MenuBar/MenuBarViewModel.h"
#include "Talvo_Desk/Updates/UpdateChecker.h"
#include "TestSupport/FakeHttpServer.h"

#include <QNetworkAccessManager>

namespace talvo::desk::menubar_tests {

// An attendee of a calendar meeting, by name.
inline meeting::MeetingAttendee menuBarAttendee(const QString& name)
{
    meeting::MeetingAttendee attendee;
    attendee.name = name;
    return attendee;
}

using Phase = RecordingPhase;

class CountingTemplateList final : public NoteTemplateList {
public:
    QList<NoteTemplateOption> options;
    int refreshes = 0;

    QList<NoteTemplateOption> templates() const override { return options; }
    // Counts the call and leaves options as they are. Nothing is awaited, so the task has no work
    // left to wait for.
    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    std::optional<NoteTemplateOption> templateForKey(const QString& key) const override
    {
        // The first match wins when two options share a key, and an unknown key gives nullopt.
        for (const NoteTemplateOption& option : options)
            if (option.key == key)
                return option;
        return std::nullopt;
    }
};

class TestMenuBarEnvironment final : public MenuBarEnvironment {
public:
    explicit TestMenuBarEnvironment(const QString& recordings) : recorder(recordings) {}

    // ---- what the test sets
    SignIn authState = SignIn::signedIn;
    // Stays filled when authState changes. signedInUser and currentOwnerSubject hide it unless the
    // state is signedIn, so a test can sign out and back in without setting it again.
    std::optional<auth::AuthUser> user =
        auth::AuthUser{library_tests::mySubject, library_tests::myEmail, QStringLiteral("Marta Rossi"), true};
    bool signInBusy = false;
    std::optional<QString> signInFailure;
    std::optional<QString> configError;
    // Why this installation can never sign in; none: it can.
    std::optional<QString> signInRefusal;
    bool saving = false;
    std::optional<QString> pendingKey;
    bool copilot = false;
    // Borrowed, and null until a test points it at a list of its own; templates() then hands out
    // that null as it is.
    CountingTemplateList* templateList = nullptr;
    // Borrowed from the fixture. updates() dereferences it unchecked, so makeChecker must have run
    // before the model asks for it.
    UpdateChecker* checker = nullptr;
    bool settingsWindow = true;
    std::optional<capture::DetectedMeeting> pending;
    std::optional<capture::DetectedMeeting> calendarMeeting;
    Phase phase = Phase::idle;
    QString title;
    std::optional<Date> startedAt;
    std::optional<QString> warning;
    std::optional<QString> error;
    std::optional<QString> templateKey;
    meeting::SpeakerRoster speakers;
    QList<meeting::CapturedSegment> captured;
    library::UnsavedMeetings unsavedMeetings;
    testing::ScriptedRecorder recorder;

    // The state is stored before the signal goes out, so a directly connected slot reads the new
    // value. Writing authState itself changes the answer without telling the model.
    void setSignIn(SignIn state)
    {
        authState = state;
        emit signInChanged();
    }
    void setPhase(Phase next)
    {
        phase = next;
        emit recordingChanged();
    }

    // ---- what it was asked
    int diskChecks = 0;
    int signIns = 0;
    int signOuts = 0;
    int retries = 0;
    int libraryShown = 0;
    // An entry of nullopt records a call that named no meeting, which still counts as a call.
    QList<std::optional<QString>> libraryOpened;
    int accountOpened = 0;
    int settingsOpened = 0;
    int quits = 0;
    QList<QUrl> addresses;
    QList<std::optional<QString>> chosenTemplates;
    QStringList handled;
    struct Start {
        QString title;
        std::optional<QString> meetingID;
    };
    QList<Start> starts;
    int stops = 0;

    SignIn signInState() const override { return authState; }
    std::optional<auth::AuthUser> signedInUser() const override
    {
        return authState == SignIn::signedIn ? user : std::nullopt;
    }
    bool isSignInBusy() const override { return signInBusy; }
    std::optional<QString> signInError() const override { return signInFailure; }
    std::optional<QString> currentOwnerSubject() const override
    {
        // Needs the signedIn state, a user and a subject that is not empty. A signed-in user with
        // an empty subject is therefore still returned by signedInUser, while this gives nullopt.
        return authState == SignIn::signedIn && user && !user->subject.isEmpty() ? std::optional(user->subject)
                                                                                 : std::nullopt;
    }
    std::optional<QString> signInUnavailableReason() const override { return signInRefusal; }
    std::optional<QString> configurationError() const override { return configError; }
    bool isSavingBeforeQuit() const override { return saving; }
    std::optional<QString> pendingTemplateKey() const override { return pendingKey; }
    // Really changes the answer of pendingTemplateKey, unlike chooseTemplate, which only notes the
    // key in chosenTemplates and leaves templateKey alone.
    void setPendingTemplateKey(const std::optional<QString>& key) override { pendingKey = key; }
    bool isCopilotReady() const override { return copilot; }
    NoteTemplateList* templates() const override { return templateList; }
    UpdateChecker& updates() const override { return *checker; }
    bool canOpenSettings() const override { return settingsWindow; }
    QString recordShortcutLabel() const override { return QStringLiteral("Ctrl+Alt+Super+R"); }
    std::optional<capture::DetectedMeeting> suggestion() const override { return pending; }
    std::optional<capture::DetectedMeeting> currentMeeting(Date) const override { return calendarMeeting; }
    void markSuggestionHandled(const capture::DetectedMeeting& meeting) override
    {
        // Each call is noted, even for a meeting that is not pending. With "a" pending, handling
        // "b" only appends "b"; handling "a" appends it, clears the suggestion and emits the
        // signal, in that order, so slots already see none.
        handled.append(meeting.id);
        if (pending && pending->id == meeting.id) {
            pending.reset();
            emit suggestionChanged();
        }
    }
    RecordingPhase recordingPhase() const override { return phase; }
    QString recordingTitle() const override { return title; }
    std::optional<Date> recordingStartedAt() const override { return startedAt; }
    std::optional<QString> sessionWarning() const override { return warning; }
    std::optional<QString> sessionError() const override { return error; }
    std::optional<QString> sessionTemplateKey() const override { return templateKey; }
    const meeting::SpeakerRoster& roster() const override { return speakers; }
    const QList<meeting::CapturedSegment>& segments() const override { return captured; }
    const library::UnsavedMeetings& unsaved() const override { return unsavedMeetings; }
    QCoro::Task<std::optional<capture::DiskPreflight>> diskPreflight() override
    {
        // Counted at the call itself, since this is no coroutine: it passes on the task of the
        // scripted recorder, whose preflight field a test can change.
        ++diskChecks;
        return recorder.diskPreflight();
    }

    void signIn() override { ++signIns; }
    void signOut() override { ++signOuts; }
    void chooseTemplate(const std::optional<QString>& key) override { chosenTemplates.append(key); }
    void retryUnsavedMeetings() override { ++retries; }
    void showLibrary() override { ++libraryShown; }
    void openLibrary(const std::optional<QString>& meetingID) override { libraryOpened.append(meetingID); }
    void openAccount() override { ++accountOpened; }
    void openSettings() override { ++settingsOpened; }
    void openAddress(const QUrl& address) override { addresses.append(address); }
    void quit() override { ++quits; }
    QCoro::Task<> startRecording(QString requested, std::optional<capture::DetectedMeeting> meeting) override
    {
        // Only the request is noted. The phase stays as it was, so a test that wants a running
        // recording calls setPhase itself; stopRecording works the same way.
        starts.append({requested, meeting ? std::optional(meeting->id) : std::nullopt});
        co_return;
    }
    QCoro::Task<> stopRecording() override
    {
        ++stops;
        co_return;
    }
};

// A release manifest's body.
inline QByteArray manifestBody(const QString& version, const QString& url, const char* extra = "")
{
    // extra lands straight after the closing quote of the url, so it must bring its own leading
    // comma: , "a": 1 gives {"version": "1.1.0", "url": "u", "a": 1}. The values are not escaped
    // for JSON. All three are filled in by one arg call, so a %1 inside a value is left as text.
    return QStringLiteral(R"({"version": "%1", "url": "%2"%3})").arg(version, url, QString::fromUtf8(extra)).toUtf8();
}

class MenuBarTest : public library_tests::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        menuEnvironment = std::make_unique<TestMenuBarEnvironment>(recordings);
        menuEnvironment->recorder.preflight = capture::DiskPreflight::ok(9 * 3600);
        makeChecker(QStringLiteral("1.0.0"));
    }
    void TearDown() override
    {
        // Users go before what they use: the model, then the environment it refers to, then the
        // checker the environment points at. The base comes last because the model was also given
        // its store.
        menuModel.reset();
        menuEnvironment.reset();
        checker.reset();
        LibraryTest::TearDown();
    }

    // A checker of the two servers' manifests, in that order.
    void makeChecker(const QString& version)
    {
        // The model goes first, as it reaches the old checker through the environment. A test that
        // calls this for another version must call makeMenuModel again, and references from
        // earlier calls are dead.
        menuModel.reset();
        checker =
            std::make_unique<UpdateChecker>(QList<QUrl>{first.url(QStringLiteral("/downloads/talvo-notes.json")),
                                                        second.url(QStringLiteral("/downloads/quenta-notes.json"))},
                                            version, network, clock);
        // The assignment above destroyed the former checker, so the environment's pointer has to
        // be renewed here.
        menuEnvironment->checker = checker.get();
    }

    MenuBarViewModel& makeMenuModel()
    {
        // The new model is built before the old one is destroyed, so for a moment both are
        // attached to the same environment. A reference returned earlier dangles afterwards.
        menuModel = std::make_unique<MenuBarViewModel>(*menuEnvironment, *store, clock);
        return *menuModel;
    }

    // The work of the last showing, run to its end.
    void showAndSettle()
    {
        // Needs a model from makeMenuModel. showingDone is asked afresh on each poll. A failed
        // ASSERT_TRUE leaves only this helper, so the calling test carries on.
        menuModel->shown();
        ASSERT_TRUE(::talvo::testing::waitUntil([this] { return menuModel->showingDone().isFinished(); }));
    }

    ::talvo::testing::FakeHttpServer first;
    ::talvo::testing::FakeHttpServer second;
    // Declared before the checker that uses it, so it is destroyed after it.
    QNetworkAccessManager network;
    std::unique_ptr<UpdateChecker> checker;
    std::unique_ptr<TestMenuBarEnvironment> menuEnvironment;
    std::unique_ptr<MenuBarViewModel> menuModel;
};

} // namespace talvo::desk::menubar_tests
