#pragma once

// The library home's tests: the library window's fixture (a real store, the
// TestClock on Thursday 6 March 2025 in Rome) with a home environment that
// holds the sign-in, session and notices the test sets, and writes down
// what it is asked, together with whether the account popover was still
// open at that moment.

#include "LibraryFixture.h"

#include "Talvo_Desk/Home/HomeEnvironment.h"
#include "Talvo_Desk/Library/LibraryHome.h"

#include <QTimer>

#include <QCoro/QCoroTimer>

namespace talvo::desk::home_tests {

class FakeHomeEnvironment final : public HomeEnvironment {
public:
    explicit FakeHomeEnvironment(library::MeetingStore& store, LibraryNavigation& navigation)
        : store_(store), navigation_(navigation)
    {
    }

    // ---- what the test sets
    SignIn signIn_ = SignIn::signedIn;
    std::optional<auth::AuthUser> user =
        auth::AuthUser{library_tests::mySubject, library_tests::myEmail, QStringLiteral("Marta Rossi")};
    bool busy = false;
    std::optional<QString> error;
    // Why this installation can never sign in; none: it can.
    std::optional<QString> signInRefusal;
    bool idle = true;
    std::optional<capture::DetectedMeeting> suggested;
    QStringList recovered;
    int held = 0;
    QStringList claimedIDs;
    QSet<QString> awaiting;
    // What a delivery stores on the meeting.
    library::DeliveryState deliveryOutcome = library::DeliveryState::delivered;

    void setSignIn(SignIn state, std::optional<auth::AuthUser> who)
    {
        signIn_ = state;
        user = std::move(who);
        emit signInChanged();
    }
    void setBusy(bool value, std::optional<QString> failure = std::nullopt)
    {
        busy = value;
        error = std::move(failure);
        emit signInChanged();
    }

    // ---- what it was asked, in order ("signIn", "openSettings", "start:<meeting id or ->",
    // "handled:<id>", "deliver:<id>", "delivered:<id>"), and for each the popover's state then.
    QStringList calls;
    QList<bool> popoverOpenAtCall;
    // The persisted claimed list as it stood when each delivery began.
    QList<QSet<QString>> awaitingAtDelivery;

    SignIn signInState() const override { return signIn_; }
    std::optional<auth::AuthUser> signedInUser() const override
    {
        return signIn_ == SignIn::signedIn ? user : std::nullopt;
    }
    bool isSignInBusy() const override { return busy; }
    std::optional<QString> signInError() const override { return error; }
    std::optional<QString> signInUnavailableReason() const override { return signInRefusal; }
    bool isRecordingIdle() const override { return idle; }
    QString recordShortcutLabel() const override { return QStringLiteral("Ctrl+Alt+R"); }
    std::optional<capture::DetectedMeeting> suggestion() const override { return suggested; }
    void markSuggestionHandled(const capture::DetectedMeeting& meeting) override
    {
        note(QStringLiteral("handled:") + meeting.id);
    }
    QStringList recoveredMeetingIDs() const override { return recovered; }
    int heldNoticeCount() const override { return held; }
    QStringList claimedMeetingIDs() const override { return claimedIDs; }
    void setClaimedMeetingIDs(const QStringList& ids) override
    {
        claimedIDs = ids;
        emit noticesChanged();
    }
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override { return awaiting; }
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) override { awaiting = ids; }
    void signIn() override { note(QStringLiteral("signIn")); }
    void signOut() override { note(QStringLiteral("signOut")); }
    void openSettings() override { note(QStringLiteral("openSettings")); }
    void openOnboarding() override { note(QStringLiteral("openOnboarding")); }
    QCoro::Task<> startRecording(std::optional<capture::DetectedMeeting> meeting) override
    {
        note(QStringLiteral("start:") + (meeting ? meeting->id : QStringLiteral("-")));
        // A start takes a turn of the event loop or more.
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
    }
    QCoro::Task<> deliver(QString meetingID) override
    {
        note(QStringLiteral("deliver:") + meetingID);
        awaitingAtDelivery.append(awaiting);
        QTimer turn;
        turn.setSingleShot(true);
        turn.start(0);
        co_await turn;
        if (const auto meeting = store_.mainContext().fetch(meetingID)) {
            meeting->setDeliveryState(deliveryOutcome);
            store_.save(QStringLiteral("test"));
        }
        note(QStringLiteral("delivered:") + meetingID);
    }

private:
    void note(const QString& call)
    {
        calls.append(call);
        popoverOpenAtCall.append(navigation_.isAccountPresented());
    }

    library::MeetingStore& store_;
    LibraryNavigation& navigation_;
};

// How many times a signal has been emitted since it was made.
class EmissionCount {
public:
    template <typename Sender, typename Signal>
    EmissionCount(Sender* sender, Signal signal) : connection_(QObject::connect(sender, signal, [this] { ++count_; }))
    {
    }
    ~EmissionCount() { QObject::disconnect(connection_); }
    EmissionCount(const EmissionCount&) = delete;
    EmissionCount& operator=(const EmissionCount&) = delete;

    int count() const { return count_; }

private:
    int count_ = 0;
    QMetaObject::Connection connection_;
};

class HomeTest : public library_tests::LibraryTest {
protected:
    void SetUp() override
    {
        LibraryTest::SetUp();
        home = std::make_unique<FakeHomeEnvironment>(*store, navigation);
    }
    void TearDown() override
    {
        libraryHome.reset();
        home.reset();
        LibraryTest::TearDown();
    }

    LibraryHome& makeHome(QLocale locale = QLocale(QLocale::Italian, QLocale::Italy))
    {
        if (!model)
            makeModel();
        libraryHome = std::make_unique<LibraryHome>(*home, *model, clock, std::move(locale));
        return *libraryHome;
    }

    // Turns of the event loop until the condition holds (at most a few hundred).
    template <typename Condition>
    static bool settleUntil(Condition condition)
    {
        for (int turn = 0; turn < 500 && !condition(); ++turn)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return condition();
    }

    std::unique_ptr<FakeHomeEnvironment> home;
    std::unique_ptr<LibraryHome> libraryHome;
};

} // namespace talvo::desk::home_tests
