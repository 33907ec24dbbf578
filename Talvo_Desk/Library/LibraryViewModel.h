#pragma once

// The library window: the store's meetings as the window lists them for the
// sign-in state (visible, settled, listed), the search with its pause after
// typing, the selection of one meeting (the navigation's) and of several
// (this model's), the inline rename and the trash confirmations, and one model
// for each view that shows part of it (the search field, the list, the new
// recording, the sidebar's extras, the detail column, the row menu, the
// sheets), each refreshed after every change and telling its view only of
// what reads differently for it. The meetings are read when something first
// asks for them (the window's first view, mostly), not when the model is
// made: the app makes it at start, where a full library would keep the main
// thread busy for a window nobody has opened yet. Once read, they are re-read
// after every save of the store, on the next turn of the event loop. Main
// thread only.

#include "MeetingLibrary/ListedMeeting.h"
#include "MeetingLibrary/MeetingListing.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Clock.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"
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
#include <memory>
#include <optional>

namespace talvo::library {
class MeetingStore;
struct ListingRead;
} // namespace talvo::library

namespace talvo::desk {

class HeldRecordingsSheetModel;
class RecordingInProgressCardModel;
class RecoveryNoticesModel;

class LibraryDetailColumnModel;
class LibraryExtrasModel;
class LibraryListingModel;
class LibraryMeetingList;
class LibraryNavigation;
class LibraryRecordingModel;
class LibraryRowMenuModel;
class LibrarySearchFieldModel;
class LibrarySheetsModel;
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
    Q_MOC_INCLUDE("Talvo_Desk/MeetingDetail/RecoveryViewModels.h")
    Q_MOC_INCLUDE("Talvo_Desk/Common/LibraryNavigation.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryDetailColumnModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryExtrasModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryListingModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryRecordingModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryRowMenuModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibrarySearchFieldModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibrarySheetsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/LibraryStorageBanner.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/OtherAccountsModel.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashDialogs.h")
    Q_MOC_INCLUDE("Talvo_Desk/Library/TrashSheetModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the shell for the library window")
    // The notices of launch recovery and the held recordings' sheet; none where the app shows neither.
    Q_PROPERTY(talvo::desk::RecoveryNoticesModel* recoveryNotices READ recoveryNotices NOTIFY recoveryViewsChanged)
    Q_PROPERTY(talvo::desk::HeldRecordingsSheetModel* heldSheet READ heldSheet NOTIFY recoveryViewsChanged)
    Q_PROPERTY(talvo::desk::LibrarySearchFieldModel* searchField READ searchField CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryListingModel* listing READ listing CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryRecordingModel* recording READ recording CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryExtrasModel* extras READ extras CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryDetailColumnModel* detailColumn READ detailColumn CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryRowMenuModel* rowMenu READ rowMenu CONSTANT)
    Q_PROPERTY(talvo::desk::LibrarySheetsModel* sheets READ sheets CONSTANT)
    Q_PROPERTY(talvo::desk::TrashSheetModel* trash READ trash CONSTANT)
    Q_PROPERTY(talvo::desk::OtherAccountsModel* otherAccounts READ otherAccounts CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryStorageBanner* storageBanner READ storageBanner CONSTANT)
    Q_PROPERTY(talvo::desk::LibraryNavigation* navigation READ navigation CONSTANT)
    // The trash confirmation and notice of the window.
    Q_PROPERTY(talvo::desk::TrashDialogs* dialogs READ dialogs CONSTANT)

public:
    // How long typing must pause before the search runs.
    static constexpr Duration searchPause = std::chrono::milliseconds(200);

    LibraryViewModel(library::MeetingStore& store, LibraryNavigation& navigation, LibraryEnvironment& environment,
                     const Clock& clock, QObject* parent = nullptr);
    ~LibraryViewModel() override;

    // ---- the views' models
    LibrarySearchFieldModel* searchField() const { return searchField_; }
    LibraryListingModel* listing() const { return listing_; }
    LibraryRecordingModel* recording() const { return recording_; }
    LibraryExtrasModel* extras() const { return extras_; }
    LibraryDetailColumnModel* detailColumn() const { return detailColumn_; }
    LibraryRowMenuModel* rowMenu() const { return rowMenu_; }
    LibrarySheetsModel* sheets() const { return sheets_; }

