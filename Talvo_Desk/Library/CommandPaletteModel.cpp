/*
 * Builds the flat list of actions and meetings that a palette shows and runs the entry picked from
 * it. A library's navigation, commands, meetings and callbacks are taken into one Presenter when
 * the library is set or the palette reopens, and both filtered lists are computed from that copy
 * and the query each time they are asked for. Rows, highlight and activation share one numbering:
 * actions count from 0 and meetings go on where the actions end. A change to either list must
 * therefore reach the row builders, moveHighlight and activate alike, which holds as long as they
 * all go through filteredCommands and filteredMeetings.
 */
#include "Talvo_Desk/Library/CommandPaletteModel.h"

#include "Models/Common/TextFolding.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/LibrarySheetsModel.h"

#include <QKeySequence>
#include <QLocale>
#include <QVariantMap>

#include <algorithm>

namespace talvo::desk {

namespace {

QString paletteKeysLabel(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

} // namespace

CommandPaletteModel::CommandPaletteModel(QObject* parent) : QObject(parent) {}

void CommandPaletteModel::present(Presenter presenter)
{
    // The new presenter has to be in place before watchNavigation, which connects to whatever
    // navigation presenter_ holds, and before the signal, whose listeners read the rows at once.
    presenter_ = std::move(presenter);
    watchNavigation();
    emit entriesChanged();
}

void CommandPaletteModel::setLibrary(LibraryViewModel* library)
{
    // Setting the same library again neither clears the query nor reads the meetings afresh;
    // reopen does that.
    if (library == library_)
        return;
    library_ = library;
    // Runs before libraryChanged, so listeners already find the new library's entries.
    reopen();
    emit libraryChanged();
}

void CommandPaletteModel::reopen()
{
    setQuery(QString());
    setHighlighted(0);
    LibraryViewModel* library = library_;
    if (!library) {
        // An empty presenter still leaves the account and settings entries listed, but their
        // actions find no navigation and no callback and do nothing.
        present({});
        return;
    }
    // The callbacks are stored in presenter_ and copied further by activate, so they can outlive
    // the library. The QPointer turns them into no-ops then; a captured raw pointer would dangle.
    QPointer<LibraryViewModel> window(library);
    present({library->navigation(), library->paletteCommands(), library->settledMeetings(),
             [window](const library::ListedMeeting& meeting) {
                 if (window)
                     window->openMeetingFromPalette(meeting.id);
             },
             [window] {
                 if (window)
                     window->sheets()->setPaletteShown(false);
             },
             [window] {
                 if (window)
                     window->openSettings();
             }});
}

void CommandPaletteModel::watchNavigation()
{
    // Drops the connection to the previous navigation; without this each reopen would add another
    // and entriesChanged would fire several times per selection change. On the first call the
    // handle is empty and nothing happens.
    disconnect(navigationWatch_);
    // "Home" comes and goes with the open meeting.
    if (presenter_.navigation)
        navigationWatch_ = connect(presenter_.navigation, &LibraryNavigation::selectedMeetingIDChanged, this,
                                   &CommandPaletteModel::entriesChanged);
}

void CommandPaletteModel::setQuery(const QString& query)
{
    // Compares the raw text, not the needle: going from "plan" to "plan " still signals, although
    // the matches stay the same.
    if (query == query_)
        return;
    query_ = query;
    emit queryChanged();
    emit entriesChanged();
    // Typing starts again from the first entry.
    if (highlighted_ != 0) {
        highlighted_ = 0;
        emit highlightedChanged();
    }
}

void CommandPaletteModel::setHighlighted(int index)
{
    // Takes any index without checking it against the lists. moveHighlight brings an index back
    // into range, and activate treats one with no entry as a plain close.
    if (index == highlighted_)
        return;
    highlighted_ = index;
    emit highlightedChanged();
}

QList<PaletteCommand> CommandPaletteModel::navigationCommands() const
{
    QList<PaletteCommand> entries;
    LibraryNavigation* navigation = presenter_.navigation;
    // The entry exists only while a meeting is selected, so its position shifts the others:
    // account is at 0 without it and at 1 with it.
    if (navigation && navigation->selectedMeetingID()) {
        entries.append({QStringLiteral("nav.home"), text("mac.nav.home"), QStringLiteral("house"),
                        paletteKeysLabel(QKeySequence(Qt::ALT | Qt::Key_Left)), false,
                        [navigation] { navigation->clearSelection(); }});
    }
    // Listed even without a navigation, which is why the pointer is tested inside the action. The
    // missing shortcut becomes an empty string in commandRows.
    entries.append({QStringLiteral("nav.account"), text("mac.nav.account"), QStringLiteral("person.crop.circle"),
                    std::nullopt, false, [navigation] {
                        if (navigation)
                            navigation->setAccountPresented(true);
                    }});
    // The action holds its own copy of the callback, so it still works if presenter_ is replaced
    // before it runs.
    const auto openSettings = presenter_.openSettings;
    entries.append({QStringLiteral("nav.settings"), text("mac.nav.settings"), QStringLiteral("gearshape"),
                    paletteKeysLabel(QKeySequence(Qt::CTRL | Qt::Key_Comma)), false, [openSettings] {
                        if (openSettings)
                            openSettings();
                    }});
    return entries;
}

QList<PaletteCommand> CommandPaletteModel::allCommands() const
{
    QList<PaletteCommand> commands = navigationCommands();
    for (const PaletteCommand& command : presenter_.commands) {
        // The palette's own entries stand for these.
        if (command.id == QLatin1String("home") || command.id == QLatin1String("account")
            || command.id == QLatin1String("settings"))
            continue;
        commands.append(command);
    }
    return commands;
}

// Titles are folded by the same function before the comparison, so both sides must change
// together. A query of blanks only gives an empty needle and counts as no query.
QString CommandPaletteModel::needle() const { return models::foldedCaseAndAccents(query_.trimmed()); }

QList<PaletteCommand> CommandPaletteModel::filteredCommands() const
{
    const QString folded = needle();
    QList<PaletteCommand> commands = allCommands();
    if (folded.isEmpty())
        return commands;
    // A match may sit anywhere in the title, and the order of allCommands is kept; nothing is
    // ranked.
    QList<PaletteCommand> found;
    for (const PaletteCommand& command : std::as_const(commands))
        if (models::foldedCaseAndAccents(command.title).contains(folded))
            found.append(command);
    return found;
}

QList<library::ListedMeeting> CommandPaletteModel::filteredMeetings() const
{
    const QString folded = needle();
    // Without a query the first four meetings in the library's order are offered, or all of them
    // when there are fewer.
    if (folded.isEmpty())
        return presenter_.meetings.mid(0, meetingsWithoutQuery);
    QList<library::ListedMeeting> found;
    for (const library::ListedMeeting& meeting : presenter_.meetings) {
        if (!models::foldedCaseAndAccents(meeting.title).contains(folded))
            continue;
        found.append(meeting);
        // Stops at the eighth match, so later matches are reached only by a narrower query.
        if (found.size() == meetingsWithQuery)
            break;
    }
    return found;
}

QVariantList CommandPaletteModel::commandRows() const
{
    QVariantList rows;
    // The index equals the position in filteredCommands, which is what activate looks up.
    int index = 0;
    for (const PaletteCommand& command : filteredCommands()) {
        rows.append(QVariantMap{{QStringLiteral("id"), command.id},
                                {QStringLiteral("title"), command.title},
                                {QStringLiteral("icon"), command.icon},
                                {QStringLiteral("shortcut"), command.shortcut.value_or(QString())},
                                {QStringLiteral("isDestructive"), command.isDestructive},
                                {QStringLiteral("index"), index++}});
    }
    return rows;
}

QVariantList CommandPaletteModel::meetingRows() const
{
    QVariantList rows;
    // Meetings are numbered after the actions: with 5 actions shown the first meeting gets index
    // 5, which activate turns back into 0.
    int index = int(filteredCommands().size());
    // One format for every row: making one costs more than using it.
    const DateSkeletonFormat dates(QStringLiteral("yMMMdjmm"), QLocale());
    for (const library::ListedMeeting& meeting : filteredMeetings()) {
        const QString subtitle = dates.format(meeting.startedAt.toQDateTime().toLocalTime());
        rows.append(QVariantMap{{QStringLiteral("id"), meeting.id},
                                {QStringLiteral("title"), meeting.title},
                                {QStringLiteral("subtitle"), subtitle},
                                {QStringLiteral("index"), index++}});
    }
    return rows;
}

// Without a query this is never true, since the account and settings entries are always there; it
// takes a needle that matches no title.
bool CommandPaletteModel::isEmpty() const { return filteredCommands().isEmpty() && filteredMeetings().isEmpty(); }

void CommandPaletteModel::activate(int index)
{
    // The lists are worked out anew from the current query, so the index must come from rows read
    // after the last entriesChanged.
    const QList<PaletteCommand> commands = filteredCommands();
    const QList<library::ListedMeeting> meetings = filteredMeetings();
    // The presenter's callbacks may end this palette: everything is copied first.
    const auto dismissPalette = presenter_.dismiss;
    const auto openMeeting = presenter_.openMeeting;
    // Guarded because closing the palette may also destroy the navigation before it is used below.
    const QPointer<LibraryNavigation> navigation(presenter_.navigation);
    if (index >= 0 && index < commands.size()) {
        const std::function<void()> action = commands.at(index).action;
        if (dismissPalette)
            dismissPalette();
        if (action)
            action();
        return;
    }
    // With 5 actions and 3 meetings, index 6 gives meeting 1, and index 8 gives 3, past the end,
    // so the palette only closes. A negative index gives a negative result that would pass the
    // upper bound, hence the separate test for index >= 0.
    const qsizetype meetingIndex = qsizetype(index) - commands.size();
    if (index >= 0 && meetingIndex < meetings.size()) {
        const library::ListedMeeting meeting = meetings.at(meetingIndex);
        if (dismissPalette)
            dismissPalette();
        // The selection is set first, so openMeeting runs with the navigation already on this
        // meeting.
        if (navigation)
            navigation->setSelectedMeetingID(meeting.id);
        if (openMeeting)
            openMeeting(meeting);
        return;
    }
    if (dismissPalette)
        dismissPalette();
}

void CommandPaletteModel::moveHighlight(int step)
{
    const int total = int(filteredCommands().size() + filteredMeetings().size());
    if (total < 1)
        return;
    // With 7 entries, a step of 1 from 6 stays at 6 and a step of -1 from 0 stays at 0. A
    // highlight left beyond a shortened list lands on its last entry.
    setHighlighted(std::min(total - 1, std::max(0, highlighted_ + step)));
}

void CommandPaletteModel::dismiss()
{
    // Resets nothing here; query and highlight stay as they are until reopen.
    if (presenter_.dismiss)
        presenter_.dismiss();
}

} // namespace talvo::desk

#include "moc_CommandPaletteModel.cpp"
