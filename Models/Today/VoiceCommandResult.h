#pragma once

// The outcome of a spoken command the assistant carried out: a summary, the
// tools that ran and the warnings to show. Read strictly: any missing or
// mistyped field fails the whole result, nothing is defaulted.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct VoiceCommandResult {
    struct Action {
        QString toolName;
        QString label;
        std::optional<QString> icon;

        // The tool name, "-" and the hash of the label: equal for equal labels within one run only.
        QString id() const;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.toolName, "toolName");
            v(r.label, "label");
            v(r.icon, "icon");
        }
        friend bool operator==(const Action&, const Action&) = default;
    };

    QString summary;
    QList<Action> actions;
    QStringList warnings;
    std::optional<bool> failed;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.summary, "summary");
        v(r.actions, "actions");
        v(r.warnings, "warnings");
        v(r.failed, "failed");
    }
    friend bool operator==(const VoiceCommandResult&, const VoiceCommandResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandResult::Action)
TALVO_DECLARE_JSON_CODEC(talvo::models::VoiceCommandResult)
