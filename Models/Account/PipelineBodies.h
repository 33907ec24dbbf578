#pragma once

// Editing the workspace's own pipelines and stages: the vocabularies of a
// stage and a pipeline, the rules of stage keys, the stage draft an editor
// works on, the bodies that create and change pipelines and stages, the
// answers that carry them back, and the reordering of stages.

#include "Models/Account/OnboardingWizard.h"
#include "Models/Common/RecordHash.h"
#include "Models/Deals/WorkspacePipelines.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class Pipeline;

// Built and read as the text of a stage; an unknown text is no kind.
enum class PipelineStageKind { open, won, lost };

inline const EnumTable<PipelineStageKind>& enumTable(PipelineStageKind)
{
    static const auto table = EnumTable<PipelineStageKind>::strict({
        {PipelineStageKind::open, "open"},
        {PipelineStageKind::won, "won"},
        {PipelineStageKind::lost, "lost"},
    });
    return table;
}

// The stage in which a quote is being prepared, or has been sent.
enum class PipelineStageQuoteRole { prepare, sent };

inline const EnumTable<PipelineStageQuoteRole>& enumTable(PipelineStageQuoteRole)
{
    static const auto table = EnumTable<PipelineStageQuoteRole>::strict({
        {PipelineStageQuoteRole::prepare, "prepare"},
        {PipelineStageQuoteRole::sent, "sent"},
    });
    return table;
}

namespace PipelineStageTint {
// "neutral", "blue", "violet", "amber", "green", "red"; "neutral" is the fallback.
const QStringList& all();
inline QString fallback() { return QStringLiteral("neutral"); }
} // namespace PipelineStageTint

namespace PipelineIcon {
const QStringList& all();
inline QString fallback() { return QStringLiteral("i-lucide-folder"); }
} // namespace PipelineIcon

struct PipelineStageCreateBody;

// A stage as an editor holds it before it is saved; identified by its key.
struct PipelineStageDraft {
    QString key;
    QString label;
    qint64 probability = 0;
    QString kind;
    QString tint;
    std::optional<PipelineStageQuoteRole> quoteRole;

    QString id() const { return key; }

    // The built-in stages of the pipeline, labelled in the workspace language.
    static QList<PipelineStageDraft> defaults(Pipeline pipeline);
    // The onboarding suggestions made usable: blank labels dropped, keys made
    // valid and unique, kinds and tints from their vocabularies.
    static QList<PipelineStageDraft> drafts(const QList<OnboardingStageDraft>& suggestions);
    // One suggestion; the key it takes is added to `usedKeys`.
    static std::optional<PipelineStageDraft> normalized(const OnboardingStageDraft& suggestion,
                                                        QSet<QString>& usedKeys);

    PipelineStageCreateBody createBody(const QString& pipelineId, qint64 sortOrder) const;

    friend bool operator==(const PipelineStageDraft&, const PipelineStageDraft&) = default;
};

namespace PipelineStageKeys {

inline constexpr int maxLength = 60;
inline constexpr int maxLabelLength = 60;

// A lower-case ASCII letter, then lower-case ASCII letters, digits and "_", at most 60.
bool isValid(const QString& key);
// A key from a label (accents and case folded, other characters as "_"), at
// most 57 characters, with "_2", "_3", ... when it is taken.
QString makeKey(const QString& label, const QSet<QString>& existing);
// (stage id, new sort order) for every saved stage not at its position.
QList<QPair<QString, qint64>> sortOrderUpdates(const QList<WorkspacePipelineStage>& stagesInDisplayOrder);
// The stages at `offsets` moved, in their order, to `destination` (counted before the move).
QList<WorkspacePipelineStage> moving(const QList<WorkspacePipelineStage>& stages, const QSet<qsizetype>& offsets,
                                     qsizetype destination);

} // namespace PipelineStageKeys

struct PipelineCreateBody {
    QString label;
    QString icon;
    std::optional<qint64> sortOrder;

    // The label trimmed and cut to 60 characters.
    static PipelineCreateBody make(const QString& label, const QString& icon,
                                   std::optional<qint64> sortOrder = std::nullopt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.icon, "icon");
        v(r.sortOrder, "sortOrder");
    }
    friend bool operator==(const PipelineCreateBody&, const PipelineCreateBody&) = default;
};

struct PipelinePatchBody {
    std::optional<QString> label;
    std::optional<QString> icon;
    std::optional<bool> archived;

    // A given label trimmed and cut to 60 characters.
    static PipelinePatchBody make(const std::optional<QString>& label, const std::optional<QString>& icon,
                                  std::optional<bool> archived);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.icon, "icon");
        v(r.archived, "archived");
    }
    friend bool operator==(const PipelinePatchBody&, const PipelinePatchBody&) = default;
};

struct PipelineStageCreateBody {
    QString pipelineId;
    QString key;
    QString label;
    qint64 probability = 0;
    QString kind;
    QString tint;
    qint64 sortOrder = 0;
    std::optional<QString> quoteRole; // "prepare" or "sent"
    std::optional<QString> bookingLinkId;

    // The label trimmed and cut, the probability clamped to 0...100; the rest as given.
    static PipelineStageCreateBody make(const QString& pipelineId, const QString& key, const QString& label,
                                        qint64 probability, const QString& kind, const QString& tint, qint64 sortOrder,
                                        std::optional<PipelineStageQuoteRole> quoteRole,
                                        const std::optional<QString>& bookingLinkId);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipelineId, "pipelineId");
        v(r.key, "key");
        v(r.label, "label");
        v(r.probability, "probability");
        v(r.kind, "kind");
        v(r.tint, "tint");
        v(r.sortOrder, "sortOrder");
        v(r.quoteRole, "quoteRole");
        v(r.bookingLinkId, "bookingLinkId");
    }
    friend bool operator==(const PipelineStageCreateBody&, const PipelineStageCreateBody&) = default;
};

// Sent as set: nothing is trimmed or clamped. The quote role and the booking
// link are three-state: absent keeps the server's value, null clears it.
struct PipelineStagePatchBody {
    std::optional<QString> label;
    std::optional<qint64> probability;
    std::optional<QString> kind;
    std::optional<QString> tint;
    std::optional<qint64> sortOrder;
    std::optional<bool> archived;
    Patch<QString> quoteRole;
    Patch<QString> bookingLinkId;

    static PipelineStagePatchBody withSortOrder(qint64 sortOrder);
    bool isEmpty() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.probability, "probability");
        v(r.kind, "kind");
        v(r.tint, "tint");
        v(r.sortOrder, "sortOrder");
        v(r.archived, "archived");
        v(r.quoteRole, "quoteRole");
        v(r.bookingLinkId, "bookingLinkId");
    }
    friend bool operator==(const PipelineStagePatchBody&, const PipelineStagePatchBody&) = default;
};

struct PipelineMutationEnvelope {
    std::optional<WorkspacePipeline> pipeline;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.pipeline, "pipeline");
    }
    friend bool operator==(const PipelineMutationEnvelope&, const PipelineMutationEnvelope&) = default;
};

struct PipelineStageMutationEnvelope {
    std::optional<WorkspacePipelineStage> stage;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stage, "stage");
    }
    friend bool operator==(const PipelineStageMutationEnvelope&, const PipelineStageMutationEnvelope&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelinePatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineStageCreateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineStagePatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineMutationEnvelope)
TALVO_DECLARE_JSON_CODEC(talvo::models::PipelineStageMutationEnvelope)
