#pragma once

// The summary of one outreach e-mail sequence as the service lists it. Strict:
// one unreadable sequence fails the list that holds it.

#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

struct EmailSequence {
    QString id;
    QString workspaceId;
    QString name;
    std::optional<QString> description;
    std::optional<QString> entity;
    bool active = false;
    qint64 enrolledCount = 0;
    std::optional<double> replyRate;
    std::optional<double> conversionRate;
    Date createdAt;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.workspaceId, "workspaceId");
        v(r.name, "name");
        v(r.description, "description");
        v(r.entity, "entity");
        v(r.active, "active");
        v(r.enrolledCount, "enrolledCount");
        v(r.replyRate, "replyRate");
        v(r.conversionRate, "conversionRate");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EmailSequence)
