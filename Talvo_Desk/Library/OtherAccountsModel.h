#pragma once

// The sheet of the meetings of other accounts kept on this computer. It says
// how many there are, lets the user read and take over the meetings of an
// account with the same e-mail address as the signed-in one (the same person
// under another sign-in), and keeps every other account's meetings closed.
// "The same e-mail" counts only for an address the identity provider
// verified (LibraryEnvironment::verifiedEmail). The sheet has a navigation
// path of its own: an account's meetings, then one meeting read only
// ("account:<subject>", "meeting:<id>"); a page whose account or meeting no
// longer qualifies shows a hint instead. Every list follows the store while
// the sheet is open. Main thread only.

#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class LibraryEnvironment;
class TrashDialogs;

class OtherAccountsModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashDialogs.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library's view model")
    // Bumped at every change: pages read through the functions below follow it.
    Q_PROPERTY(int revision READ revision NOTIFY changed)
    Q_PROPERTY(bool hasForeignAccounts READ hasForeignAccounts NOTIFY changed)
    // The accounts that can be taken over: {subject, label, countText}.
    Q_PROPERTY(QVariantList accounts READ accountCards NOTIFY changed)
    Q_PROPERTY(int privateMeetingCount READ privateMeetingCount NOTIFY changed)
    Q_PROPERTY(QString privateText READ privateText NOTIFY changed)
    Q_PROPERTY(QStringList path READ path NOTIFY pathChanged)
    Q_PROPERTY(bool hasTakeOverCandidate READ hasTakeOverCandidate NOTIFY takeOverChanged)
    Q_PROPERTY(QString takeOverTitle READ takeOverTitle NOTIFY takeOverChanged)
    Q_PROPERTY(talvo::desk::TrashDialogs* dialogs READ dialogs CONSTANT)

public:
    OtherAccountsModel(library::MeetingStore& store, LibraryEnvironment& environment, const Clock& clock,
                       QObject* parent = nullptr);

    // Shown or not: an opened sheet starts on its root page with nothing asked.
    void setActive(bool active);
    bool isActive() const { return active_; }
    // Reads the store again (while shown).
    void refresh();

    int revision() const { return revision_; }
    const QList<library::ForeignAccount>& foreignAccounts() const { return accounts_; }
    QList<library::ForeignAccount> takeOverableAccounts() const;
    bool hasForeignAccounts() const { return !accounts_.isEmpty(); }
    QVariantList accountCards() const;
    int privateMeetingCount() const;
    QString privateText() const;

    const QStringList& path() const { return path_; }
    Q_INVOKABLE void showAccount(const QString& subject);
    Q_INVOKABLE void showMeeting(const QString& id);
    // Back one page (the sheet's own back button).
    Q_INVOKABLE void goBack();

    // An account's page: {readable, icon, hint} when it no longer qualifies,
    // else {readable, title, meetings: [{id, title, detail}]}, newest first.
    Q_INVOKABLE QVariantMap accountPage(const QString& subject) const;
    // A meeting's page: {readable, icon, hint} when it may not be read, else
    // {readable, navigationTitle, title, dateLine, summary, transcript, noTextHint}.
    Q_INVOKABLE QVariantMap meetingPage(const QString& id) const;

    bool hasTakeOverCandidate() const { return candidate_.has_value(); }
    QString takeOverTitle() const;
    Q_INVOKABLE void requestTakeOver(const QString& subject);
    Q_INVOKABLE void confirmTakeOver();
    Q_INVOKABLE void cancelTakeOver();

    TrashDialogs* dialogs() const { return dialogs_; }

signals:
    void changed();
    void pathChanged();
    void takeOverChanged();

private:
    library::StoredMeetingPtr meeting(const QString& id) const;
    void setPath(QStringList path);

    library::MeetingStore& store_;
    LibraryEnvironment& environment_;
    TrashDialogs* dialogs_;
    bool active_ = false;
    int revision_ = 0;
    // Every stored meeting, trashed ones included, newest first.
    QList<library::StoredMeetingPtr> meetings_;
    QList<library::ForeignAccount> accounts_;
    QStringList path_;
    std::optional<library::ForeignAccount> candidate_;
};

} // namespace talvo::desk
