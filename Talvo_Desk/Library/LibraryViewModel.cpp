#include "Talvo_Desk/Library/LibraryViewModel.h"

#include "MeetingLibrary/DeletionPolicy.h"
#include "MeetingLibrary/MeetingListing.h"
#include "MeetingLibrary/MeetingStore.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Common/RecordingInProgressCardModel.h"
#include "Talvo_Desk/Library/LibraryDetailColumnModel.h"
#include "Talvo_Desk/Library/LibraryExtrasModel.h"
#include "Talvo_Desk/Library/LibraryListingModel.h"
#include "Talvo_Desk/Library/LibraryLog.h"
#include "Talvo_Desk/Library/LibraryMeetingList.h"
#include "Talvo_Desk/Library/LibraryRecordingModel.h"
#include "Talvo_Desk/Library/LibraryRowMenuModel.h"
#include "Talvo_Desk/Library/LibrarySearchFieldModel.h"
#include "Talvo_Desk/Library/LibrarySheetsModel.h"
#include "Talvo_Desk/Library/LibraryStorageBanner.h"
#include "Talvo_Desk/Library/OtherAccountsModel.h"
#include "Talvo_Desk/Library/TrashDialogs.h"
#include "Talvo_Desk/Library/TrashSheetModel.h"

#include <QHash>
#include <QMetaObject>
#include <QSignalBlocker>

#include <utility>

