#pragma once

// What the client writes to build and change outreach sequences and
// templates: a new sequence's steps, the text of a template as read back,
// and one edit of a stored sequence. Steps and edits are only written, the
// template only read.

#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

// One step of a sequence being created.
struct SequenceDraftStep {
    qint64 stepNumber = 0;
    QString channel;
    std::optional<QString> templateId; // an empty id is still sent
    std::optional<QString> title;      // an empty title is left out
    qint64 delayDays = 0;
    QString condition;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stepNumber, "stepNumber");
        v(r.channel, "channel");
        v(r.templateId, "templateId");
        v(r.title, "title", Field::emptyIsAbsent | Field::omitEmpty);
        v(r.delayDays, "delayDays");
        v(r.condition, "condition");
    }
    friend bool operator==(const SequenceDraftStep&, const SequenceDraftStep&) = default;
};

// The text of one outreach e-mail template. Strict: a missing or mistyped
// field fails the whole record, since its updatedAt is the version the next
// edit must name.
struct EmailTemplateText {
    QString id;
    QString subjectTemplate;
    QString bodyTemplate;
    Date updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.subjectTemplate, "subjectTemplate");
        v(r.bodyTemplate, "bodyTemplate");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const EmailTemplateText&, const EmailTemplateText&) = default;
};

// One edit of a stored sequence, written as one object tagged by "op".
class SequencePatchOperation {
public:
    struct UpdateStep {
        QString stepId;
        QString channel;
        qint64 delayDays = 0;
        std::optional<QString> title;
        std::optional<QString> subjectTemplate;
        std::optional<QString> bodyTemplate;
        friend bool operator==(const UpdateStep&, const UpdateStep&) = default;
    };
    // A new step always waits for no reply: the service offers no other
    // condition for a step added to a running sequence.
    struct AddStep {
        std::optional<QString> afterStepId;
        QString channel;
        qint64 delayDays = 0;
        QString title;
        friend bool operator==(const AddStep&, const AddStep&) = default;
    };
    struct RemoveStep {
        QString stepId;
        friend bool operator==(const RemoveStep&, const RemoveStep&) = default;
    };
    struct UpdateSettings {
        std::optional<QString> name;
        std::optional<bool> active;
        std::optional<QString> draftMode;
        friend bool operator==(const UpdateSettings&, const UpdateSettings&) = default;
    };
    using Case = std::variant<UpdateStep, AddStep, RemoveStep, UpdateSettings>;

    static SequencePatchOperation updateStep(QString stepId, QString channel, qint64 delayDays,
                                             std::optional<QString> title = std::nullopt,
                                             std::optional<QString> subjectTemplate = std::nullopt,
                                             std::optional<QString> bodyTemplate = std::nullopt);
    static SequencePatchOperation addStep(std::optional<QString> afterStepId, QString channel, qint64 delayDays,
                                          QString title);
    static SequencePatchOperation removeStep(QString stepId);
    static SequencePatchOperation updateSettings(std::optional<QString> name, std::optional<bool> active,
                                                 std::optional<QString> draftMode);

    // A step removal of no step; the record coding needs a value to fill.
    SequencePatchOperation() = default;

    const Case& value() const { return value_; }
    friend bool operator==(const SequencePatchOperation&, const SequencePatchOperation&) = default;

private:
    explicit SequencePatchOperation(Case value) : value_(std::move(value)) {}
    Case value_ = RemoveStep{};
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SequenceDraftStep)
TALVO_DECLARE_JSON_CODEC(talvo::models::EmailTemplateText)
TALVO_DECLARE_JSON_CODEC(talvo::models::SequencePatchOperation)
