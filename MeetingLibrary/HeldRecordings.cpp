#include "MeetingLibrary/HeldRecordings.h"

#include "MeetingLibrary/MeetingStore.h"
#include "Support/Log.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace talvo::library {

TALVO_LOG_CATEGORY(lcHeldRecordings, "HeldRecordings")

namespace {

QList<StoredMeetingPtr> heldListMeetings(MeetingStore& store)
{
    try {
        return store.mainContext().fetchAll();
    } catch (const StoreError&) {
        return {};
    }
}

std::optional<Date> creationDateOf(const QString& path)
{
    const QFileInfo info(path);
    QDateTime born = info.birthTime();
    if (!born.isValid())
        born = info.metadataChangeTime();
    return born.isValid() ? std::optional<Date>(Date::fromQDateTime(born)) : std::nullopt;
}

} // namespace

QString HeldRecordings::fileURL(const QString& recordingsFolder)
{
    return recordingsFolder + QLatin1Char('/') + QLatin1String(fileName);
}

namespace {

// The identifiers of the list, or nothing when it is not a list of texts.
std::optional<QSet<QString>> parseHeldIDs(const QByteArray& bytes)
{
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    if (!document.isArray())
        return std::nullopt;
    QSet<QString> ids;
    for (const QJsonValue& value : document.array()) {
        if (!value.isString())
            return std::nullopt;
        ids.insert(value.toString());
    }
    return ids;
}

} // namespace

QSet<QString> HeldRecordings::heldIDs(const QString& recordingsFolder, const StoreFileSystem& files)
{
    const std::optional<QByteArray> bytes = files.readFile(fileURL(recordingsFolder));
    if (!bytes || bytes->isEmpty())
        return {};
    return parseHeldIDs(*bytes).value_or(QSet<QString>());
}

std::optional<QString> HeldRecordings::setAsideIfMalformed(const QString& recordingsFolder, StoreFileSystem& files,
                                                           Date now)
{
    const QString path = fileURL(recordingsFolder);
    const std::optional<QByteArray> bytes = files.readFile(path);
    if (!bytes || bytes->isEmpty() || parseHeldIDs(*bytes))
        return std::nullopt;
    const QString base =
        recordingsFolder + QStringLiteral("/.recovery-held.corrupt-") + MeetingStore::setAsideStamp(now);
    QString target = base + QStringLiteral(".json");
    for (int n = 2; files.exists(target); ++n)
        target = base + QStringLiteral("-%1.json").arg(n);
    try {
        files.move(path, target);
    } catch (const StoreError& error) {
        qCCritical(lcHeldRecordings).noquote()
            << QStringLiteral("Elenco delle registrazioni trattenute illeggibile e non spostato: %1 %2")
                   .arg(error.domain())
                   .arg(error.code());
        return std::nullopt;
    }
    qCWarning(lcHeldRecordings).noquote()
        << QStringLiteral("Elenco delle registrazioni trattenute illeggibile, messo da parte come %1: le sue "
                          "registrazioni tornano al recupero")
               .arg(QFileInfo(target).fileName());
    return target;
}

void HeldRecordings::saveHeldIDs(const QSet<QString>& ids, const QString& recordingsFolder, StoreFileSystem& files)
{
    const QString path = fileURL(recordingsFolder);
    if (ids.isEmpty()) {
        if (files.exists(path))
            files.remove(path);
        return;
    }
    files.createDirectory(recordingsFolder);
    QStringList sorted(ids.begin(), ids.end());
    sorted.sort();
    files.writeAtomically(path, QJsonDocument(QJsonArray::fromStringList(sorted)).toJson(QJsonDocument::Compact));
}

QStringList HeldRecordings::hold(const QStringList& ids, const QString& recordingsFolder, StoreFileSystem& files)
{
    QSet<QString> held = heldIDs(recordingsFolder, files);
    QStringList added;
    for (const QString& id : ids)
        if (!held.contains(id))
            added.append(id);
    if (added.isEmpty())
        return {};
    for (const QString& id : added)
        held.insert(id);
    try {
        saveHeldIDs(held, recordingsFolder, files);
    } catch (const StoreError& error) {
        qCCritical(lcHeldRecordings).noquote()
            << QStringLiteral("Elenco dei recuperi non salvato: %1 %2").arg(error.domain()).arg(error.code());
    }
    return added;
}