namespace talvo::desk {

using library::ListedMeeting;
using library::StoredMeetingPtr;

namespace {

// The latest meetings read before the window's listing is in: more than the
// rows a tall window shows at once in the largest font.
constexpr int latestListed = 48;

} // namespace

LibraryViewModel::LibraryViewModel(library::MeetingStore& store, LibraryNavigation& navigation,
                                   LibraryEnvironment& environment, const Clock& clock, QObject* parent)
    : QObject(parent)
    , store_(store)
    , navigation_(navigation)
    , environment_(environment)
    , clock_(clock)
    , searchIndex_(store)
    , list_(new LibraryMeetingList(this))
    , trash_(new TrashSheetModel(store, environment, clock, this))
    , otherAccounts_(new OtherAccountsModel(store, environment, clock, this))
    , banner_(new LibraryStorageBanner(store, this))
    , dialogs_(new TrashDialogs(
          clock, [this](const DeletionPrompt& prompt) { confirmDeletion(prompt); }, this))
    , searchField_(new LibrarySearchFieldModel(*this, this))
    , listing_(new LibraryListingModel(*this, this))
    , recording_(new LibraryRecordingModel(environment, this))
    , extras_(new LibraryExtrasModel(*this, environment, this))
    , detailColumn_(new LibraryDetailColumnModel(*this, this))
    , rowMenu_(new LibraryRowMenuModel(*this, environment, this))
    , sheets_(new LibrarySheetsModel(*trash_, *otherAccounts_, this))
{
    connect(&store_, &library::MeetingStore::meetingsSaved, this, [this](const QStringList& ids) {
        searchIndex_.forget(ids);
        // Unread, the meetings will be read as they then stand.
        if (loaded_)
            scheduleReload();
    });
    connect(&navigation_, &LibraryNavigation::selectedMeetingIDChanged, this, &LibraryViewModel::navigationChanged);
    connect(&environment_, &LibraryEnvironment::signInChanged, this, &LibraryViewModel::onSignInChanged);
    connect(&environment_, &LibraryEnvironment::libraryReadBackChanged, this,
            [this] { detailColumn_->refresh(quiet_); });
    scope_ = {environment_.signInState(), environment_.currentOwnerSubject()};
}

LibraryViewModel::~LibraryViewModel() = default;

// ---- reading the store

void LibraryViewModel::ensureLoaded() const
{
    // More than the summary holds is asked for: the whole listing, now, told to every view.
    if (provisional_) {
        const_cast<LibraryViewModel*>(this)->reload();
        return;
    }
    if (loaded_ || pendingListing_ || summary_)
        return;
    auto* self = const_cast<LibraryViewModel*>(this);
    const QSignalBlocker quiet(self);
    self->quiet_ = true;
    self->reload();
    self->quiet_ = false;
}

void LibraryViewModel::startListing()
{
    if (loaded_ || pendingListing_ || summary_)
        return;
    // The first frame from the listing's summary, where it holds all that
    // frame shows: the listing is then read whole on the turn after it, and
    // no thread of the listing's shares the cores with the window's making.
    // Else the listing is read on threads of their own while the window is
    // made, one of them reading the latest meetings first, for the list's
    // first rows (finishListing).
    const bool latest = search_.trimmed().isEmpty() && scope_.signIn != SignIn::unknown;
    if (latest && !navigation_.selectedMeetingID() && multiSelection_.isEmpty() && !renamingID_)
        summary_ = readSummary();
    if (summary_) {
        summaryCounts_ = LibraryLists::countGroups(summary_->groups, scope_, [](const ListedMeeting& meeting) {
            return LibraryLists::awaitsDelivery(meeting.deliveryState);
        });
        if (summaryCheck_
            && !summaryCheck_({summaryCounts_.settled, summaryCounts_.settledPositiveSeconds,
                               summaryCounts_.settledCounted, &summary_->first}))
            summary_.reset();
    }
    if (!summary_)
        pendingListing_ =
            std::make_unique<library::ListingRead>(store_.mainContext().startListing(latest ? latestListed : 0));
    // Taken in at the next turn at the latest, should the window's maker not get to it.
    QMetaObject::invokeMethod(this, &LibraryViewModel::finishListing, Qt::QueuedConnection);
}

std::optional<library::ListingSummary> LibraryViewModel::readSummary() const
{
    try {
        return store_.mainContext().listingSummary(latestListed, [scope = scope_](const ListedMeeting& meeting) {
            return LibraryLists::isSettled(meeting, scope);
        });
    } catch (const std::exception& error) {
        // The listing itself is read all the same.
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Riepilogo dell'elenco non letto: %1").arg(QString::fromUtf8(error.what()));
        return std::nullopt;
    }
}

void LibraryViewModel::showSummary(library::ListingSummary summary)
{
    const LibraryLists::GroupCounts& counts = summaryCounts_;
    provisional_ = true;
    loaded_ = true;
    // The newest settled meetings stand for all of them in the list; the
    // counts are the summary's.
    all_ = std::move(summary.first);
    visible_ = all_;
    settled_ = all_;
    provisionalSettled_ = counts.settled;
    provisionalSeconds_ = counts.settledPositiveSeconds;
    provisionalAwaiting_ = counts.settledCounted;
    trashCount_ = counts.trash;
    foreignCount_ = counts.foreign;
    unownedCount_ = counts.unowned;
    emit listingChanged();
    showInList(settled_);
    refreshHighlight();
    refreshViews();
    // The sidebar lays out its rows now, before the frame that shows them.
    listing_->layOutRows();
}

void LibraryViewModel::finishListing()
{
    if (summary_) {
        library::ListingSummary summary = std::move(*summary_);
        summary_.reset();
        showSummary(std::move(summary));
        return;
    }
    if (!pendingListing_)
        return;
    // The latest meetings, if the listing's thread has them by now, go to
    // the list alone, and its rows in view are made from them while the
    // threads read the rest; kept when the whole listing comes, as far as it
    // begins with the same meetings reading the same. Nothing else of the
    // library sees them, and no frame comes between.
    QList<ListedMeeting> latest = store_.mainContext().latestListing(*pendingListing_);
    if (!latest.isEmpty()) {
        LibraryLists::sortNewestFirst(latest);
        showInList(ListedMeeting::excludingCaptureInProgress(LibraryLists::visible(latest, scope_)));
        if (list_->count() > 0) {
            listing_->refresh(quiet_);
            listing_->layOutRows();
        }
    }
    reload();
}

void LibraryViewModel::scheduleReload()
{
    if (reloadPending_)
        return;
    reloadPending_ = true;
    // One read for the saves of one turn (a recovery saves many times in a row).
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (reloadPending_)
                reload();
        },
        Qt::QueuedConnection);
}

