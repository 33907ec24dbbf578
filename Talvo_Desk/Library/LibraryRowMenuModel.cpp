/*
 * Builds the menu of one meeting from its record and carries out the entry chosen from it. The
 * entry ids tie the two together: an id appended in entries needs its branch in trigger, which
 * hands the work to the library. The keyboard path emits requested with the row and meeting id, so
 * a view can open the same menu there. No menu is kept between calls; each reads the library
 * afresh.
 */
#include "Talvo_Desk/Library/LibraryRowMenuModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Library/LibraryEnvironment.h"
#include "Talvo_Desk/Library/LibraryListingModel.h"
#include "Talvo_Desk/Library/LibraryViewModel.h"

#include <QVariantMap>

namespace talvo::desk {

LibraryRowMenuModel::LibraryRowMenuModel(LibraryViewModel& library, LibraryEnvironment& environment, QObject* parent)
    : QObject(parent), library_(library), environment_(environment)
{
}

QVariantList LibraryRowMenuModel::entries(const QString& id) const
{
    const library::StoredMeetingPtr meeting = library_.record(id);
    if (!meeting)
        return {};
    const auto entry = [](const QString& entryID, const QString& title, const QString& symbol, bool enabled = true,
                          bool destructive = false) {
        return QVariantMap{{QStringLiteral("id"), entryID},
                           {QStringLiteral("text"), title},
                           {QStringLiteral("symbol"), symbol},
                           {QStringLiteral("enabled"), enabled},
                           {QStringLiteral("destructive"), destructive}};
    };
    QVariantList entries;
    QVariantMap rename = entry(QStringLiteral("rename"), text("mac.library.rename"), QStringLiteral("pencil"));
    rename.insert(QStringLiteral("shortcut"), QStringLiteral("F2"));
    entries.append(rename);
    const library::DeliveryState delivery = meeting->deliveryState();
    if (meeting->ownerSubject()
        && (delivery == library::DeliveryState::pending || delivery == library::DeliveryState::failed))
        entries.append(entry(QStringLiteral("send"), text("mac.common.sendToCrm"), QStringLiteral("arrow.up.circle")));
    const library::CaptureState capture = meeting->captureState();
    const bool captureDone = capture == library::CaptureState::completed || capture == library::CaptureState::recovered;
    const bool hasAudio = meeting->microphoneAudioPath() || meeting->systemAudioPath();
    const bool needsTranscript = meeting->segments().isEmpty() || meeting->liveTranscriptPartial() == true;
    // Offered for a completed or recovered capture with at least one audio path and a transcript
    // that is empty or partial. A completed meeting with only microphone audio and no segments
    // qualifies, and stops doing so once it has segments that are not partial. The entry stays but
    // is disabled while this same meeting is being transcribed.
    if (environment_.canTranscribeLocally() && captureDone && hasAudio && needsTranscript)
        entries.append(entry(QStringLiteral("transcribe"), text("mac.finished.transcribeOnMac"),
                             QStringLiteral("waveform"), environment_.locallyTranscribingMeetingID() != id));
    entries.append(QVariantMap{{QStringLiteral("divider"), true}});
    const QStringList targets = library_.actionTargets(id);
    // Zero targets and one target both take the single title, matching trigger, which then uses
    // the row's own id.
    entries.append(entry(QStringLiteral("trash"),
                         targets.size() < 2 ? text("mac.trash.moveToTrash")
                                            : text("mac.trash.moveToTrashMany %lld", targets.size()),
                         QStringLiteral("trash"), true, true));
    return entries;
}

void LibraryRowMenuModel::trigger(const QString& id, const QString& entryID)
{
    if (entryID == QLatin1String("rename")) {
        library_.beginRename(id);
    } else if (entryID == QLatin1String("send")) {
        library_.sendToCrm(id);
    } else if (entryID == QLatin1String("transcribe")) {
        library_.transcribeLocally(id);
    } else if (entryID == QLatin1String("trash")) {
        // Worked out anew rather than taken from the menu, so a selection changed while the menu
        // was open decides what goes.
        const QStringList targets = library_.actionTargets(id);
        library_.requestTrash(targets.size() < 2 ? QStringList{id} : targets);
    }
}

void LibraryRowMenuModel::requestForSelection()
{
    const auto shown = library_.selectedMeeting();
    if (!shown)
        return;
    // The selected meeting may be absent from the listed ids; indexOf then gives -1 and no menu is
    // asked for.
    const qsizetype row = library_.listedIDs().indexOf(shown->id);
    if (row < 0)
        return;
    library_.listing()->reveal(int(row));
    emit requested(int(row), shown->id);
}

} // namespace talvo::desk

#include "moc_LibraryRowMenuModel.cpp"
