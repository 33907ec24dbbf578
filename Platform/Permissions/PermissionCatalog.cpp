/*
 * Keeps the fixed facts about permissions in one table and answers lookups by scanning it, from
 * kind to row or from raw string back to kind. The table's order is also the order of the full
 * list. The catalogue's methods ask the source for what depends on the machine and fall back on
 * the table's text.
 */
#include "Platform/Permissions/PermissionCatalog.h"

#include <QtGlobal>

namespace talvo::platform {

namespace {

struct PermissionRow {
    PermissionKind kind;
    const char* rawValue;
    const char* titleKey;
    const char* detailKey;
};

// QT_TRID_NOOP only marks an id for extraction; the text is looked up when a title or detail is
// asked for.
constexpr PermissionRow permissionRows[] = {
    {PermissionKind::microphone, "microphone", QT_TRID_NOOP("mac.permission.microphone"),
     QT_TRID_NOOP("mac.permission.microphoneDetail")},
    {PermissionKind::systemAudio, "systemAudio", QT_TRID_NOOP("mac.permission.systemAudio"),
     QT_TRID_NOOP("mac.permission.systemAudioDetail")},
    {PermissionKind::speech, "speech", QT_TRID_NOOP("mac.permission.speech"),
     QT_TRID_NOOP("mac.permission.speechDetail")},
    {PermissionKind::calendar, "calendar", QT_TRID_NOOP("mac.permission.calendar"),
     QT_TRID_NOOP("mac.permission.calendarDetail")},
};

const PermissionRow& permissionRow(PermissionKind kind)
{
    for (const PermissionRow& row : permissionRows)
        if (row.kind == kind)
            return row;
    // Reaching this is undefined behaviour, so a new kind needs a row in the table as well.
    Q_UNREACHABLE();
}

} // namespace

const QList<PermissionKind>& allPermissionKinds()
{
    static const QList<PermissionKind> kinds = [] {
        QList<PermissionKind> list;
        for (const PermissionRow& row : permissionRows)
            list.append(row.kind);
        return list;
    }();
    return kinds;
}

QString permissionRawValue(PermissionKind kind) { return QString::fromLatin1(permissionRow(kind).rawValue); }

std::optional<PermissionKind> permissionKind(const QString& rawValue)
{
    // The match is exact and case-sensitive: "speech" is found, "Speech" gives nothing.
    for (const PermissionRow& row : permissionRows)
        if (rawValue == QLatin1String(row.rawValue))
            return row.kind;
    return std::nullopt;
}

QString permissionTitle(PermissionKind kind) { return qtTrId(permissionRow(kind).titleKey); }

QString permissionDetail(PermissionKind kind) { return qtTrId(permissionRow(kind).detailKey); }

PermissionCatalog::Statuses PermissionCatalog::statuses(const QList<PermissionKind>& kinds) const
{
    Statuses read;
    // A repeated kind is asked once: speech, calendar, speech makes two reads.
    for (const PermissionKind kind : kinds)
        if (!read.contains(kind))
            read.insert(kind, source_.status(kind));
    return read;
}

QString PermissionCatalog::detail(PermissionKind kind) const
{
    return source_.obstacle(kind).value_or(permissionDetail(kind));
}

} // namespace talvo::platform