void LibraryViewModel::reload()
{
    reloadPending_ = false;
    loaded_ = true;
    provisional_ = false;
    summary_.reset();
    const std::unique_ptr<library::ListingRead> started = std::move(pendingListing_);
    try {
        QList<ListedMeeting> all =
            started ? store_.mainContext().finishListing(std::move(*started)) : store_.mainContext().fetchListing();
        LibraryLists::sortNewestFirst(all);
        all_ = std::move(all);
    } catch (const std::exception& error) {
        // The list stays as it was read last.
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Elenco delle riunioni non letto: %1").arg(QString::fromUtf8(error.what()));
    }
    recompute(true);
    // The search's folded titles and summaries are read with the listing,
    // so that the first keystroke costs what the later ones cost; the
    // window's first listing leaves them to the turn after its first frame,
    // before anyone can type, which then shows the list that much sooner.
    if (shown_)
        searchIndex_.keepListing(settled_);
    else
        listingToKeep_ = true;
    trash_->setMeetings(all_, scope_);
    otherAccounts_->refresh();
}

void LibraryViewModel::recompute(bool reapplySearchIfSettledChanged)
{
    const qsizetype settledBefore = settled_.size();
    visible_ = LibraryLists::visible(all_, scope_);
    settled_ = ListedMeeting::excludingCaptureInProgress(visible_);
    trashCount_ = LibraryLists::trashCount(all_, scope_);
    foreignCount_ = LibraryLists::foreignCount(all_, scope_);
    unownedCount_ = LibraryLists::unownedCount(all_);
    emit listingChanged();
    // Meetings that came, went, were trashed or restored enter or leave the
    // results at once.
    if (reapplySearchIfSettledChanged && settled_.size() != settledBefore)
        reapplySearch();
    else
        refreshListed();
}

void LibraryViewModel::reapplySearch() { applySearch(search_.trimmed()); }

void LibraryViewModel::refreshListed()
{
    searchListed_.clear();
    if (searchResults_) {
        // The search answers in the listing's order: walked side by side, no
        // id of a whole library is hashed. Results of a listing since
        // changed are looked up by id. The listing is read through a const
        // view: it is shared with the whole library's, and a read through a
        // writable one would copy every row of it.
        const QList<ListedMeeting>& settled = settled_;
        const QStringList& results = *searchResults_;
        qsizetype next = 0;
        for (qsizetype i = 0; i < settled.size() && next < results.size(); ++i)
            if (settled[i].id == results[next]) {
                searchListed_.append(settled[i]);
                ++next;
            }
        if (next < results.size()) {
            searchListed_.clear();
            QHash<QString, qsizetype> settledIndex;
            settledIndex.reserve(settled.size());
            for (qsizetype i = 0; i < settled.size(); ++i)
                settledIndex.insert(settled[i].id, i);
            for (const QString& id : results)
                if (const auto found = settledIndex.constFind(id); found != settledIndex.cend())
                    searchListed_.append(settled[*found]);
        }
    }
    showInList(listedMeetings());
    refreshHighlight();
    refreshViews();
}

void LibraryViewModel::showInList(const QList<ListedMeeting>& meetings)
{
    list_->setMeetings(meetings, clock_.now().toQDateTime().toLocalTime(), QLocale(), scope_.signIn);
}

void LibraryViewModel::refreshViews()
{
    searchField_->refresh(quiet_);
    listing_->refresh(quiet_);
    recording_->refresh(quiet_);
    extras_->refresh(quiet_);
    detailColumn_->refresh(quiet_);
}

const QList<ListedMeeting>& LibraryViewModel::listedMeetings() const
{
    ensureLoaded();
    return searchResults_ ? searchListed_ : settled_;
}

QStringList LibraryViewModel::listedIDs() const
{
    QStringList ids;
    ids.reserve(listedMeetings().size());
    for (const ListedMeeting& meeting : listedMeetings())
        ids.append(meeting.id);
    return ids;
}

int LibraryViewModel::listedCount() const
{
    if (provisional_ && !searchResults_)
        return provisionalSettled_;
    return int(listedMeetings().size());
}

int LibraryViewModel::settledCount() const
{
    if (provisional_)
        return provisionalSettled_;
    return int(settledMeetings().size());
}

std::optional<LibraryViewModel::ProvisionalFigures> LibraryViewModel::provisionalFigures() const
{
    if (!provisional_)
        return std::nullopt;
    return ProvisionalFigures{provisionalSettled_, provisionalSeconds_, provisionalAwaiting_, &settled_};
}

