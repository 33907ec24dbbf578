#pragma once

// The meeting detail view's tests: the library's store on disk with its
// meetings, a backend pair with the new side selected, and an environment
// that notes in order what it is asked (countdown, claimed list, delivery,
// transcription, browser) and answers as the test sets.

#include "LibraryFixture.h"

#include "BackendRouting/MeetingBackend.h"
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailActionsModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailEnvironment.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailHeaderModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailNoticesModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailSectionsModel.h"
#include "Talvo_Desk/MeetingDetail/MeetingDetailViewModel.h"

#include "OwnAppSettings.h"
#include "Support/Async/WorkCompletion.h"

#include <functional>

namespace talvo::desk::detail_tests {

using library::DeliveryState;
using library::StoredMeetingPtr;

inline const QString detailNewOrigin = QStringLiteral("https://app.quenta.test");
inline const QString detailLegacyOrigin = QStringLiteral("https://legacy.quenta.test");

class FakeDetailEnvironment final : public MeetingDetailEnvironment {
public:
    routing::BackendPair pair{QUrl(detailNewOrigin), QUrl(detailLegacyOrigin)};
    routing::BackendKind selected = routing::BackendKind::newBackend;
    bool speech = true;
    // False: a build that can never sign in.
    bool sends = true;
    std::optional<QString> transcribing;
    std::optional<std::pair<QString, QString>> failure; // meeting id, message
    QHash<QString, QString> templates{{QStringLiteral("discovery"), QStringLiteral("Scoperta")}};
    QSet<QString> claimed;
    // What the delivery does with the meeting; true: delivered.
    std::function<bool(const StoredMeetingPtr&)> delivery = [](const StoredMeetingPtr&) { return true; };
    // A real delivery instead, when set.
    std::function<QCoro::Task<bool>(StoredMeetingPtr)> realDelivery;
    LocalTranscriptionOutcome transcription = LocalTranscriptionOutcome::transcribed();
    // When set, a transcription runs until the test marks it, then writes
    // into the meeting what `transcribedInto` does.
    std::optional<WorkCompletion> holdTranscription;
    std::function<void(const StoredMeetingPtr&)> transcribedInto;
    // Set by the test to see the model while the delivery runs.
    std::function<void()> duringDelivery;

    // In order: "cancel <id>", "claimed <sorted ids>", "deliver <id>", "transcribe <id>".
    QStringList calls;
    QList<QUrl> opened;
    int pickersMade = 0;

    const routing::BackendPair& backendPair() const override { return pair; }
    routing::BackendKind selectedBackend() const override { return selected; }
    bool isOnSelectedBackend(const library::StoredMeeting& meeting) const override
    {
        return routing::MeetingBackend::resolve(meeting.remoteOrigin(), meeting.isLinkedToCrm(), pair).isOn(selected);
    }
    bool canTranscribeLocally() const override { return speech; }
    bool sendsMeetings() const override { return sends; }
    std::optional<QString> locallyTranscribingMeetingID() const override { return transcribing; }
    std::optional<QString> localTranscriptionFailureMessage(const library::StoredMeeting& meeting) const override
    {
        return failure && failure->first == meeting.id() ? std::optional<QString>(failure->second) : std::nullopt;
    }
    std::optional<QString> templateName(const QString& key) const override
    {
        const auto found = templates.constFind(key);
        return found == templates.cend() ? std::nullopt : std::optional<QString>(*found);
    }
    QSet<QString> claimedMeetingsAwaitingExplicitSend() const override { return claimed; }

    void cancelAutoDelivery(const StoredMeetingPtr& meeting) override
    {
        calls.append(QStringLiteral("cancel ") + meeting->id());
    }
    void saveClaimedMeetingsAwaitingExplicitSend(const QSet<QString>& ids) override
    {
        claimed = ids;
        QStringList sorted(ids.cbegin(), ids.cend());
        sorted.sort();
        calls.append(QStringLiteral("claimed ") + sorted.join(u','));
    }
    QCoro::Task<bool> deliver(StoredMeetingPtr meeting) override
    {
        calls.append(QStringLiteral("deliver ") + meeting->id());
        if (duringDelivery)
            duringDelivery();
        if (realDelivery)
            co_return co_await realDelivery(meeting);
        co_return delivery(meeting);
    }
    QCoro::Task<LocalTranscriptionOutcome> transcribeLocally(StoredMeetingPtr meeting) override
    {
        calls.append(QStringLiteral("transcribe ") + meeting->id());
        if (!holdTranscription)
            co_return transcription;
        // As the app runs it: the meeting is named while its audio is
        // transcribed, then the transcript is stored and the name cleared.
        transcribing = meeting->id();
        emit localTranscriptionChanged();
        auto held = holdTranscription->finished();
        co_await held;
        if (transcribedInto && transcription.kind == LocalTranscriptionOutcome::Kind::transcribed)
            transcribedInto(meeting);
        transcribing.reset();
        emit localTranscriptionChanged();
        co_return transcription;
    }
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    std::unique_ptr<EntityPickerViewModel> makeEntityPicker(StoredMeetingPtr, QObject*) override
    {
        ++pickersMade;
        return nullptr;
    }

    void setFailure(const QString& meetingID, const QString& message)
    {
        failure = {meetingID, message};
        emit localTranscriptionChanged();
    }
};

class MeetingDetailTest : public library_tests::LibraryTest {
public:
    // Open to the tables of cases, which arrange a meeting through the fixture.
    using LibraryTest::addTrack;

    void TearDown() override
    {
        detail.reset();
        LibraryTest::TearDown();
    }

    // `savePanel`: where the share menu's exports ask for a file; none: no export.
    MeetingDetailViewModel& makeDetail(SavePanel* savePanel = nullptr)
    {
        MeetingDetailViewModel::Dependencies deps;
        deps.environment = &fake;
        deps.store = store.get();
        deps.navigation = &navigation;
        deps.clock = &clock;
        deps.settings = settings.get();
        deps.savePanel = savePanel;
        detail = std::make_unique<MeetingDetailViewModel>(std::move(deps));
        return *detail;
    }

    // The meeting shown through the navigation, as the library window selects it.
    MeetingDetailViewModel& show(const StoredMeetingPtr& meeting)
    {
        if (!detail)
            makeDetail();
        navigation.setSelectedMeetingID(meeting->id());
        return *detail;
    }

    QStringList noticeKinds() const
    {
        QStringList kinds;
        for (const QVariant& notice : detail->notices()->notices())
            kinds.append(notice.toMap().value(QStringLiteral("kind")).toString());
        return kinds;
    }

    FakeDetailEnvironment fake;
    testing::OwnAppSettings settings;
    std::unique_ptr<MeetingDetailViewModel> detail;
};

} // namespace talvo::desk::detail_tests
