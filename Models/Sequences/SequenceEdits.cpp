/*
 * Builds the four kinds of sequence edit and turns each into one JSON object tagged by "op". The
 * static factories wrap an alternative of the operation's variant; the encoder visits that
 * variant, copies the edit into a file-local record whose fields() names the JSON members, and
 * hands the record to detail::encodeRecord. Edits travel in that direction only, since their
 * decoder reports a failure whatever it is given.
 */
#include "Models/Sequences/SequenceEdits.h"

#include "Support/Coding/Json.h"

// SequencePatchOperation is absent from these macros because it has no fields() of its own; its
// codec is specialized by hand below.
TALVO_DEFINE_JSON_CODEC(talvo::models::EmailTemplateText)
TALVO_DEFINE_JSON_CODEC(talvo::models::SequenceDraftStep)

namespace talvo::models {

// Channel and delay are plain values, so they go into every update: a caller that changes only the
// title must still pass the channel and delay the step is to have.
SequencePatchOperation SequencePatchOperation::updateStep(QString stepId, QString channel, qint64 delayDays,
                                                          std::optional<QString> title,
                                                          std::optional<QString> subjectTemplate,
                                                          std::optional<QString> bodyTemplate)
{
    return SequencePatchOperation(UpdateStep{std::move(stepId), std::move(channel), delayDays, std::move(title),
                                             std::move(subjectTemplate), std::move(bodyTemplate)});
}

// The step's condition is no parameter here; the encoder supplies it.
SequencePatchOperation SequencePatchOperation::addStep(std::optional<QString> afterStepId, QString channel,
                                                       qint64 delayDays, QString title)
{
    return SequencePatchOperation(AddStep{std::move(afterStepId), std::move(channel), delayDays, std::move(title)});
}

SequencePatchOperation SequencePatchOperation::removeStep(QString stepId)
{
    return SequencePatchOperation(RemoveStep{std::move(stepId)});
}

// Nothing checks that a setting is present, so an edit with all three absent is still built and
// encoded.
SequencePatchOperation SequencePatchOperation::updateSettings(std::optional<QString> name, std::optional<bool> active,
                                                              std::optional<QString> draftMode)
{
    return SequencePatchOperation(UpdateSettings{std::move(name), std::move(active), std::move(draftMode)});
}

} // namespace talvo::models

namespace talvo {

namespace {

// The wire shapes of the four edits.

struct SequenceEditStepChanges {
    // The encoder fills this record by position. Title, subject and body share one type, so
    // reordering them here alone would still compile and would send each text under the wrong
    // name.
    QString channel;
    qint64 delayDays = 0;
    std::optional<QString> title;
    std::optional<QString> subjectTemplate;
    std::optional<QString> bodyTemplate;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.delayDays, "delayDays");
        v(r.title, "title");
        v(r.subjectTemplate, "subjectTemplate");
        v(r.bodyTemplate, "bodyTemplate");
    }
};

struct SequenceEditUpdateStep {
    // Being the first member, "op" has to be given in the encoder's positional initializer, which
    // therefore overrides this default. A changed tag must be changed in both places.
    QString op = QStringLiteral("update_step");
    QString stepId;
    // Nested on the wire: updateStep("s1", "email", 3, "Ciao") puts "s1" beside "op", while
    // "email", 3 and "Ciao" go inside "changes".
    SequenceEditStepChanges changes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.op, "op");
        v(r.stepId, "stepId");
        v(r.changes, "changes");
    }
};

struct SequenceEditNewStep {
    QString channel;
    qint64 delayDays = 0;
    QString title;
    QString condition = QStringLiteral("no_reply");

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.channel, "channel");
        v(r.delayDays, "delayDays");
        v(r.title, "title");
        v(r.condition, "condition");
    }
};

struct SequenceEditAddStep {
    QString op = QStringLiteral("add_step");
    // Written beside "step", not inside it: it places the new step and is no property of it.
    std::optional<QString> afterStepId;
    SequenceEditNewStep step;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.op, "op");
        v(r.afterStepId, "afterStepId");
        v(r.step, "step");
    }
};

struct SequenceEditRemoveStep {
    QString op = QStringLiteral("remove_step");
    QString stepId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.op, "op");
        v(r.stepId, "stepId");
    }
};

struct SequenceEditSettingsChanges {
    // Filled by position as well, in the order of Op::UpdateSettings.
    std::optional<QString> name;
    std::optional<bool> active;
    std::optional<QString> draftMode;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.active, "active");
        v(r.draftMode, "draftMode");
    }
};

struct SequenceEditUpdateSettings {
    QString op = QStringLiteral("update_settings");
    SequenceEditSettingsChanges changes;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.op, "op");
        v(r.changes, "changes");
    }
};

} // namespace

// Hand-written: one edit of several kinds, each written with its "op" and its own members.
bool JsonCodec<models::SequencePatchOperation>::decode(const json::value&, models::SequencePatchOperation&,
                                                       const Options&, DecodeContext& ctx)
{
    // Edits only ever leave the client.
    ctx.fail(DecodeError::Kind::custom, QStringLiteral("una modifica di sequenza non si legge"));
}

json::value JsonCodec<models::SequencePatchOperation>::encode(const models::SequencePatchOperation& value,
                                                              const Options&, EncodeContext& ctx)
{
    using Op = models::SequencePatchOperation;
    // The branches need `if constexpr`: the alternatives have different members, so with a plain
    // `if` the lambda would not compile for RemoveStep, which has no channel.
    return std::visit(
        [&ctx](const auto& edit) -> json::value {
            using E = std::decay_t<decltype(edit)>;
            if constexpr (std::is_same_v<E, Op::UpdateStep>) {
                return detail::encodeRecord(SequenceEditUpdateStep{QStringLiteral("update_step"),
                                                                   edit.stepId,
                                                                   {edit.channel, edit.delayDays, edit.title,
                                                                    edit.subjectTemplate, edit.bodyTemplate}},
                                            ctx);
            } else if constexpr (std::is_same_v<E, Op::AddStep>) {
                return detail::encodeRecord(
                    SequenceEditAddStep{QStringLiteral("add_step"),
                                        edit.afterStepId,
                                        {edit.channel, edit.delayDays, edit.title, QStringLiteral("no_reply")}},
                    ctx);
            } else if constexpr (std::is_same_v<E, Op::RemoveStep>) {
                return detail::encodeRecord(SequenceEditRemoveStep{QStringLiteral("remove_step"), edit.stepId}, ctx);
            } else {
                // Reached by elimination, without a type test. A fifth alternative in the variant
                // would land here too, and would compile unnoticed if it had these three members,
                // so give it a branch of its own above.
                return detail::encodeRecord(SequenceEditUpdateSettings{QStringLiteral("update_settings"),
                                                                       {edit.name, edit.active, edit.draftMode}},
                                            ctx);
            }
        },
        value.value());
}

} // namespace talvo