std::optional<ListedMeeting> LibraryViewModel::selectedMeeting() const
{
    // None shown: nothing to read.
    const std::optional<QString>& id = navigation_.selectedMeetingID();
    if (!id)
        return std::nullopt;
    ensureLoaded();
    for (const ListedMeeting& meeting : visible_)
        if (meeting.id == *id)
            return meeting;
    return std::nullopt;
}

bool LibraryViewModel::isHighlighted(const QString& id) const
{
    if (multiSelection_.contains(id))
        return true;
    const auto selected = selectedMeeting();
    return selected && selected->id == id;
}

void LibraryViewModel::refreshHighlight()
{
    // The list is empty until the first read, which highlights it.
    if (!loaded_)
        return;
    QSet<QString> highlighted = multiSelection_;
    if (const auto selected = selectedMeeting())
        highlighted.insert(selected->id);
    list_->setHighlight(highlighted, renamingID_);
}

StoredMeetingPtr LibraryViewModel::record(const QString& id) const
{
    try {
        return store_.mainContext().fetch(id);
    } catch (const std::exception& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Riunione %1 non letta: %2").arg(id, QString::fromUtf8(error.what()));
        return nullptr;
    }
}

QList<StoredMeetingPtr> LibraryViewModel::records(const QStringList& ids) const
{
    QList<StoredMeetingPtr> found;
    // A few are read one by one, so that one unreadable row costs only its
    // meeting; beyond that, one pass over the listing index.
    if (ids.size() <= 64) {
        for (const QString& id : ids)
            if (StoredMeetingPtr meeting = record(id))
                found.append(std::move(meeting));
        return found;
    }
    try {
        found = store_.mainContext().fetch(ids);
    } catch (const std::exception& error) {
        qCWarning(lcLibraryView).noquote()
            << QStringLiteral("Riunioni non lette: %1").arg(QString::fromUtf8(error.what()));
    }
    return found;
}

// ---- what the window shows

bool LibraryViewModel::viewReadsDifferently(PropertySnapshot& shown, const QObject& model, bool quietly) const
{
    if (!loaded_) {
        shown = PropertySnapshot();
        return !quietly;
    }
    return shown.update(model) && !quietly;
}

bool LibraryViewModel::hasSelection() const { return navigation_.selectedMeetingID().has_value(); }

// ---- search

void LibraryViewModel::setSearchText(const QString& text)
{
    if (text == search_)
        return;
    search_ = text;
    searchTimer_.cancel();
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        applySearch(trimmed);
        return;
    }
    // The results follow typing once it pauses; until then the list stays.
    searchTimer_ = clock_.after(searchPause, this, [this] { applySearch(search_.trimmed()); });
    // The field's text, and whether the list shows an empty search.
    refreshViews();
}

void LibraryViewModel::applySearch(const QString& trimmedQuery)
{
    ensureLoaded();
    if (trimmedQuery.isEmpty())
        searchResults_.reset();
    else
        searchResults_ = searchIndex_.matches(settled_, trimmedQuery);
    refreshListed();
}

// ---- selection

void LibraryViewModel::setMultiSelection(QSet<QString> selection)
{
    if (selection == multiSelection_)
        return;
    multiSelection_ = std::move(selection);
    refreshHighlight();
    refreshViews();
}

void LibraryViewModel::setRenamingID(const std::optional<QString>& id)
{
    if (id == renamingID_)
        return;
    renamingID_ = id;
    refreshHighlight();
    refreshViews();
}

void LibraryViewModel::navigationChanged()
{
    // Showing a meeting outside the multiple selection, or none, ends it.
    const std::optional<QString>& id = navigation_.selectedMeetingID();
    if (!id || !multiSelection_.contains(*id))
        setMultiSelection({});
    refreshHighlight();
    refreshViews();
}

void LibraryViewModel::select(const QString& id) { navigation_.setSelectedMeetingID(id); }

