#pragma once

// What each place that meets a missing speech model shows and offers (the
// notes panel's card, the settings' transcription, coach and permissions
// tabs, the onboarding, the tray menu): whether the live locale's model is
// installed, the actions that help (install it, with its size, when the
// vendor's catalogue offers it; use a folder the user already has; install an
// archive the user downloaded), the progress of a download or an unpacking
// with its cancel, why the last attempt failed or why the model in place
// cannot be used, and that live transcription starts with the next
// recording once the model is in. Once it is in: the three files it is read
// from, whether it looks like the locale's language, and the ways to change
// or forget it. Every place reads the one setup, so a download started in
// one shows in all and each changes by itself when the model arrives; a
// failure of an action started here is also told here (`failed`). Main
// thread only.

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
    Q_PROPERTY(bool damaged READ damaged NOTIFY changed)
    Q_PROPERTY(bool canInstallFromFile READ canInstallFromFile NOTIFY changed)
    Q_PROPERTY(QString installFromFileText READ installFromFileText NOTIFY changed)
    Q_PROPERTY(bool canChangeFolder READ canChangeFolder NOTIFY changed)
    Q_PROPERTY(bool canForget READ canForget NOTIFY changed)
    Q_PROPERTY(QString forgetText READ forgetText NOTIFY changed)
    Q_PROPERTY(QString filesText READ filesText NOTIFY changed)
    Q_PROPERTY(QString warningText READ warningText NOTIFY changed)
    Q_PROPERTY(bool busy READ busy NOTIFY changed)
    Q_PROPERTY(double progress READ progress NOTIFY changed)
    Q_PROPERTY(QString progressText READ progressText NOTIFY changed)
    Q_PROPERTY(bool canCancel READ canCancel NOTIFY changed)
    Q_PROPERTY(QString failureText READ failureText NOTIFY changed)
    Q_PROPERTY(QString noteText READ noteText NOTIFY changed)
    Q_PROPERTY(bool confirmingForget READ confirmingForget NOTIFY changed)
    Q_PROPERTY(QString forgetConfirmationTitle READ forgetConfirmationTitle CONSTANT)
    Q_PROPERTY(QString forgetConfirmationMessage READ forgetConfirmationMessage CONSTANT)
    Q_PROPERTY(QString forgetConfirmationButton READ forgetConfirmationButton CONSTANT)

public:
    // The folder the user picks; nothing when the dialog was closed.
    using FolderPicker = std::function<std::optional<QString>()>;
    // The archive the user picks; nothing when the dialog was closed.
    using ArchivePicker = std::function<std::optional<QString>()>;

    // The desktop's folder dialog (QFileDialog, through the portal where one
    // runs), opening in the home folder over the window the user acted in
    // (DesktopDialogs). Needs a QApplication.
    static FolderPicker desktopFolderPicker();
    // The desktop's file dialog for a model's archive (".tar.gz", ".tar.bz2",
    // ".zip", ...), opening in the downloads folder. Needs a QApplication.
    static ArchivePicker desktopArchivePicker();

    // The setup must outlive the model.
    SpeechModelOfferModel(SpeechModelSetup& setup, FolderPicker pickFolder, ArchivePicker pickArchive = {},
                          QObject* parent = nullptr);

    bool installed() const;
    // The model in place failed its check: it is there, damaged, not missing.
    bool damaged() const;
    // "Installed", "Installing…", "Damaged", "Cannot be used" or "Not installed".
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
    // "Install from a file…" (the model missing) or "Replace from a file…" (a
    // model in place): while nothing runs, where the app installs models.
    bool canInstallFromFile() const;
    QString installFromFileText() const;
    // "Use another folder…": the model in force is a folder the user chose.
    bool canChangeFolder() const;
    // "Forget this folder" (a chosen one, usable or not) or "Remove the model" (the app's own copy).
    bool canForget() const;
    QString forgetText() const;
    // The model in force's acoustic model, language model and dictionary, a line each.
    QString filesText() const;
    // "This model does not look Italian…", when its dictionary lacks the commonest words.
    QString warningText() const;
    bool busy() const;
    // The download's fraction from 0 to 1, while it runs; -1 while a step
    // without a measure runs (checking, unpacking) or nothing runs.
    double progress() const;
    // "Downloading… 12.3 MB of 48 MB", "Checking the model…", ...; "" when nothing runs.
    QString progressText() const;
    bool canCancel() const;
    // Why the last action failed; else why the model in place cannot be used.
    QString failureText() const;
    // "Installed: live transcription starts with the next recording", once a
    // model came in during this run of the app; "" otherwise.
    QString noteText() const;
    // The app's own copy is to be removed once the user confirms it (forget asked for it).
    bool confirmingForget() const { return confirmingForget_; }
    QString forgetConfirmationTitle() const;
    QString forgetConfirmationMessage() const;
    QString forgetConfirmationButton() const;

    Q_INVOKABLE void install();
    Q_INVOKABLE void cancel();
    // Opens the folder dialog and checks the folder picked.
    Q_INVOKABLE void chooseFolder();
    // Opens the file dialog and installs the archive picked (in place of the app's own copy, when there is one).
    Q_INVOKABLE void installFromFile();
    // Forgets a chosen folder at once; the app's own copy, whose files go, only
    // once confirmForget() follows (confirmingForget says it waits).
    Q_INVOKABLE void forget();
    Q_INVOKABLE void confirmForget();
    Q_INVOKABLE void cancelForget();
    // The view shows: the catalogue is read when it was not yet, or failed.
    Q_INVOKABLE void appeared();

Q_SIGNALS:
    void changed();
    // An action started here failed: its reason, to tell where the user acted.
    void failed(const QString& text);

private:
    SpeechModelSetup& setup_;
    FolderPicker pickFolder_;
    ArchivePicker pickArchive_;
    bool acting_ = false; // the setup's running action was started here
    bool confirmingForget_ = false;
};

} // namespace talvo::desk
