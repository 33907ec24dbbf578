/*
 * Reads, writes and sums up the JSON record of how far the salvage of set-aside stores has come.
 * read() hands out a record only when it decodes and each name in it passes the check; source()
 * then finds or adds a store's entry, write() replaces the file, and report() adds the entries up.
 * Changes made through source() stay in memory until write() is called.
 */
#include "MeetingLibrary/SalvageRecord.h"

#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/MeetingStoreLog.h"
#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::library {

QString SalvageRecord::path(const QString& libraryFolder)
{
    return libraryFolder + QLatin1Char('/') + QLatin1String(fileName);
}

std::optional<SalvageRecord> SalvageRecord::read(const QString& libraryFolder, const StoreFileSystem& files)
{
    const QString file = path(libraryFolder);
    if (!files.exists(file))
        return std::nullopt;
    const std::optional<QByteArray> bytes = files.readFile(file);
    if (!bytes) {
        qCCritical(lcMeetingStore).noquote() << QStringLiteral("%1 non leggibile").arg(QLatin1String(fileName));
        return std::nullopt;
    }
    try {
        SalvageRecord record = decodeJson<SalvageRecord>(*bytes);
        // Only set-aside stores beside it: a record edited to point elsewhere reads nothing there.
        const bool named = std::all_of(record.sources.cbegin(), record.sources.cend(), [](const Source& source) {
            return MeetingStore::isSetAsideName(source.file) && !source.file.contains(QLatin1Char('/'));
        });
        if (named)
            return record;
    } catch (const DecodeError& error) {
        qCCritical(lcMeetingStore).noquote()
            << QStringLiteral("%1 illeggibile: %2").arg(QLatin1String(fileName), error.message());
        return std::nullopt;
    }
    // Reached only when the record decoded but one of its names failed the check; a single bad
    // name discards the whole record.
    qCCritical(lcMeetingStore).noquote()
        << QStringLiteral("%1 nomina un file che non è un archivio messo da parte").arg(QLatin1String(fileName));
    return std::nullopt;
}

void SalvageRecord::write(const QString& libraryFolder, StoreFileSystem& files) const
{
    files.writeAtomically(path(libraryFolder), encodeJson(*this));
}

void SalvageRecord::remove(const QString& libraryFolder, StoreFileSystem& files)
{
    const QString file = path(libraryFolder);
    try {
        if (files.exists(file))
            files.remove(file);
    } catch (const StoreError& error) {
        qCWarning(lcMeetingStore).noquote()
            << QStringLiteral("%1 non rimosso: %2").arg(QLatin1String(fileName), error.logText());
    }
}

SalvageRecord::Source& SalvageRecord::source(const QString& file)
{
    for (Source& source : sources)
        if (source.file == file)
            return source;
    // A new entry has no next row, zero counts and both flags false. The reference handed out
    // lasts only until the list changes: a later append may move the entries.
    sources.append(Source{file, std::nullopt, 0, 0, 0, false, false});
    return sources.last();
}

bool SalvageRecord::isFinished() const
{
    // A record without sources counts as finished.
    return std::all_of(sources.cbegin(), sources.cend(), [](const Source& source) { return source.finished; });
}

StoreSalvage::Report SalvageRecord::report(const QString& libraryFolder) const
{
    StoreSalvage::Report report;
    report.complete = true;
    // Counts add up, while one incomplete store makes the whole report incomplete: 5 back and 1
    // not, complete, with 3 back and 0 not, incomplete, gives 8, 1 and false.
    for (const Source& source : sources) {
        report.broughtBack += source.broughtBack;
        report.notBroughtBack += source.notBroughtBack;
        report.complete = report.complete && source.complete;
        // Each pass overwrites the path, so the report names the last store in the list; with no
        // sources it stays as the report began.
        report.setAsideStore = libraryFolder + QLatin1Char('/') + source.file;
    }
    return report;
}

} // namespace talvo::library

TALVO_DEFINE_JSON_CODEC(talvo::library::SalvageRecord::Source)
TALVO_DEFINE_JSON_CODEC(talvo::library::SalvageRecord)