void LibraryViewModel::handleRowClick(const QString& id, int modifiers)
{
    const auto flags = Qt::KeyboardModifiers(modifiers);
    // Ctrl stands for the Command key, and is asked first: Ctrl-Shift acts as Ctrl.
    if (flags.testFlag(Qt::ControlModifier)) {
        QSet<QString> selection = multiSelection_;
        if (selection.isEmpty())
            if (const auto shown = selectedMeeting())
                selection.insert(shown->id);
        if (selection.contains(id)) {
            selection.remove(id);
            setMultiSelection(selection);
            for (const ListedMeeting& meeting : listedMeetings()) {
                if (selection.contains(meeting.id)) {
                    select(meeting.id);
                    return;
                }
            }
            select(id);
            return;
        }
        selection.insert(id);
        setMultiSelection(selection);
        select(id);
        return;
    }
    if (flags.testFlag(Qt::ShiftModifier)) {
        extendSelection(id);
        return;
    }
    setMultiSelection({});
    select(id);
}

void LibraryViewModel::extendSelection(const QString& id)
{
    const QStringList displayed = listedIDs();
    const qsizetype clicked = displayed.indexOf(id);
    if (clicked < 0)
        return;
    const auto shown = selectedMeeting();
    qsizetype anchor = shown ? displayed.indexOf(shown->id) : -1;
    if (anchor < 0)
        anchor = clicked;
    QSet<QString> range;
    for (qsizetype i = std::min(anchor, clicked); i <= std::max(anchor, clicked); ++i)
        range.insert(displayed[i]);
    setMultiSelection(range);
    select(id);
}

void LibraryViewModel::moveSelection(int direction)
{
    const QList<ListedMeeting>& displayed = listedMeetings();
    if (displayed.isEmpty() || (direction != -1 && direction != 1))
        return;
    const qsizetype current = shownRow();
    const qsizetype target = current < 0 ? 0 : std::clamp<qsizetype>(current + direction, 0, displayed.size() - 1);
    setMultiSelection({});
    select(displayed[target].id);
    listing_->reveal(int(target));
}

qsizetype LibraryViewModel::shownRow() const
{
    const QList<ListedMeeting>& displayed = listedMeetings();
    if (const std::optional<QString>& id = navigation_.selectedMeetingID())
        for (qsizetype i = 0; i < displayed.size(); ++i)
            if (displayed[i].id == *id)
                return i;
    return -1;
}

int LibraryViewModel::keyboardRow() const
{
    if (listedCount() == 0)
        return -1;
    if (!navigation_.selectedMeetingID())
        return 0;
    return int(std::max<qsizetype>(shownRow(), 0));
}

void LibraryViewModel::openKeyboardRow()
{
    const int row = keyboardRow();
    if (row < 0)
        return;
    setMultiSelection({});
    select(listedMeetings()[row].id);
    listing_->reveal(row);
}

bool LibraryViewModel::handleExitCommand()
{
    const bool stepsBack = !multiSelection_.isEmpty() || renamingID_ || navigation_.selectedMeetingID();
    setMultiSelection({});
    setRenamingID(std::nullopt);
    navigation_.clearSelection();
    return stepsBack;
}

void LibraryViewModel::goHome() { navigation_.clearSelection(); }

void LibraryViewModel::trashSelection()
{
    // The key belongs to the title being edited.
    if (renamingID_)
        return;
    const auto shown = selectedMeeting();
    const QStringList ids = library::LibrarySelection::selectedIDs(
        multiSelection_, shown ? std::optional<QString>(shown->id) : std::nullopt, listedIDs());
    if (!ids.isEmpty())
        requestTrash(ids);
}

// ---- rename

void LibraryViewModel::beginRename(const QString& id)
{
    setMultiSelection({});
    select(id);
    setRenamingID(id);
}

void LibraryViewModel::renameSelection()
{
    if (const auto shown = selectedMeeting())
        beginRename(shown->id);
}

void LibraryViewModel::commitRename(const QString& draft, const QString& id)
{
    setRenamingID(std::nullopt);
    const QString title = draft.trimmed();
    if (title.isEmpty())
        return;
    const StoredMeetingPtr meeting = record(id);
    if (!meeting || meeting->title() == title)
        return;
    meeting->setTitle(title);
    try {
        store_.save(QStringLiteral("rename-meeting"));
    } catch (const std::exception&) {
        // Logged and recorded by the store; the new title stays on the meeting.
    }
}

void LibraryViewModel::cancelRename() { setRenamingID(std::nullopt); }

// ---- row menu and actions

QStringList LibraryViewModel::actionTargets(const QString& id) const
{
    if (multiSelection_.size() > 1 && multiSelection_.contains(id)) {
        const auto shown = selectedMeeting();
        return library::LibrarySelection::selectedIDs(
            multiSelection_, shown ? std::optional<QString>(shown->id) : std::nullopt, listedIDs());
    }
    return {id};
}