QList<HeldRecordings::Item> HeldRecordings::items(const QString& recordingsFolder, MeetingStore& store,
                                                  const StoreFileSystem& files)
{
    const QSet<QString> held = heldIDs(recordingsFolder, files);
    if (held.isEmpty())
        return {};
    QSet<QString> stored;
    for (const StoredMeetingPtr& meeting : heldListMeetings(store))
        stored.insert(MeetingRecovery::canonicalID(meeting->id()).value_or(meeting->id()));
    const auto sessions = MeetingRecovery::filesByMeeting(recordingsFolder, files);

    QList<Item> result;
    for (const QString& id : held) {
        const QString key = MeetingRecovery::canonicalID(id).value_or(id);
        if (stored.contains(key) || !sessions.contains(key))
            continue;
        const MeetingRecovery::SessionFiles& session = *sessions.find(key);
        const QStringList tracks = session.microphone + session.system;
        Item item{id, std::nullopt, 0, session.hasArchivedSidecar};
        if (tracks.isEmpty()) {
            if (!session.journal && !session.rescue && !session.reducedRescue)
                continue;
        } else {
            for (const QString& track : tracks) {
                if (!files.exists(track))
                    continue;
                if (const auto born = creationDateOf(track); born && (!item.recordedAt || *born < *item.recordedAt))
                    item.recordedAt = born;
                item.audioBytes += files.fileSize(track).value_or(0);
            }
        }
        result.append(item);
    }
    std::sort(result.begin(), result.end(), [](const Item& a, const Item& b) {
        const double left = a.recordedAt ? a.recordedAt->secondsSince1970 : -1e300;
        const double right = b.recordedAt ? b.recordedAt->secondsSince1970 : -1e300;
        return left > right;
    });
    return result;
}

MeetingRecovery::Report HeldRecordings::recover(const RecoverInput& input, MeetingStore& store,
                                                const RecoverySources& sources, StoreFileSystem& files)
{
    if (input.ids.isEmpty() || !files.exists(input.recordingsDirectory))
        return MeetingRecovery::Report::empty();
    MeetingRecovery::PlanInput planInput;
    planInput.recordingsDirectory = input.recordingsDirectory;
    for (const StoredMeetingPtr& meeting : heldListMeetings(store))
        planInput.records.append(MeetingRecovery::RecordSnapshot::of(*meeting));
    planInput.liveSessionIDs = input.liveSessionIDs;
    planInput.orphanPolicy = MeetingRecovery::OrphanPolicy::recover;
    planInput.onlyIDs = input.ids;
    planInput.now = input.now;
    const MeetingRecovery::Plan plan = MeetingRecovery::plan(planInput, sources, files);

    MeetingRecovery::Report report = plan.isEmpty()
        ? MeetingRecovery::Report::empty()
        : MeetingRecovery::apply(
            plan, store,
            {input.recordingsDirectory, input.defaultTitle, input.ownerSubject, input.onDeviceTranscription}, sources,
            files);
    if (store.isPersistent()) {
        report.heldOrphanIDs = plan.heldOrphanIDs;
        report.archivedOrphanIDs = plan.archivedOrphanIDs;
    }
    if (report.saveFailed || report.recoveredIDs.isEmpty())
        return report;

    QSet<QString> held = heldIDs(input.recordingsDirectory, files);
    for (const QString& recovered : report.recoveredIDs) {
        const QString key = MeetingRecovery::canonicalID(recovered).value_or(recovered);
        held.removeIf([&](const QString& id) { return MeetingRecovery::canonicalID(id).value_or(id) == key; });
    }
    try {
        saveHeldIDs(held, input.recordingsDirectory, files);
    } catch (const StoreError& error) {
        qCCritical(lcHeldRecordings).noquote()
            << QStringLiteral("Elenco dei recuperi non aggiornato: %1 %2").arg(error.domain()).arg(error.code());
    }
    return report;
}

} // namespace talvo::library
