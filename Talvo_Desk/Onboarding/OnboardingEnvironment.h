#pragma once

// What the onboarding asks of the app: the sign-in store, the note
// templates, the permissions, the stored default template and completion,
// the next meeting's template and the windows. The shell implements it over
// the root environment (OnboardingShell). Main thread only.

#include <QObject>
#include <QString>

#include <optional>

namespace talvo::auth {
class DesktopAuthStore;
}

namespace talvo::platform {
class PermissionCatalog;
}

namespace talvo::desk {

class NoteTemplateList;
class SpeechModelOfferModel;

class OnboardingEnvironment : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    virtual auth::DesktopAuthStore& auth() const = 0;
    // The description of the sign-in configuration that failed to load; none when it loaded.
    virtual std::optional<QString> configurationError() const = 0;
    virtual NoteTemplateList& templates() const = 0;
    virtual platform::PermissionCatalog& permissions() const = 0;
    // The system audio comes through a PipeWire capture the sandbox must allow.
    virtual bool systemAudioThroughScreenCapture() const = 0;
    // The app lives in the system tray; without one, in the library window.
    virtual bool hasTray() const = 0;
    // The speech model the permissions page offers (speech recognition is
    // only its model here); none: the page offers none.
    virtual SpeechModelOfferModel* speechModel() const { return nullptr; }

    virtual std::optional<QString> defaultNoteTemplate() const = 0;
    // None is stored as the empty text.
    virtual void setDefaultNoteTemplate(const std::optional<QString>& key) = 0;
    virtual void setPendingTemplateKey(const std::optional<QString>& key) = 0;
    virtual bool hasCompletedOnboarding() const = 0;
    virtual void markOnboardingCompleted() = 0;

    // Opens the library window and brings the app forward.
    virtual void openLibrary() = 0;
    // Closes the onboarding window.
    virtual void closeOnboarding() = 0;

Q_SIGNALS:
    void configurationErrorChanged();
};

} // namespace talvo::desk
