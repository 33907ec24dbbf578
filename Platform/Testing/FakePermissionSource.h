#pragma once

// Permissions for tests: the statuses the test sets, requests recorded, and
// an optional change a request makes (the user answering the prompt).

#include "Platform/Permissions/PermissionCatalog.h"

#include <QMap>

namespace talvo::platform::testing {

class FakePermissionSource final : public PermissionSource {
public:
    QMap<PermissionKind, PermissionStatus> current{
        {PermissionKind::microphone, PermissionStatus::requestable},
        {PermissionKind::systemAudio, PermissionStatus::atFirstUse},
        {PermissionKind::speech, PermissionStatus::requestable},
        {PermissionKind::calendar, PermissionStatus::requestable},
    };
    // What a request of the kind leaves behind; absent: the status stays.
    QMap<PermissionKind, PermissionStatus> afterRequest;
    QMap<PermissionKind, QString> obstacles;
    QList<PermissionKind> requests;
    mutable int reads = 0;

    PermissionStatus status(PermissionKind kind) const override
    {
        ++reads;
        return current.value(kind, PermissionStatus::requestable);
    }
    QCoro::Task<> request(PermissionKind kind) override
    {
        requests.append(kind);
        if (afterRequest.contains(kind))
            current.insert(kind, afterRequest.value(kind));
        co_return;
    }
    std::optional<QString> obstacle(PermissionKind kind) const override
    {
        return obstacles.contains(kind) ? std::optional(obstacles.value(kind)) : std::nullopt;
    }
};

} // namespace talvo::platform::testing