void LibraryViewModel::requestTrash(const QStringList& ids)
{
    const QSet<QString> wanted(ids.cbegin(), ids.cend());
    QStringList displayed;
    for (const ListedMeeting& meeting : listedMeetings())
        if (wanted.contains(meeting.id))
            displayed.append(meeting.id);
    dialogs_->present(
        DeletionPrompt::make(DeletionPrompt::Kind::trash, environment_.deletionCandidates(records(displayed))));
}

void LibraryViewModel::confirmDeletion(const DeletionPrompt& prompt)
{
    if (prompt.kind != DeletionPrompt::Kind::trash)
        return;
    const QSet<QString> wanted(prompt.meetingIDs.cbegin(), prompt.meetingIDs.cend());
    QStringList ids;
    for (const ListedMeeting& meeting : settledMeetings())
        if (wanted.contains(meeting.id))
            ids.append(meeting.id);
    const QList<StoredMeetingPtr> meetings = records(ids);
    const std::optional<TrashNotice> notice = TrashNotice::of(environment_.moveToTrash(meetings));
    if (notice) {
        // After the confirmation has closed.
        dialogs_->postNotice(*notice);
        return;
    }
    if (renamingID_ && wanted.contains(*renamingID_))
        setRenamingID(std::nullopt);
    setMultiSelection(multiSelection_ - wanted);
    if (const std::optional<QString>& shown = navigation_.selectedMeetingID(); shown && ids.contains(*shown))
        navigation_.clearSelection();
}

void LibraryViewModel::sendToCrm(const QString& id)
{
    if (const StoredMeetingPtr meeting = record(id)) {
        environment_.cancelAutoDelivery(meeting);
        environment_.deliver(meeting);
    }
}

void LibraryViewModel::transcribeLocally(const QString& id)
{
    if (const StoredMeetingPtr meeting = record(id))
        environment_.transcribeLocally(meeting);
}

// ---- palette

void LibraryViewModel::openMeetingFromPalette(const QString& id)
{
    setMultiSelection({});
    select(id);
}

// ---- sign-in and the window's life

void LibraryViewModel::onSignInChanged()
{
    // The summary counted for the account before.
    if (provisional_)
        reload();
    const LibraryScope next{environment_.signInState(), environment_.currentOwnerSubject()};
    const bool subjectChanged = next.subject != scope_.subject;
    scope_ = next;
    if (!loaded_) {
        // Nothing read yet: whoever asks next reads the meetings for the new account.
        emit listingChanged();
        refreshViews();
        return;
    }
    recompute(!subjectChanged);
    if (subjectChanged)
        reapplySearch();
    trash_->setMeetings(all_, scope_);
    otherAccounts_->refresh();
    // Whether the sign-in is known reads differently though nothing else may.
    refreshViews();
    if (subjectChanged && shown_)
        resumeDeliveries();
}

void LibraryViewModel::windowShown()
{
    // The first frame is drawn: the whole listing from now on.
    if (provisional_)
        reload();
    shown_ = true;
    if (std::exchange(listingToKeep_, false))
        searchIndex_.keepListing(settled_);
    resumeDeliveries();
}

void LibraryViewModel::resumeDeliveries()
{
    if (!scope_.subject)
        return;
    // A delivered meeting is neither half-sent nor due: only the others are
    // read in full, not the whole library.
    QStringList ids;
    for (const ListedMeeting& meeting : settledMeetings())
        if (meeting.deliveryState != library::DeliveryState::delivered)
            ids.append(meeting.id);
    environment_.resumeInterruptedDeliveries(records(ids), environment_.claimedMeetingsAwaitingExplicitSend());
}

void LibraryViewModel::setRecordingCard(RecordingInProgressCardModel* card) { recording_->setCard(card); }

void LibraryViewModel::setRecoveryViews(RecoveryNoticesModel* notices, HeldRecordingsSheetModel* sheet)
{
    recoveryNotices_ = notices;
    heldSheet_ = sheet;
    Q_EMIT recoveryViewsChanged();
}

} // namespace talvo::desk

#include "moc_LibraryViewModel.cpp"
