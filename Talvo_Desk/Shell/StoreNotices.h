#pragma once

// The alerts about the meeting store: how it opened at launch (in memory,
// set aside, the old store unreadable), the damage found in it while the app
// runs, the offer to merge the old store's
// newer meetings, the choice between the set-aside and the old store with
// the relaunch after it, the in-memory notice shown again on request, and
// the failed saves of finished meetings with their retry. Every alert is
// modal: the caller goes on once it was answered. Main thread only.

#include "MeetingLibrary/StoreSalvage.h"
#include "Support/Clock.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace talvo::library {
class MeetingStore;
class StoreFileSystem;
} // namespace talvo::library

namespace talvo::desk {

struct Alert;
class AlertPresenter;
class AppSettings;
class MeetingSession;
class QuitRequests;

class StoreNotices final : public QObject {
    Q_OBJECT

public:
    struct Services {
        library::MeetingStore& store;
        AlertPresenter& alerts;
        // Whose unsaved meetings the save-failure alerts retry.
        MeetingSession& session;
        library::StoreFileSystem& files;
        AppSettings& settings;
        const Clock& clock;
        // Named in the notices as the place of the recordings.
        QString recordingsDirectory;
        // Starts the relaunch of the app once this process has ended; none: the app only quits.
        std::function<void()> startRelaunch;
        // The relaunch's quit, and the end of the alerts once a quit is under way.
        const QuitRequests& quit;
    };

    explicit StoreNotices(Services services, QObject* parent = nullptr);

    // The launch's notice of how the store opened, or the offer or choice it
    // calls for; a store set aside says what came back from it.
    void reportOutcome(const std::optional<library::StoreSalvage::Report>& salvage = std::nullopt);
    void offerLegacyMerge();
    void askRecoveryChoice(const std::optional<QString>& setAside, const std::optional<QString>& legacy);
    void showRecoveryError(const QString& description);
    void showInMemoryStoreAlert();
    // The library file was found damaged while the app runs: what that costs
    // and what the next start does about it, with the offer to start again
    // now (through the quit, which keeps a recording in progress).
    void reportDamageFound();
    // Asked again after each retry that still failed, until the user closes it or the app quits.
    void presentSaveFailureAlerts();
    // Starts the relaunch and asks the app to quit (through the quit policy).
    void relaunchApp();

private:
    // What came back from the set-aside stores, and where they lie.
    Alert setAsideAlert(const library::StoreSalvage::Report& salvage) const;

    Services services_;
};

} // namespace talvo::desk
