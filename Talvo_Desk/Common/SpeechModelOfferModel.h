#pragma once

// What each place that meets a missing speech model shows and offers (the
// notes panel's card, the settings' transcription, coach and permissions
// tabs, the onboarding): whether the live locale's model is installed, the
// one action that helps (install it, with its size, when the vendor's
// catalogue offers it; or use a folder the user already has), the progress of
// a download with its cancel, why the last attempt failed, and that live
// transcription starts with the next recording once the model is in. Every
// place reads the one setup, so a download started in one shows in all and
// each changes by itself when the model arrives. Main thread only.

#include <QObject>
#include <QString>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

class SpeechModelSetup;

class SpeechModelOfferModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the window that offers the speech model")
    Q_PROPERTY(bool installed READ installed NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY changed)
    Q_PROPERTY(QString installText READ installText NOTIFY changed)
    Q_PROPERTY(bool canChooseFolder READ canChooseFolder NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)

public:
    // The folder the user picks; nothing when the dialog was closed.
    using FolderPicker = std::function<std::optional<QString>()>;

    // The desktop's folder dialog (QFileDialog, through the portal where one
    // runs), opening in the home folder over the window the user acted in
    // (DesktopDialogs). Needs a QApplication.
    static FolderPicker desktopFolderPicker();

    // The setup must outlive the model.
    SpeechModelOfferModel(SpeechModelSetup& setup, FolderPicker pickFolder, QObject* parent = nullptr);

    bool installed() const;
    // "Installed", "Installing…" or "Not installed".
    QString statusText() const;
    // Where the model is read from; else what installing brings, or why the
    // catalogue offers nothing and what to do instead.
    QString detailText() const;
    bool canInstall() const;
    // "Install (48 MB)".
    QString installText() const;
    // "48 MB": the offered archive's size.
    QString installSize() const;
    bool canChooseFolder() const;
    bool busy() const;
    // The download's fraction from 0 to 1, while it runs; -1 while a step
    // without a measure runs (checking, unpacking) or nothing runs.
    double progress() const;
    // "Downloading… 12.3 MB of 48 MB", "Checking the model…", ...; "" when nothing runs.
    QString progressText() const;
    bool canCancel() const;
    QString failureText() const;
    // "Installed: live transcription starts with the next recording", once a
    // model came in during this run of the app; "" otherwise.
    QString noteText() const;

    Q_INVOKABLE void install();
    Q_INVOKABLE void cancel();
    // Opens the folder dialog and checks the folder picked.
    Q_INVOKABLE void chooseFolder();
    // The view shows: the catalogue is read when it was not yet, or failed.
    Q_INVOKABLE void appeared();

Q_SIGNALS:
    void changed();

private:
    SpeechModelSetup& setup_;
    FolderPicker pickFolder_;
};

} // namespace talvo::desk
