/*
 * Feeds three recovery views from a RecoveryEnvironment: the notices, the held recordings sheet
 * and a recovered meeting's callout. The getters of the first two ask the environment each time,
 * their commands call back into it, and its change signals, relayed as changed() and
 * rowsChanged(), make QML read again. The sheet keeps only the last failure as state of its own.
 * The callout formats one meeting and runs the reveal in the file manager as a coroutine that does
 * not need the model to stay alive.
 */
#include "Talvo_Desk/MeetingDetail/RecoveryViewModels.h"

#include "MeetingLibrary/RecordingArchive.h"
#include "MeetingLibrary/RecoveryNote.h"
#include "Support/LocaleFormats.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MeetingDetail/RecoveryEnvironment.h"

#include <QDateTime>
#include <QPointer>
#include <QVariantMap>

namespace talvo::desk {

// ---- notices

RecoveryNoticesModel::RecoveryNoticesModel(RecoveryEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
    // The three signals have the same signature, so one loop relays them; heldRecordingsChanged is
    // left out because no property here reads the held list.
    for (auto change : {&RecoveryEnvironment::recoveredMeetingsChanged, &RecoveryEnvironment::heldNoticeChanged,
                        &RecoveryEnvironment::heldRecordingsShownChanged})
        connect(&environment_, change, this, &RecoveryNoticesModel::changed);
}

bool RecoveryNoticesModel::showsRecovered() const { return environment_.recoveredMeetingCount() > 0; }

QString RecoveryNoticesModel::recoveredTitle() const
{
    return text("mac.recovery.notice.title %lld", environment_.recoveredMeetingCount());
}

bool RecoveryNoticesModel::showsHeld() const { return environment_.heldNoticeCount() >= 1; }

QString RecoveryNoticesModel::heldTitle() const
{
    return text("mac.recovery.held.notice %lld", environment_.heldNoticeCount());
}

bool RecoveryNoticesModel::showsHeldSheet() const { return environment_.heldRecordingsShown(); }

void RecoveryNoticesModel::dismissRecovered() { environment_.clearRecoveredMeetings(); }

void RecoveryNoticesModel::openHeldRecordings()
{
    dismissHeld();
    environment_.setHeldRecordingsShown(true);
}

void RecoveryNoticesModel::dismissHeld()
{
    // openHeldRecordings() comes through here too, possibly with no notice pending, and then the
    // environment is not asked to clear anything.
    if (environment_.heldNoticeCount() != 0)
        environment_.clearHeldNotice();
}

// ---- held recordings sheet

HeldRecordingsSheetModel::HeldRecordingsSheetModel(RecoveryEnvironment& environment, QObject* parent)
    : QObject(parent), environment_(environment)
{
    connect(&environment_, &RecoveryEnvironment::heldRecordingsChanged, this, &HeldRecordingsSheetModel::rowsChanged);
}

QString HeldRecordingsSheetModel::recordedAtText(Date date, const QLocale& locale)
{
    // In the language's own order, as the library's other dates.
    return formatDateSkeleton(date.toQDateTime().toLocalTime(), QStringLiteral("EEEdMMMyjmm"), locale);
}

QVariantList HeldRecordingsSheetModel::rows() const
{
    QVariantList rows;
    for (const auto& item : environment_.heldRecordings()) {
        rows.append(QVariantMap{
            {QStringLiteral("id"), item.id},
            {QStringLiteral("dateText"),
             item.recordedAt ? recordedAtText(*item.recordedAt) : text("mac.recovery.held.unknownDate")},
            {QStringLiteral("sizeText"), library::RecordingArchive::byteCountText(item.audioBytes)},
            {QStringLiteral("wasArchived"), item.wasArchived},
        });
    }
    return rows;
}

bool HeldRecordingsSheetModel::isEmpty() const { return environment_.heldRecordings().isEmpty(); }

// With one recording, importing all would equal recover(id), so it is offered from two on.
bool HeldRecordingsSheetModel::showsImportAll() const { return environment_.heldRecordings().size() >= 2; }

QString HeldRecordingsSheetModel::importAllText() const
{
    return text("mac.recovery.held.importAll %lld", environment_.heldRecordings().size());
}

void HeldRecordingsSheetModel::appeared()
{
    setFailure({});
    environment_.refreshHeldRecordings();
}

void HeldRecordingsSheetModel::recoverAll()
{
    // The ids are gathered before the import because the import scans the folder again, which may
    // change the list.
    QSet<QString> ids;
    for (const auto& item : environment_.heldRecordings())
        ids.insert(item.id);
    recoverIDs(ids);
}

void HeldRecordingsSheetModel::recover(const QString& id) { recoverIDs({id}); }

void HeldRecordingsSheetModel::recoverIDs(const QSet<QString>& ids)
{
    // Success gives no value and so an empty string, which clears an earlier failure; the same
    // error twice in a row emits no second signal.
    setFailure(environment_.recoverHeldRecordings(ids).value_or(QString()));
}

void HeldRecordingsSheetModel::dismiss() { environment_.setHeldRecordingsShown(false); }

void HeldRecordingsSheetModel::setFailure(const QString& failure)
{
    if (failure_ == failure)
        return;
    failure_ = failure;
    Q_EMIT failureChanged();
}

// ---- recovered meeting callout

RecoveredMeetingCalloutModel::RecoveredMeetingCalloutModel(RecoveryEnvironment& environment,
                                                           library::StoredMeetingPtr meeting, QObject* parent)
    : QObject(parent), environment_(environment), meeting_(std::move(meeting))
{
    // A new WorkCompletion is unfinished; without this, waiting on revealDone() before the first
    // reveal would not end.
    revealDone_.markFinished();
}

QString RecoveredMeetingCalloutModel::recoveredParts(const library::StoredMeeting& meeting, const QLocale& locale)
{
    QStringList parts;
    if (!meeting.audioFilePaths().isEmpty())
        parts.append(text("mac.recovery.part.audio"));
    if (const auto notes = meeting.notes(); !notes.isEmpty())
        parts.append(text("mac.recovery.part.notes %lld", notes.size()));
    const bool hasSegments = !meeting.segments().isEmpty();
    if (hasSegments)
        parts.append(text("mac.recovery.part.transcript"));
    // Used only when none of the three parts above exists. Two notes without audio or transcript
    // give just the notes part, with its count of 2.
    if (!hasSegments && parts.isEmpty())
        parts.append(text("mac.recovery.part.details"));
    return locale.createSeparatedList(parts);
}

QStringList RecoveredMeetingCalloutModel::revealTargets(const library::StoredMeeting& meeting)
{
    return meeting.audioFilePaths();
}

QString RecoveredMeetingCalloutModel::recoveredText() const
{
    return text("mac.recovery.detail.recovered %@", recoveredParts(*meeting_));
}

QString RecoveredMeetingCalloutModel::lastSaveText() const
{
    const auto checkpoint = meeting_->lastCheckpointAt();
    if (!checkpoint)
        return {};
    // The abbreviated date and the time, as the detail's other dates of the kind.
    return text("mac.recovery.detail.lastSave %@",
                formatDateSkeleton(checkpoint->toQDateTime().toLocalTime(), QStringLiteral("yMMMdjmm"), QLocale()));
}

bool RecoveredMeetingCalloutModel::showsDamaged() const
{
    const auto note = meeting_->recoveryNote();
    // A meeting without a recovery note shows no damage.
    return note && note->damagedAudio;
}

void RecoveredMeetingCalloutModel::revealAudioFiles()
{
    const QStringList files = revealTargets(*meeting_);
    const QString folder = environment_.recordingsDirectory();
    // Each reveal gets its own completion, so an earlier one still running finishes its own copy
    // and not this one. The copy passed below has to share its state with revealDone_ for the end
    // to be seen.
    revealDone_ = WorkCompletion();
    // Everything comes in as parameters, which are copied into the coroutine's frame. Captures
    // would live in the temporary lambda and be gone after the first suspension.
    [](QPointer<RecoveryEnvironment> environment, QStringList paths, QString fallback,
       WorkCompletion done) -> QCoro::Task<> {
        if (environment) {
            // No file left: the folder itself, selected in its parent.
            const QStringList items = paths.isEmpty() ? QStringList(fallback) : paths;
            auto showing = environment->showInFileManager(items, fallback);
            co_await showing;
        }
        done.markFinished();
    }(QPointer<RecoveryEnvironment>(&environment_), files, folder, revealDone_);
}

} // namespace talvo::desk

#include "moc_RecoveryViewModels.cpp"