    // While provisional, the list holds the summary's newest meetings.
    LibraryMeetingList* meetingList() const
    {
        ensureCounted();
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
    // The window's first listing read on threads of their own while its views
    // are made, then taken in before its first frame: in between, the model
    // lists nothing and its views' models say they are loading (nothing of
    // the library shows). Nothing when the meetings were read or are being
    // read already; finishing without a start does nothing.
    //
    // Where no record is in memory, nothing is shown, selected or searched,
    // and the summary holds what the first frame shows (setSummaryCheck), the
    // start reads the listing's summary instead (MeetingContext::
    // listingSummary: its newest meetings and every meeting counted, in well
    // under what the listing costs) and the finish makes the first frame from
    // it. The model is then provisional until the whole listing is read, on
    // the turn after the first frame (windowShown), at a save or a change of
    // account, or as soon as anything reads more than the summary holds: the
    // counts, the list's first rows and what the window's first frame shows
    // read the summary; every other read of the meetings reads the whole
    // listing first.
    void startListing();
    void finishListing();
    bool isListingPending() const { return pendingListing_ != nullptr || summary_.has_value(); }
    bool isListingProvisional() const { return provisional_; }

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
    // How many meetings are listed and settled, from the summary while provisional.
    int listedCount() const;
    int settledCount() const;
    // While provisional, what the welcome panel shows of the settled
    // meetings: their count, their lengths above zero added up, how many of
    // them wait for a delivery (neither sending nor delivered), and the
    // newest of them, newest first; nothing once the listing is in.
    struct ProvisionalFigures {
        int count = 0;
        double positiveSeconds = 0;
        int awaitingDelivery = 0;
        const QList<library::ListedMeeting>* newest = nullptr;
    };
    std::optional<ProvisionalFigures> provisionalFigures() const;
    // A view that shows more of the meetings than the summary's figures (the
    // welcome panel: its week, its claimed meetings) says whether they are
    // enough for it; where they are not, the first frame waits for the whole
    // listing. Asked as the listing starts. One at a time; an empty function
    // takes it back.
    void setSummaryCheck(std::function<bool(const ProvisionalFigures&)> enough) { summaryCheck_ = std::move(enough); }
    // The visible meeting the navigation names; nothing for any other id.
    std::optional<library::ListedMeeting> selectedMeeting() const;
    bool isHighlighted(const QString& id) const;
    const LibraryScope& scope() const { return scope_; }
    bool isSignInKnown() const { return scope_.signIn != SignIn::unknown; }
    // Nothing unless the library is being read back from a store set aside as damaged.
    std::optional<LibraryEnvironment::ReadBack> libraryReadBack() const { return environment_.libraryReadBack(); }
    bool hasSelection() const;
    // Whether a view's model that shows what the meetings make should tell
    // its view: before the first read it reads nothing and always does (the
    // view's next look reads them), inside the first read it only takes its
    // values in, else when one of them reads differently than at the last look.
    bool viewReadsDifferently(PropertySnapshot& shown, const QObject& model, bool quietly) const;
    // The stored meeting of this id; none when it cannot be read (logged).
    library::StoredMeetingPtr record(const QString& id) const;

    int trashCount() const
    {
        ensureCounted();
        return trashCount_;
    }
    int foreignCount() const
    {
        ensureCounted();
        return foreignCount_;
    }
    int unownedCount() const
    {
        ensureCounted();
        return unownedCount_;
    }

    // ---- search
    const QString& searchText() const { return search_; }
    // The search over the listed meetings, with what it keeps of them.
    const MeetingSearch& searchIndex() const { return searchIndex_; }
    void setSearchText(const QString& text);
    const std::optional<QStringList>& searchResults() const { return searchResults_; }
    void applySearch(const QString& trimmedQuery);
    void clearSearch() { setSearchText(QString()); }

    // ---- selection
    const QSet<QString>& multiSelection() const { return multiSelection_; }
    const std::optional<QString>& renamingID() const { return renamingID_; }
    void handleRowClick(const QString& id, int modifiers);
    void extendSelection(const QString& id);
    // -1 up, +1 down.
    void moveSelection(int direction);
    // The row the arrow keys move from, where the list shows its keyboard
    // focus: the shown meeting's, else the first (where Down and Up land);
    // -1 with no row.
    int keyboardRow() const;
    // Return, Enter or Space on the list: shows the meeting of the keyboard
    // row, alone, as a click on the row does.
    void openKeyboardRow();
    void select(const QString& id);
    // Steps back: out of a rename, a multiple selection, the selected
    // meeting. False when there was nothing to step back from, so that the
    // key may close the window.
    bool handleExitCommand();
    void trashSelection();
    void goHome();

    // ---- rename
    void beginRename(const QString& id);
    void commitRename(const QString& draft, const QString& id);
    void cancelRename();
    // F2: renames the meeting shown, when it is in the list.
    void renameSelection();

    // ---- actions on meetings
    // What an action on this meeting's row applies to: the selected meetings
    // when it is one of several, else itself.
    QStringList actionTargets(const QString& id) const;
    void requestTrash(const QStringList& ids);
    void sendToCrm(const QString& id);
    void transcribeLocally(const QString& id);

    // ---- confirmation and notice
    TrashDialogs* dialogs() const { return dialogs_; }
    // The trash prompt confirmed: the meetings go to the trash.
    void confirmDeletion(const DeletionPrompt& prompt);

    // ---- palette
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

    // The card must outlive the model.
    void setRecordingCard(RecordingInProgressCardModel* card);
    RecoveryNoticesModel* recoveryNotices() const { return recoveryNotices_; }
    HeldRecordingsSheetModel* heldSheet() const { return heldSheet_; }
    // Both must outlive the model.
    void setRecoveryViews(RecoveryNoticesModel* notices, HeldRecordingsSheetModel* sheet);

signals:
    void recoveryViewsChanged();
    // The meetings read again, or the account they are listed for changed:
    // the settled meetings and the counts may read differently.
    void listingChanged();

private:
    // The shown meeting's row in the list; -1 when it is not listed.
    qsizetype shownRow() const;
    QList<library::StoredMeetingPtr> records(const QStringList& ids) const;
    // The first read of the meetings, when anything asks for them. It
    // notifies nobody: whoever asks is the first to see them, and a view
    // reading a property must not be told of a change in the middle of it.
    void ensureLoaded() const;
    // As ensureLoaded, but the summary's counts do while provisional.
    void ensureCounted() const
    {
        if (!provisional_)
            ensureLoaded();
    }
    // The summary read for the window's first frame; nothing where the
    // listing must be read whole for it.
    std::optional<library::ListingSummary> readSummary() const;
    void showSummary(library::ListingSummary summary);
    void scheduleReload();
    void onSignInChanged();
    void recompute(bool reapplySearchIfSettledChanged);
    void refreshListed();
    // The meetings the list shows, with its texts as of now.
    void showInList(const QList<library::ListedMeeting>& meetings);
    void refreshHighlight();
    // Every view's model compares what it shows with what it showed.
    void refreshViews();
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
    LibrarySearchFieldModel* searchField_;
    LibraryListingModel* listing_;
    LibraryRecordingModel* recording_;
    LibraryExtrasModel* extras_;
    LibraryDetailColumnModel* detailColumn_;
    LibraryRowMenuModel* rowMenu_;
    LibrarySheetsModel* sheets_;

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
    // Inside the first read: the views' models take in what they show and tell nobody.
    bool quiet_ = false;
    std::unique_ptr<library::ListingRead> pendingListing_;
    // Read by startListing, shown by finishListing.
    std::optional<library::ListingSummary> summary_;
    LibraryLists::GroupCounts summaryCounts_;
    bool provisional_ = false;
    std::function<bool(const ProvisionalFigures&)> summaryCheck_;
    // While provisional, what the summary counts of the settled meetings.
    int provisionalSettled_ = 0;
    double provisionalSeconds_ = 0;
    int provisionalAwaiting_ = 0;
    // The search's folded listing waits for the window's first frame.
    bool listingToKeep_ = false;

    QString search_;
    std::optional<QStringList> searchResults_;
    TimerHandle searchTimer_;
    QSet<QString> multiSelection_;
    std::optional<QString> renamingID_;
    bool shown_ = false;
    RecoveryNoticesModel* recoveryNotices_ = nullptr;
    HeldRecordingsSheetModel* heldSheet_ = nullptr;
};

} // namespace talvo::desk
