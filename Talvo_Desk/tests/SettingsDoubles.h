#pragma once

// A settings environment whose answers the test sets and whose calls it
// counts: the account, the templates, the recordings' usage, plan and
// pruning (a pruning may throw the store's error), this machine's speech and
// summary, the login item (whose changes may fail), the permissions and
// the calendars.

#include "MeetingLibrary/Store/StoreError.h"
#include "Platform/LoginItem/LoginItem.h"
#include "Platform/Permissions/PermissionCatalog.h"
#include "Platform/Testing/FakeCalendarStore.h"
#include "Platform/Testing/FakeLoginItemService.h"
#include "Platform/Testing/FakePermissionSource.h"
#include "Talvo_Desk/Common/NoteTemplateList.h"
#include "Talvo_Desk/Settings/SettingsEnvironment.h"

#include <QStringList>

namespace talvo::desk::testing {

class ScriptedTemplateList final : public NoteTemplateList {
public:
    QList<NoteTemplateOption> list;
    int refreshes = 0;

    QList<NoteTemplateOption> templates() const override { return list; }
    QCoro::Task<> refresh() override
    {
        ++refreshes;
        co_return;
    }
    std::optional<NoteTemplateOption> templateForKey(const QString& key) const override
    {
        for (const NoteTemplateOption& option : list)
            if (option.key == key)
                return option;
        return std::nullopt;
    }
};

class ScriptedSettingsEnvironment final : public SettingsEnvironment {
public:
    std::optional<auth::AuthUser> user;
    // Why this installation can never sign in; none: it can.
    std::optional<QString> signInRefusal;
    ScriptedTemplateList* templateList = nullptr;
    QString host = QStringLiteral("crm.talvo.it");
    bool speechHere = true;
    // The speech model's offer the tabs show; none unless a test makes one.
    SpeechModelOfferModel* offer = nullptr;
    std::optional<QString> summaryReason;
    library::RecordingArchive::Footprint footprint;
    library::PrunePlan plan;
    qint64 freed = 0;
    std::optional<library::StoreError> pruneFailure;
    platform::testing::FakeLoginItemService loginService;
    platform::LoginItem login{loginService};
    platform::testing::FakePermissionSource permissionSource;
    platform::PermissionCatalog catalog{permissionSource};
    platform::testing::FakeCalendarStore calendarStore;
    // What the file chooser answers, and what it was asked for.
    QStringList chosenLocations;
    QList<CalendarChoice> choices;

    QStringList calls;
    QList<std::optional<QString>> pendingKeys;
    QList<library::AudioRetention> plannedFor;
    QList<library::PrunePlan> pruned;

    std::optional<auth::AuthUser> signedInUser() const override { return user; }
    std::optional<QString> signInUnavailableReason() const override { return signInRefusal; }
    void signIn() override { calls.append(QStringLiteral("signIn")); }
    void signOut() override { calls.append(QStringLiteral("signOut")); }
    void openOnboarding() override { calls.append(QStringLiteral("openOnboarding")); }
    void revealRecordingsFolder() override { calls.append(QStringLiteral("reveal")); }
    void setPendingTemplateKey(const std::optional<QString>& key) override { pendingKeys.append(key); }
    NoteTemplateList* templates() const override { return templateList; }
    QString backendHost() const override { return host; }
    bool onDeviceTranscriptionAvailable() const override { return speechHere; }
    SpeechModelOfferModel* speechModel() const override { return offer; }
    // A model came or went.
    void setSpeechHere(bool here)
    {
        speechHere = here;
        Q_EMIT onDeviceTranscriptionChanged();
    }
    QCoro::Task<std::optional<QString>> onDeviceSummaryUnavailableReason() override
    {
        calls.append(QStringLiteral("summaryAvailability"));
        // A copy: the coroutine's return would take the member's value away.
        const std::optional<QString> reason = summaryReason;
        co_return reason;
    }
    library::RecordingArchive::Footprint recordingsUsage() override
    {
        calls.append(QStringLiteral("usage"));
        return footprint;
    }
    library::PrunePlan prunePlan(library::AudioRetention retention) override
    {
        plannedFor.append(retention);
        return plan;
    }
    qint64 prune(const library::PrunePlan& given, library::AudioRetention) override
    {
        pruned.append(given);
        if (pruneFailure)
            throw *pruneFailure;
        return freed;
    }
    platform::LoginItem& loginItem() override { return login; }
    platform::PermissionCatalog& permissions() override { return catalog; }
    platform::CalendarStore& calendar() override { return calendarStore; }
    QStringList chooseCalendarLocations(CalendarChoice choice) override
    {
        choices.append(choice);
        return chosenLocations;
    }

    void signInAs(auth::AuthUser signedIn)
    {
        user = std::move(signedIn);
        Q_EMIT accountChanged();
    }
};

} // namespace talvo::desk::testing
