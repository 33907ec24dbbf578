#pragma once

// What the tray menu shows and does, while the app has no menu-bar window
// of its own: the account (signed in as, sign in, cancel, sign out), the
// start or stop of a recording, while the live locale has no speech model
// the one step that brings it (install it, with its size, or use a folder;
// the download's progress and its cancel while it runs), the windows that
// are part of the app, and quit. Every condition and text is decided here
// (but the sign-in entry's words, which the port gives, and the windows'
// titles, which are their own); the tray only lays the entries out. While
// the menu is on screen its entries stay where they are
// (what the user is about to press does not move under the keys or the
// pointer): an entry that stops applying stays, disabled, and one that
// starts applying waits for the next opening; texts and enabled states
// follow at once. It reads the app through its port, `TrayMenuEnvironment`,
// and the speech models through their setup. Main thread only.

#include "Talvo_Desk/MenuBar/MenuBarIcon.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace talvo::desk {

class SpeechModelSetup;
class SpeechModelOfferModel;
class TrayMenuEnvironment;

class TrayMenuModel final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString toolTip READ toolTip NOTIFY changed)
    Q_PROPERTY(bool showsAccount READ showsAccount NOTIFY changed)
    Q_PROPERTY(QString accountText READ accountText NOTIFY changed)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(QString signInText READ signInText NOTIFY changed)
    Q_PROPERTY(bool signInEnabled READ signInEnabled NOTIFY changed)
    Q_PROPERTY(bool showsCancelSignIn READ showsCancelSignIn NOTIFY changed)
    Q_PROPERTY(bool cancelSignInEnabled READ cancelSignInEnabled NOTIFY changed)
    Q_PROPERTY(bool showsSignOut READ showsSignOut NOTIFY changed)
    Q_PROPERTY(bool signOutEnabled READ signOutEnabled NOTIFY changed)
    Q_PROPERTY(QString recordText READ recordText NOTIFY changed)
    Q_PROPERTY(bool recordEnabled READ recordEnabled NOTIFY changed)
    Q_PROPERTY(bool showsSpeechModel READ showsSpeechModel NOTIFY changed)
    Q_PROPERTY(QString speechModelText READ speechModelText NOTIFY changed)
    Q_PROPERTY(bool speechModelEnabled READ speechModelEnabled NOTIFY changed)
    Q_PROPERTY(bool showsCancelSpeechModel READ showsCancelSpeechModel NOTIFY changed)
    Q_PROPERTY(bool cancelSpeechModelEnabled READ cancelSpeechModelEnabled NOTIFY changed)
    Q_PROPERTY(bool showsSpeechModelFolder READ showsSpeechModelFolder NOTIFY changed)
    Q_PROPERTY(bool showsSpeechModelFile READ showsSpeechModelFile NOTIFY changed)
    Q_PROPERTY(bool speechModelFilesEnabled READ speechModelFilesEnabled NOTIFY changed)
    Q_PROPERTY(QStringList windows READ windows NOTIFY changed)

public:
    // Both must outlive the model.
    TrayMenuModel(TrayMenuEnvironment& environment, SpeechModelSetup& speechModels, QObject* parent = nullptr);
    ~TrayMenuModel() override;

    // The tray item's label: the recording, its capture health and whether
    // live transcription can run on this machine.
    MenuBarIcon icon() const;
    // The symbol the tray icon shows (a DesignKit symbol name).
    QString symbol() const;
    // The ink of the symbol, read on light and dark panels alike (the
    // desktop tells the app nothing about the tray's background): red while
    // recording, orange while its capture is in trouble, the app's blue
    // otherwise.
    static QColor symbolColor(const MenuBarIcon& icon);
    QColor symbolColor() const { return symbolColor(icon()); }
    QString toolTip() const;
    bool showsAccount() const;
    QString accountText() const;
    bool showsSignIn() const;
    // "Sign in…", or what this installation lacks to sign in.
    QString signInText() const;
    bool signInEnabled() const;
    bool showsCancelSignIn() const;
    bool cancelSignInEnabled() const;
    bool showsSignOut() const;
    bool signOutEnabled() const;
    QString recordText() const;
    bool recordEnabled() const;
    // The live locale's model is missing, and it is offered or something runs: its entry shows.
    bool showsSpeechModel() const;
    // "Install the speech model (48 MB)" when the vendor's catalogue offers
    // it; while the catalogue is read, a download, an unpacking or a check
    // runs, its progress ("Speech model: downloading… 12 MB of 48 MB").
    QString speechModelText() const;
    // False while something runs.
    bool speechModelEnabled() const;
    // The wait for the catalogue, a download or an unpacking can be stopped.
    bool showsCancelSpeechModel() const;
    bool cancelSpeechModelEnabled() const;
    // "Use a speech model from a folder…" and "Install a speech model from a
    // file…", from the start while the model is missing, the catalogue read
    // or not; disabled while a download, an unpacking or a check runs.
    bool showsSpeechModelFolder() const;
    bool showsSpeechModelFile() const;
    bool speechModelFilesEnabled() const;
    // The ids of the windows that can be opened, in menu order.
    QStringList windows() const;
    // False for a window listed while the menu is on screen that can no longer be opened.
    bool windowEnabled(const QString& id) const;

    Q_INVOKABLE void toggleRecording();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void cancelSignIn();
    Q_INVOKABLE void signOut();
    Q_INVOKABLE void openWindow(const QString& id);
    // The menu is about to show: its entries are laid out as they are now and
    // held until menuHidden(); the first opening while the model is missing
    // reads the vendor's catalogue (the offer and its size) first.
    void menuAboutToShow();
    void menuHidden();
    // The icon was activated: for a host that shows the menu without telling
    // the app, the catalogue is read all the same, once.
    void iconActivated();
    // Installs the offered model.
    Q_INVOKABLE void getSpeechModel();
    Q_INVOKABLE void cancelSpeechModel();
    Q_INVOKABLE void chooseSpeechModelFolder();
    Q_INVOKABLE void installSpeechModelFromFile();
    // Through the quit policy, as the user's own quit.
    Q_INVOKABLE void quit();

Q_SIGNALS:
    void changed();
    // What the tray tells on its own, as a desktop notification: a speech
    // model's action started from the menu failed, or the start found the
    // model unusable.
    void notice(const QString& text);

private:
    // Which entries the menu lays out, with the texts of those whose text
    // depends on the moment.
    struct Entries {
        bool account = false;
        bool signIn = false;
        bool cancelSignIn = false;
        bool signOut = false;
        bool speechModel = false;
        bool cancelSpeechModel = false;
        bool speechModelFolder = false;
        bool speechModelFile = false;
        QStringList windows;
        QString accountText;
        QString signInText;
        QString speechModelText;
    };

    Entries current() const;
    // What the menu on screen shows; else what the state asks for now.
    Entries laidOut() const { return held_ ? *held_ : current(); }
    void update();
    void readCatalogueOnce();

    TrayMenuEnvironment& environment_;
    SpeechModelSetup& speechModels_;
    std::unique_ptr<SpeechModelOfferModel> speechModel_;
    // The entries laid out when the menu on screen opened.
    std::optional<Entries> held_;
    bool catalogueAsked_ = false;
};

} // namespace talvo::desk
