#pragma once

// What the settings window asks of the app beyond the stored settings: the
// account and its sign-in, the global hot keys, the other windows, the note
// templates, the recordings folder and its pruning, what this machine can do
// (transcription and the summary on it), launch at login, the permissions
// and the calendars. The shell implements it over the root environment; tests put
// a scripted one in its place. Main thread only.

#include "DesktopAuth/DesktopAuthStore.h"
#include "MeetingLibrary/RecordingArchive.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::platform {
class CalendarStore;
class LoginItem;
class PermissionCatalog;
} // namespace talvo::platform

namespace talvo::desk {

class NoteTemplateList;
class SpeechModelOfferModel;

class SettingsEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // ---- the account
    // The signed-in user; none while signed out or while the stored sign-in
    // is still being restored.
    virtual std::optional<auth::AuthUser> signedInUser() const = 0;
    // Both start the work and return at once; the outcome arrives through
    // accountChanged(). Failures are the sign-in's own to show.
    virtual void signIn() = 0;
    virtual void signOut() = 0;
    // Why this installation can never sign in; none when it can.
    virtual std::optional<QString> signInUnavailableReason() const = 0;

    // ---- the app
    virtual void openOnboarding() = 0;
    // Shows the recordings folder in the file manager.
    virtual void revealRecordingsFolder() = 0;
    // The template the next meeting starts with.
    virtual void setPendingTemplateKey(const std::optional<QString>& key) = 0;
    // None: no template list in this app.
    virtual NoteTemplateList* templates() const = 0;
    // The host of the backend origin in use; empty when it has none.
    virtual QString backendHost() const = 0;

    // ---- what this machine can do
    // The speech layer has a model for the locale live transcription runs in;
    // onDeviceTranscriptionChanged() when that changes.
    virtual bool onDeviceTranscriptionAvailable() const = 0;
    // What the tabs offer for the live locale's speech model (install, a
    // folder, the progress); none: no offer, the tabs only say what holds.
    virtual SpeechModelOfferModel* speechModel() const = 0;
    // Why the summary cannot be made on this machine; none when it can.
    virtual QCoro::Task<std::optional<QString>> onDeviceSummaryUnavailableReason() = 0;

    // ---- the recordings
    virtual library::RecordingArchive::Footprint recordingsUsage() = 0;
    virtual library::PrunePlan prunePlan(library::AudioRetention retention) = 0;
    // The bytes freed. Throws the store's error when the library could not
    // be saved after the audio went.
    virtual qint64 prune(const library::PrunePlan& plan, library::AudioRetention retention) = 0;

    // ---- launch at login and the permissions
    virtual platform::LoginItem& loginItem() = 0;
    virtual platform::PermissionCatalog& permissions() = 0;
    // The calendars the meeting detector and the agenda read.
    virtual platform::CalendarStore& calendar() = 0;
    // The desktop's file chooser, for calendar files or for one folder of
    // them: the chosen paths, none when it was closed.
    enum class CalendarChoice { files, folder };
    virtual QStringList chooseCalendarLocations(CalendarChoice choice) = 0;

Q_SIGNALS:
    void accountChanged();
    void onDeviceTranscriptionChanged();
};

} // namespace talvo::desk
