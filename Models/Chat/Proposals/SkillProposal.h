#pragma once

// A skill of the assistant that it proposes in the chat to create or to
// update, the two request bodies that carry an acceptance, and the service's
// two answers.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct SkillProposal {
    enum class Problem { invalidName, missingDescription, missingBody };

    bool isUpdate = false;
    QString name;
    std::optional<QString> description;
    QStringList scope;                   // never empty; each one of allowedScopes()
    std::optional<QStringList> triggers; // absent rather than empty
    QString body;
    std::optional<QString> reason;

    // "chat", "voice", "mcp", "proactive", "copilot", in this order.
    static const QStringList& allowedScopes();
    // An update only for the tool "propose_update_skill"; never fails.
    static SkillProposal fromToolInput(const QString& toolName, const std::optional<CodableJSON::Object>& input);
    // 1 to 64 characters: groups of lower-case ASCII letters and digits joined by single hyphens.
    static bool isValidName(const QString& name);
    // The first reason the proposal cannot be accepted.
    std::optional<Problem> problem() const;

    friend bool operator==(const SkillProposal&, const SkillProposal&) = default;
};

struct CreateSkillBody {
    QString name;
    QString description;
    QStringList scope;
    std::optional<QStringList> triggers;
    QString body;
    QString source = QStringLiteral("chat");

    CreateSkillBody() = default;
    CreateSkillBody(QString name, QString description, QStringList scope, std::optional<QStringList> triggers,
                    QString body);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.description, "description");
        v(r.scope, "scope");
        v(r.triggers, "triggers", Field::writeNull);
        v(r.body, "body");
        v(r.source, "__source");
    }
    friend bool operator==(const CreateSkillBody&, const CreateSkillBody&) = default;
};

struct UpdateSkillBody {
    QString body;
    std::optional<QString> reason;
    QString source = QStringLiteral("chat");

    UpdateSkillBody() = default;
    UpdateSkillBody(QString body, std::optional<QString> reason);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.body, "body");
        v(r.reason, "reason", Field::writeNull);
        v(r.source, "__source");
    }
    friend bool operator==(const UpdateSkillBody&, const UpdateSkillBody&) = default;
};

// A missing or malformed name or body reads as empty.
struct SkillDetail {
    QString name;
    QString body;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::optional | Field::lenient);
        v(r.body, "body", Field::optional | Field::lenient);
    }
    friend bool operator==(const SkillDetail&, const SkillDetail&) = default;
};

struct SkillWriteResponse {
    std::optional<QString> name;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::lenient);
    }
    friend bool operator==(const SkillWriteResponse&, const SkillWriteResponse&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CreateSkillBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::UpdateSkillBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::SkillDetail)
TALVO_DECLARE_JSON_CODEC(talvo::models::SkillWriteResponse)
