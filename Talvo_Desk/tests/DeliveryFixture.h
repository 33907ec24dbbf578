/*
 * Runs a real CrmDelivery over HTTP against a fake service and keeps its meetings in a store
 * inside the test's temp folder. SetUp opens that store and hands the delivery its dependencies; a
 * test then adds a meeting, calls deliver() and checks the outcome through requestsTo() for what
 * was sent and onDisk() for what was saved. The switches a test flips, such as the signed-in
 * account or the closing audio, are read through lambdas at the moment of use, so they may change
 * after SetUp. The delivery holds raw pointers to the other members, which therefore have to
 * outlive it.
 */
#pragma once

// A delivery service against the fake CRM service and a real library store
// on disk, with generated audio tracks and a clock that notes every wait the
// delivery takes.

#include "DesktopAuth/AuthError.h"
#include "MeetingCapture/tests/MixdownFixture.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Networking/APIClient.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Delivery/CrmDelivery.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/Crm/FakeCrmService.h"
#include "TestSupport/Crm/FakeTranscriptService.h"
#include "TestSupport/TestClock.h"

#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>

#include <gtest/gtest.h>

#include <memory>
#include <mutex>

namespace talvo::desk::delivery_tests {

// The shared test support, not the desk's own coach fixtures that unity batches may bring in.
namespace testing = ::talvo::testing;

using library::DeliveryState;
using library::StoredMeeting;
using library::StoredMeetingPtr;

// The sign-in as the API client sees it: one constant token, or a failure for as long as the field
// is set.
class FixedTokens final : public net::AccessTokenProvider {
public:
    // Thrown instead of a token when set, as the sign-in does once its session is over.
    std::optional<auth::AuthError> failure;

    // The co_return makes this a coroutine, so the exception is kept in the task and reaches the
    // caller when it awaits the result, not at the call itself. The flag is ignored: a forced
    // refresh gets the same token.
    QCoro::Task<std::optional<QString>> accessToken(bool) override
    {
        if (failure)
            throw *failure;
        const std::optional<QString> token = QString::fromLatin1(talvo::testing::FakeCrmService::defaultToken);
        co_return token;
    }
};

// The test clock, noting the delay of every timer the delivery sets.
class NotingClock final : public Clock {
public:
    // Keeps a reference, so the inner clock has to be declared before this one and outlive it.
    explicit NotingClock(const talvo::testing::TestClock& inner) : inner_(inner) {}
    Date now() const override { return inner_.now(); }
    Duration continuousNow() const override { return inner_.continuousNow(); }
    Duration monotonicNow() const override { return inner_.monotonicNow(); }
    TimerHandle after(Duration delay, QObject* context, std::function<void()> callback) const override
    {
        {
            // The lock covers the list only and is released before the timer is passed on, so a
            // callback that sets another timer cannot deadlock on the mutex.
            std::lock_guard lock(mutex_);
            delays_.append(delay);
        }
        return inner_.after(delay, context, std::move(callback));
    }
    // Returns a copy made under the lock, so a test can walk the list while further timers are
    // being noted. The delays stand in the order in which they were requested.
    QList<Duration> delays() const
    {
        std::lock_guard lock(mutex_);
        return delays_;
    }

private:
    const talvo::testing::TestClock& inner_;
    // Mutable, like the list, because Clock declares after() const and noting a delay still has to
    // change both.
    mutable std::mutex mutex_;
    mutable QList<Duration> delays_;
};

// The default id of every meeting added here, and the name mixPath() builds its file from; the two
// have to stay the same.
inline constexpr char meetingUuid[] = "5A0C2C8E-3B1D-4F7A-9E52-0D6B1C2E8F41";
inline constexpr char owner[] = "kp_user_1";

class DeliveryTest : public talvo::testing::GeneratedAudioTest {
public:
    // Open to the tables of cases, which arrange a meeting through the fixture.
    using talvo::testing::TempFolderTest::path;
    using talvo::testing::TempFolderTest::writeFile;

protected:
    void SetUp() override
    {
        GeneratedAudioTest::SetUp();
        QDir().mkpath(path(QStringLiteral("Recordings")));
        store = library::MeetingStore::open({path(QStringLiteral("library")), std::nullopt}, clock.now());
        // A fatal failure in SetUp keeps gtest from running the test body, so no test goes on with
        // a null delivery. The check also matters to onDisk(), which needs a database file to
        // read.
        ASSERT_TRUE(store->isPersistent());
        store->setClock(clock);
        CrmDelivery::Dependencies deps;
        // Both backends lead to the same client, so a request reaches the one fake service
        // whichever side the delivery picks.
        deps.newClient = &client;
        deps.legacyClient = &client;
        deps.selectedBackend = [] { return routing::BackendKind::legacy; };
        deps.onNoMembership = [this] { ++noMembershipCalls; };
        deps.store = store.get();
        deps.currentOwnerSubject = [this] { return signedIn; };
        deps.isAudioClosing = [this](const QString&) { return audioClosing; };
        deps.backendPair = routing::BackendPair::production();
        deps.recordingsFolder = path(QStringLiteral("Recordings"));
        deps.transcriptionProvider = [] { return transcriptionProviderFor(QStringLiteral("whisper")); };
        deps.autoDeliverAfterMeeting = [this] { return autoDeliver; };
        // Only the delivery gets the noting clock. The store and the API client use the plain one,
        // so their timers never show up in delays().
        deps.clock = &notingClock;
        delivery = std::make_unique<CrmDelivery>(std::move(deps));
    }

