#pragma once

// What the library window shows and may do, every decision in one place:
// the store's meetings as the window lists them for the sign-in state
// (visible, settled, listed), the counts of the sidebar's extras, the stage
// or meeting of the detail column, the search with its pause after typing,
// the selection of one meeting (the navigation's) and of several (this
// model's), the inline rename, the row menu, and the trash confirmations and
// notices. The meetings are read when something first asks for them (the
// window's first view, mostly), not when the model is made: the app makes it
// at start, where a full library would keep the main thread busy for a window
// nobody has opened yet. Once read, they are re-read after every save of the
// store, on the next turn of the event loop. Main thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryLists.h"
#include "Talvo_Desk/Library/MeetingSearch.h"

#include <QList>
#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::library {
class MeetingStore;
}

namespace talvo::desk {

class HeldRecordingsSheetModel;
class RecordingInProgressCardModel;
class RecoveryNoticesModel;

class LibraryMeetingList;
class LibraryNavigation;
class LibraryStorageBanner;
class OtherAccountsModel;
class TrashDialogs;
class TrashSheetModel;

// One command of the library's command palette.
struct PaletteCommand {
    QString id;
    QString title;
    QString icon;
    std::optional<QString> shortcut;
    bool isDestructive = false;
    std::function<void()> action;
};

class LibraryViewModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/RecordingInProgressCardModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/RecoveryViewModels.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryMeetingList.h")
    Q_MOC_INCLUDE("Talvo_Desk/Common/LibraryNavigation.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryStorageBanner.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/OtherAccountsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashDialogs.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashSheetModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    // The card of the meeting being recorded; none where the app shows no card.
    Q_PROPERTY(talvo::desk::RecordingInProgressCardModel* recordingCard READ recordingCard NOTIFY recordingCardChanged)
    // The notices of launch recovery and the held recordings' sheet; none where the app shows neither.
    Q_PROPERTY(talvo::desk::RecoveryNoticesModel* recoveryNotices READ recoveryNotices NOTIFY recoveryViewsChanged)
    Q_PROPERTY(talvo::desk::HeldRecordingsSheetModel* heldSheet READ heldSheet NOTIFY recoveryViewsChanged)
    Q_PROPERTY(talvo::desk::LibraryMeetingList* meetings READ meetingList CONSTANT)
    Q_PROPERTY(talvo::desk::TrashSheetModel* trash READ trash CONSTANT)
    Q_PROPERTY(talvo::desk::OtherAccountsModel* otherAccounts READ otherAccounts CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryStorageBanner* storageBanner READ storageBanner CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryNavigation* navigation READ navigation CONSTANT)
    // Sidebar header and list.
    Q_PROPERTY(int listedCount READ listedCount NOTIFY listChanged)
    Q_PROPERTY(QString listedCountText READ listedCountText NOTIFY listChanged)
    Q_PROPERTY(bool isSignInKnown READ isSignInKnown NOTIFY signInChanged)
    Q_PROPERTY(QString listState READ listState NOTIFY listChanged)
    Q_PROPERTY(bool hasSelection READ hasSelection NOTIFY selectionChanged)
    Q_PROPERTY(int keyboardRow READ keyboardRow NOTIFY keyboardRowChanged)
    Q_PROPERTY(QString searchText READ searchText WRITE setSearchText NOTIFY searchTextChanged)
    Q_PROPERTY(QString searchShortcutText READ searchShortcutText CONSTANT)
    Q_PROPERTY(bool showsNewRecording READ showsNewRecording NOTIFY recordingChanged)
    Q_PROPERTY(bool canStartRecording READ canStartRecording NOTIFY recordingChanged)
    Q_PROPERTY(bool isStartingRecording READ isStartingRecording NOTIFY recordingChanged)
    // Sidebar extras.
    Q_PROPERTY(int trashCount READ trashCount NOTIFY countsChanged)
    Q_PROPERTY(int foreignCount READ foreignCount NOTIFY countsChanged)
    Q_PROPERTY(int heldCount READ heldCount NOTIFY countsChanged)
    Q_PROPERTY(QVariantList extraRows READ extraRows NOTIFY countsChanged)
    // Detail column.
    Q_PROPERTY(QString stage READ stage NOTIFY stageChanged)
    Q_PROPERTY(QString stageTitle READ stageTitle NOTIFY stageChanged)
    Q_PROPERTY(QString stageDetail READ stageDetail NOTIFY stageChanged)
    // The trash confirmation and notice of the window.
    Q_PROPERTY(talvo::desk::TrashDialogs* dialogs READ dialogs CONSTANT)
    // Sheets.
    Q_PROPERTY(bool trashShown READ trashShown WRITE setTrashShown NOTIFY sheetsChanged)
    Q_PROPERTY(bool otherAccountsShown READ otherAccountsShown WRITE setOtherAccountsShown NOTIFY sheetsChanged)
    Q_PROPERTY(bool paletteShown READ paletteShown WRITE setPaletteShown NOTIFY sheetsChanged)

public:
    // How long typing must pause before the search runs.
    static constexpr Duration searchPause = std::chrono::milliseconds(200);

    LibraryViewModel(library::MeetingStore& store, LibraryNavigation& navigation, LibraryEnvironment& environment,
                     const Clock& clock, QObject* parent = nullptr);
    ~LibraryViewModel() override;

    LibraryMeetingList* meetingList() const
    {
        ensureLoaded();
        return list_;
    }
    TrashSheetModel* trash() const
    {
        ensureLoaded();
        return trash_;
    }
    OtherAccountsModel* otherAccounts() const
    {
        ensureLoaded();
        return otherAccounts_;
    }
    LibraryStorageBanner* storageBanner() const { return banner_; }
    LibraryNavigation* navigation() const { return &navigation_; }

    // Reads the store again now (the model also does it by itself after each save).
    void reload();
    // Whether the meetings have been read since the model was made.
    bool hasReadMeetings() const { return loaded_; }

    // ---- the lists, newest first
    const QList<library::ListedMeeting>& allMeetings() const
    {
        ensureLoaded();
        return all_;
    }
    const QList<library::ListedMeeting>& visibleMeetings() const
    {
        ensureLoaded();
        return visible_;
    }
    const QList<library::ListedMeeting>& settledMeetings() const
    {
        ensureLoaded();
        return settled_;
    }
    const QList<library::ListedMeeting>& listedMeetings() const;
    QStringList listedIDs() const;
    // The visible meeting the navigation names; nothing for any other id.
    std::optional<library::ListedMeeting> selectedMeeting() const;
    bool isHighlighted(const QString& id) const;
    const LibraryScope& scope() const { return scope_; }

    int listedCount() const;
    QString listedCountText() const;
    bool isSignInKnown() const { return scope_.signIn != LibraryEnvironment::SignIn::unknown; }
    // "skeleton", "emptySearch", "list" or "empty".
    QString listState() const;
    bool hasSelection() const;
    bool isRecordingOrFinishing() const;
    bool showsNewRecording() const { return !isRecordingOrFinishing(); }
    bool canStartRecording() const;
    bool isStartingRecording() const;

    int trashCount() const
    {
        ensureLoaded();
        return trashCount_;
    }
    int foreignCount() const
    {
        ensureLoaded();
        return foreignCount_;
    }
    int unownedCount() const
    {
        ensureLoaded();
        return unownedCount_;
    }
    int heldCount() const;
    // The sidebar's utility rows that are shown: {id, symbol, title, count, help}.
    QVariantList extraRows() const;

    // "meeting", "restoring", "signedOut", "welcome" or "empty".
    QString stage() const;
    QString stageTitle() const;
    QString stageDetail() const;

    // ---- search
    const QString& searchText() const { return search_; }
    // The search over the listed meetings, with what it keeps of them.
    const MeetingSearch& search() const { return searchIndex_; }
    void setSearchText(const QString& text);
    const std::optional<QStringList>& searchResults() const { return searchResults_; }
    void applySearch(const QString& trimmedQuery);
    Q_INVOKABLE void clearSearch() { setSearchText(QString()); }
    // The keys that put the keyboard in the search field, as this desktop writes them.
    static QString searchShortcutText();
    // Puts the keyboard in the search field (Ctrl+F, the palette).
    Q_INVOKABLE void focusSearch() { emit searchFocusRequested(); }

    // ---- selection
    const QSet<QString>& multiSelection() const { return multiSelection_; }
    const std::optional<QString>& renamingID() const { return renamingID_; }
    Q_INVOKABLE void handleRowClick(const QString& id, int modifiers);
    void extendSelection(const QString& id);
    // -1 up, +1 down.
    Q_INVOKABLE void moveSelection(int direction);
    // The row the arrow keys move from, where the list shows its keyboard
    // focus: the shown meeting's, else the first (where Down and Up land);
    // -1 with no row.
    int keyboardRow() const;
    // Return, Enter or Space on the list: shows the meeting of the keyboard
    // row, alone, as a click on the row does.
    Q_INVOKABLE void openKeyboardRow();
    void select(const QString& id);
    // Steps back: out of a rename, a multiple selection, the selected
    // meeting. False when there was nothing to step back from, so that the
    // key may close the window.
    Q_INVOKABLE bool handleExitCommand();
    Q_INVOKABLE void trashSelection();
    Q_INVOKABLE void goHome();

    // ---- rename
    Q_INVOKABLE void beginRename(const QString& id);
    Q_INVOKABLE void commitRename(const QString& draft, const QString& id);
    Q_INVOKABLE void cancelRename();
    // F2: renames the meeting shown, when it is in the list.
    Q_INVOKABLE void renameSelection();

    // ---- row menu and actions
    // {id, text, symbol, enabled, destructive, shortcut} per entry, {divider: true} between groups.
    Q_INVOKABLE QVariantList rowContextMenu(const QString& id) const;
    Q_INVOKABLE void triggerRowMenu(const QString& id, const QString& entryID);
    // The Menu key or Shift+F10: asks the view for the shown meeting's row
    // menu (rowMenuRequested), as a right click on its row does.
    Q_INVOKABLE void requestSelectionMenu();
    QStringList actionTargets(const QString& id) const;
    void requestTrash(const QStringList& ids);
    void sendToCrm(const QString& id);
    void transcribeOnMac(const QString& id);
    Q_INVOKABLE void startNewRecording();

    // ---- confirmation and notice
    TrashDialogs* dialogs() const { return dialogs_; }
    // The trash prompt confirmed: the meetings go to the trash.
    void confirmDeletion(const DeletionPrompt& prompt);

    // ---- sheets and palette
    bool trashShown() const { return trashShown_; }
    void setTrashShown(bool shown);
    bool otherAccountsShown() const { return otherAccountsShown_; }
    void setOtherAccountsShown(bool shown);
    bool paletteShown() const { return paletteShown_; }
    void setPaletteShown(bool shown);
    Q_INVOKABLE void togglePalette() { setPaletteShown(!paletteShown_); }
    Q_INVOKABLE void openExtra(const QString& id);
    QList<PaletteCommand> paletteCommands();
    // The palette opens a meeting: the multi-selection ends, the meeting shows.
    void openMeetingFromPalette(const QString& id);
    // The settings window (the palette's own settings entry, and Ctrl+,).
    Q_INVOKABLE void openSettings() { environment_.openSettings(); }

    // ---- life of the window
    // The window appeared: deliveries left half-way are taken up again for the
    // signed-in account (and again whenever the account changes while shown),
    // and the search keeps what it compares of the listing from now on.
    Q_INVOKABLE void windowShown();
    Q_INVOKABLE void windowHidden() { shown_ = false; }

    RecordingInProgressCardModel* recordingCard() const { return recordingCard_; }
    // The card must outlive the model.
    void setRecordingCard(RecordingInProgressCardModel* card);
    RecoveryNoticesModel* recoveryNotices() const { return recoveryNotices_; }
    HeldRecordingsSheetModel* heldSheet() const { return heldSheet_; }
    // Both must outlive the model.
    void setRecoveryViews(RecoveryNoticesModel* notices, HeldRecordingsSheetModel* sheet);

signals:
    void recordingCardChanged();
    void recoveryViewsChanged();
    void listChanged();
    void signInChanged();
    void selectionChanged();
    void keyboardRowChanged();
    void searchTextChanged();
    void recordingChanged();
    // The recording stopped (it is closing, or gone): the card that had the
    // keys goes, and the list takes them unless something else holds them.
    void recordingEnded();
    void countsChanged();
    void stageChanged();
    void sheetsChanged();
    void searchFocusRequested();
    // The row of a meeting should come into view (keyboard moves).
    void revealRequested(int row);
    // The row menu of the meeting at this row of the list should open.
    void rowMenuRequested(int row, const QString& meetingID);

private:
    // The shown meeting's row in the list; -1 when it is not listed.
    qsizetype shownRow() const;
    library::StoredMeetingPtr record(const QString& id) const;
    QList<library::StoredMeetingPtr> records(const QStringList& ids) const;
    // The first read of the meetings, when anything asks for them. It
    // notifies nobody: whoever asks is the first to see them, and a view
    // reading a property must not be told of a change in the middle of it.
    void ensureLoaded() const;
    void scheduleReload();
    void onSignInChanged();
    void recompute(bool reapplySearchIfSettledChanged);
    void refreshListed();
    void refreshHighlight();
    void setMultiSelection(QSet<QString> selection);
    void setRenamingID(const std::optional<QString>& id);
    void navigationChanged();
    void resumeDeliveries();
    void reapplySearch();

    library::MeetingStore& store_;
    LibraryNavigation& navigation_;
    LibraryEnvironment& environment_;
    const Clock& clock_;
    MeetingSearch searchIndex_;
    LibraryMeetingList* list_;
    TrashSheetModel* trash_;
    OtherAccountsModel* otherAccounts_;
    LibraryStorageBanner* banner_;
    TrashDialogs* dialogs_;

    LibraryScope scope_;
    QList<library::ListedMeeting> all_;
    QList<library::ListedMeeting> visible_;
    QList<library::ListedMeeting> settled_;
    QList<library::ListedMeeting> searchListed_;
    int trashCount_ = 0;
    int foreignCount_ = 0;
    int unownedCount_ = 0;
    bool reloadPending_ = false;
    bool loaded_ = false;
    // The search's folded listing waits for the window's first frame.
    bool listingToKeep_ = false;

    QString search_;
    std::optional<QStringList> searchResults_;
    TimerHandle searchTimer_;
    QSet<QString> multiSelection_;
    std::optional<QString> renamingID_;
    bool trashShown_ = false;
    bool otherAccountsShown_ = false;
    bool paletteShown_ = false;
    bool shown_ = false;
    RecordingPhase recordingPhase_ = RecordingPhase::idle;
    RecordingInProgressCardModel* recordingCard_ = nullptr;
    RecoveryNoticesModel* recoveryNotices_ = nullptr;
    HeldRecordingsSheetModel* heldSheet_ = nullptr;
};

} // namespace talvo::desk
