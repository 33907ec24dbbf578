#pragma once

// The three latest meetings of the signed-in account in the tray window,
// each row {id, title, timeText, deliverySymbol, deliveryText,
// deliveryFailed}, and the opening of one in the library window.
//
// Read from the store when first asked for: the model is made at start, and
// a full library's listing is no cost to put before the tray icon for a
// window nobody has opened yet. From then on they follow each turn's saves
// and the sign-in, and `changed` tells when the list differs. Main thread
// only.

#include "MeetingLibrary/ListedMeeting.h"
#include "Support/Clock.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class MenuBarEnvironment;

class MenuBarRecentsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the tray window's model")
    Q_PROPERTY(QVariantList recentMeetings READ recentMeetingRows NOTIFY changed)

public:
    static constexpr int recentCount = 3;

    // All must outlive the model.
    MenuBarRecentsModel(MenuBarEnvironment& environment, library::MeetingStore& store, const Clock& clock,
                        QObject* parent = nullptr);

    const QList<library::ListedMeeting>& recentMeetings() const;
    bool hasReadRecents() const { return recentsRead_; }
    // The first three of the account's settled meetings outside the trash, newest first.
    static QList<library::ListedMeeting> recentMeetings(QList<library::ListedMeeting> all,
                                                        const std::optional<QString>& subject);
    QVariantList recentMeetingRows() const;
    // Reads the store's meetings again now.
    void reloadRecents();
    // The sign-in changed: read again, once they have been read at all.
    void signInChanged();
    Q_INVOKABLE void openRecent(const QString& meetingID);

signals:
    void changed();

private:
    void scheduleRecentsReload();
    // The recents as the store has them now; nothing when it cannot be read.
    std::optional<QList<library::ListedMeeting>> readRecents() const;

    MenuBarEnvironment& environment_;
    library::MeetingStore& store_;
    const Clock& clock_;
    // Filled at the first question, which may come from a const reader (a view's binding).
    mutable QList<library::ListedMeeting> recents_;
    mutable bool recentsRead_ = false;
    bool recentsReloadPending_ = false;
};

} // namespace talvo::desk