    library::MeetingContext& context() { return store->mainContext(); }

    // A saved meeting of the signed-in account.
    StoredMeetingPtr addMeeting(const QString& id = QString::fromLatin1(meetingUuid))
    {
        StoredMeetingPtr meeting = StoredMeeting::make(id, QStringLiteral("Chiamata con Rossi"),
                                                       Date::fromSecondsSince1970(1765000000.1234567),
                                                       QStringLiteral("it"), QString::fromLatin1(owner));
        meeting->setCaptureState(library::CaptureState::completed);
        context().insert(meeting);
        // Saved at once, because onDisk() reads through its own connection and would not find a
        // meeting that is only in memory.
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Adds text to the meeting that addMeeting() has already saved, hence the second save. The
    // second segment has no speaker although the raw text names one, and the duration of 59.5 is
    // not the end of the last segment, 3.25, so neither value can be derived from the other.
    StoredMeetingPtr addTextMeeting(const QString& id = QString::fromLatin1(meetingUuid))
    {
        StoredMeetingPtr meeting = addMeeting(id);
        meeting->setRawText(QStringLiteral("Io: Buongiorno.\nInterlocutore: Salve."));
        meeting->setSegments({{0.0, 1.5, QStringLiteral("Io"), QStringLiteral("Buongiorno.")},
                              {1.5, 3.25, std::nullopt, QStringLiteral("Salve.")}});
        meeting->setDurationSeconds(59.5);
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Two ADTS tracks as the recorder writes them.
    StoredMeetingPtr addAudioMeeting()
    {
        StoredMeetingPtr meeting = addMeeting();
        // Both tracks go into the folder that SetUp creates and names to the delivery as its
        // recordings folder.
        meeting->setMicrophoneAudioPath(tone(QStringLiteral("Recordings/mic.aac"), 440, 2.0));
        meeting->setSystemAudioPath(tone(QStringLiteral("Recordings/system.aac"), 660, 2.0));
        store->save(QStringLiteral("test"));
        return meeting;
    }

    // Holds for a meeting with the default id only.
    QString mixPath() const { return path(QStringLiteral("Recordings/%1-mix.m4a").arg(QLatin1String(meetingUuid))); }

    bool deliver(const StoredMeetingPtr& meeting)
    {
        return talvo::testing::runToCompletion(delivery->deliver(meeting, context()));
    }

    // The meeting as a second connection reads it from the database file.
    struct OnDisk {
        QString state;
        std::optional<QString> error;
        std::optional<QString> remoteTranscriptID;
        std::optional<QString> aiSummary;
        // Tells a missing row, where this stays false, from a row whose other fields happen to be
        // empty.
        bool exists = false;
    };
    // Opens a new container for each call, so it sees what was really saved and not changes still
    // pending in the store's own context.
    OnDisk onDisk(const QString& id = QString::fromLatin1(meetingUuid)) const
    {
        auto container = library::MeetingContainer::open(path(QStringLiteral("library/Library.store")));
        StoredMeetingPtr row = container->mainContext().fetch(id);
        if (!row)
            return {};
        return {row->deliveryStateRaw(), row->deliveryError(), row->remoteTranscriptID(), row->aiSummary(), true};
    }

    // A body that is not valid JSON, or whose top level is not an object, gives an empty object,
    // so a later check on a key fails instead of crashing.
    static QJsonObject jsonOf(const QByteArray& body) { return QJsonDocument::fromJson(body).object(); }

    // Matches the start of the path, so a prefix of /api/transcripts also finds
    // /api/transcripts/import. The requests keep the order the service recorded.
    QList<talvo::testing::RecordedRequest> requestsTo(const QString& method, const QString& prefix) const
    {
        QList<talvo::testing::RecordedRequest> found;
        for (const talvo::testing::RecordedRequest& request : crm.requests())
            if (request.method == method && request.path.startsWith(prefix))
                found.append(request);
        return found;
    }

public:
    bool audioClosing = false;

protected:
    // Members are destroyed in reverse order: the delivery goes first, then the store, the client,
    // the clocks and last the service they talk to. Moving a declaration can leave one of them
    // with a dangling pointer.
    talvo::testing::FakeCrmService crm;
    talvo::testing::FakeTranscriptService transcripts{crm};
    QNetworkAccessManager network;
    talvo::testing::TestClock clock;
    NotingClock notingClock{clock};
    FixedTokens tokens;
    // The base address is a function, so the client asks the fake service for it instead of
    // keeping one from construction.
    net::APIClient client{[this] { return crm.baseUrl(); }, tokens, network,
                          net::APIClient::Options{&clock, {}, nullptr}};
    std::unique_ptr<library::MeetingStore> store;
    std::unique_ptr<CrmDelivery> delivery;
    // Emptied by a test, it makes the delivery see nobody signed in.
    std::optional<QString> signedIn = QString::fromLatin1(owner);
    bool autoDeliver = true;
    int noMembershipCalls = 0;
};

} // namespace talvo::desk::delivery_tests
