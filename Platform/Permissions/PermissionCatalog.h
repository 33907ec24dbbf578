#pragma once

// The four things the app may need to use here (the microphone, the system
// audio, speech recognition, the calendar), what each one's state is now,
// and the request that may change it. The catalogue keeps no state: the
// views that show permissions keep a map of statuses and read it again after
// every request. What each status means on this machine is the
// PermissionSource's (LinuxPermissions.h for the desktop). Main thread.

#include <QCoro/QCoroTask>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::platform {

enum class PermissionKind { microphone, systemAudio, speech, calendar };

enum class PermissionStatus {
    granted,       // usable now
    requestable,   // not yet: a request may change it
    needsSettings, // refused: only the settings can change it
    atFirstUse,    // nothing to ask ahead; the first recording uses it
};

// Every kind, in the order of the table.
const QList<PermissionKind>& allPermissionKinds();
// "microphone", "systemAudio", "speech", "calendar".
QString permissionRawValue(PermissionKind kind);
std::optional<PermissionKind> permissionKind(const QString& rawValue);
// The localized title and the fixed description of the kind.
QString permissionTitle(PermissionKind kind);
QString permissionDetail(PermissionKind kind);

// What the machine answers for each kind.
class PermissionSource {
public:
    virtual ~PermissionSource() = default;
    virtual PermissionStatus status(PermissionKind kind) const = 0;
    // Never throws; its outcome is the next status read.
    virtual QCoro::Task<> request(PermissionKind kind) = 0;
    // What stands in the way, when the source can say more than the fixed
    // description (the folder a missing speech model goes in); nothing otherwise.
    virtual std::optional<QString> obstacle(PermissionKind kind) const
    {
        Q_UNUSED(kind);
        return std::nullopt;
    }
};

class PermissionCatalog {
public:
    using Statuses = QMap<PermissionKind, PermissionStatus>;

    explicit PermissionCatalog(PermissionSource& source) : source_(source) {}

    PermissionStatus status(PermissionKind kind) const { return source_.status(kind); }
    // One entry per distinct kind, read in list order.
    Statuses statuses(const QList<PermissionKind>& kinds) const;
    // Returns once the machine answered; read the statuses again afterwards.
    QCoro::Task<> request(PermissionKind kind) { return source_.request(kind); }
    // The kind's description, or what stands in the way when the source says.
    QString detail(PermissionKind kind) const;

private:
    PermissionSource& source_;
};

} // namespace talvo::platform
