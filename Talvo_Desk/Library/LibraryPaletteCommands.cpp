// The commands the library window gives its command palette.

#include "Talvo_Desk/Library/LibraryViewModel.h"

#include "MeetingLibrary/DeletionPolicy.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/LibraryNavigation.h"
#include "Talvo_Desk/Library/LibrarySearchFieldModel.h"
#include "Talvo_Desk/Library/LibrarySheetsModel.h"

#include <QKeySequence>

namespace talvo::desk {

namespace {

QString keysLabel(const QKeySequence& keys) { return keys.toString(QKeySequence::NativeText); }

} // namespace

// The list is a snapshot: labels, symbols and the choice of commands are settled when this is
// called. The actions run later and capture this, so none may run once the view model is gone.
// Without a selected meeting the list is record, search, trash and settings, in that order.
QList<PaletteCommand> LibraryViewModel::paletteCommands()
{
    QList<PaletteCommand> commands;
    const bool recording = environment_.recordingPhase() == RecordingPhase::recording;
    commands.append({QStringLiteral("record"), text("mac.settings.shortcutRecord"),
                     recording ? QStringLiteral("stop.circle") : QStringLiteral("record.circle"),
                     environment_.recordShortcutLabel(), false, [this] { environment_.toggleRecording(); }});
    commands.append({QStringLiteral("search"), text("mac.palette.focusSearch"), QStringLiteral("magnifyingglass"),
                     LibrarySearchFieldModel::shortcutText(), false, [this] { searchField_->focus(); }});
    if (const auto selected = selectedMeeting()) {
        // The id is copied into the actions, so they act on the meeting that was selected when the
        // list was made, even if the selection moves before one runs.
        const QString id = selected->id;
        // F2, the key the window and the row menu rename with.
        commands.append({QStringLiteral("rename"), text("mac.library.rename"), QStringLiteral("pencil"),
                         keysLabel(QKeySequence(Qt::Key_F2)), false, [this, id] { beginRename(id); }});
        const bool sendable = selected->deliveryState == library::DeliveryState::pending
            || selected->deliveryState == library::DeliveryState::failed;
        // A meeting without an owner gets no send command. With one, a failed delivery can be sent
        // again and a pending one sent now; other states offer nothing.
        if (selected->ownerSubject && sendable) {
            // Unlike the row menu's, this send leaves an automatic delivery countdown alone.
            commands.append({QStringLiteral("send"), text("mac.common.sendToCrm"), QStringLiteral("arrow.up.circle"),
                             std::nullopt, false, [this, id] {
                                 // Looked up again when the command runs: a null record sends
                                 // nothing.
                                 if (const auto meeting = record(id))
                                     environment_.deliver(meeting);
                             }});
        }
        // These ids both choose the title and go to requestTrash, so the count shown is the count
        // requested: three targets give the title with 3 and pass the same three ids. With none,
        // the command is left out.
        const QStringList targets = library::LibrarySelection::selectedIDs(multiSelection_, id, listedIDs());
        if (!targets.isEmpty()) {
            commands.append({QStringLiteral("delete"),
                             targets.size() == 1 ? text("mac.trash.moveToTrash")
                                                 : text("mac.trash.moveToTrashMany %lld", targets.size()),
                             QStringLiteral("trash"), keysLabel(QKeySequence(Qt::Key_Delete)), true,
                             [this, targets] { requestTrash(targets); }});
        }
    }
    commands.append({QStringLiteral("trash"), text("mac.trash.title"), QStringLiteral("trash.circle"), std::nullopt,
                     false, [this] { sheets_->setTrashShown(true); }});
    commands.append({QStringLiteral("settings"), text("mac.palette.openSettings"), QStringLiteral("gearshape"),
                     keysLabel(QKeySequence(Qt::CTRL | Qt::Key_Comma)), false,
                     [this] { environment_.openSettings(); }});
    return commands;
}

} // namespace talvo::desk
