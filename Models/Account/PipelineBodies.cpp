/*
 * Turns labels and onboarding suggestions into stage drafts, and drafts into the bodies that
 * create and change pipelines and stages. Drafts come from the built-in catalogue or from
 * suggestions, and createBody hands them to PipelineStageCreateBody::make, where the label and
 * probability limits are applied, so a draft may still hold values beyond them. The key functions
 * keep no state of their own: the set of taken keys belongs to the caller, and normalized adds to
 * it. Reordering works on plain lists, with moving giving the new order and sortOrderUpdates the
 * changes to store.
 */
#include "Models/Account/PipelineBodies.h"

#include "Models/Common/Graphemes.h"
#include "Models/Common/ModelLocalization.h"
#include "Models/Deals/DealStatus.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <algorithm>

TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelinePatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineStageCreateBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineStagePatchBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineMutationEnvelope)
TALVO_DEFINE_JSON_CODEC(talvo::models::PipelineStageMutationEnvelope)

namespace talvo::models {

namespace {

// Room for a "_N" suffix within the longest valid key.
constexpr int stageKeyBaseLength = 57;

QString preparedPipelineLabel(const QString& label)
{
    // Trimmed before the cut, so surrounding blanks do not use up the 60 characters. A blank label
    // comes out empty and is not refused.
    return firstGraphemes(label.trimmed(), PipelineStageKeys::maxLabelLength);
}

qint64 clampedProbability(qint64 probability) { return std::clamp<qint64>(probability, 0, 100); }

// makeKey and isValid both rest on this test, so a made key stays within the alphabet that isValid
// accepts.
bool isAsciiLowerOrDigit(char32_t scalar)
{
    return (scalar >= U'a' && scalar <= U'z') || (scalar >= U'0' && scalar <= U'9');
}

// Case- and accent-insensitive folding: the decomposed text without its
// combining marks, lower-cased.
QString foldedForKey(const QString& label)
{
    QString folded;
    // Form D splits "é" into "e" and a combining accent, and the accent is then skipped: "Perché"
    // becomes "perche". A letter with no decomposition, such as "ø", stays, and makeKey treats it
    // as a separator.
    for (const char32_t scalar : label.normalized(QString::NormalizationForm_D).toUcs4()) {
        const auto category = QChar::category(scalar);
        if (category == QChar::Mark_NonSpacing || category == QChar::Mark_Enclosing)
            continue;
        folded.append(QString::fromUcs4(&scalar, 1));
    }
    return folded.toLower();
}

struct BuiltInQuoteRole {
    Pipeline pipeline;
    const char* statusKey;
    PipelineStageQuoteRole role;
};

// A pipeline and status key pair that is not listed has no quote role.
const BuiltInQuoteRole builtInQuoteRoles[] = {
    {Pipeline::consulting, "qualified", PipelineStageQuoteRole::prepare},
    {Pipeline::consulting, "proposal_sent", PipelineStageQuoteRole::sent},
    {Pipeline::saas, "demo_booked", PipelineStageQuoteRole::prepare},
    {Pipeline::saas, "opportunity", PipelineStageQuoteRole::sent},
};

std::optional<PipelineStageQuoteRole> builtInQuoteRole(Pipeline pipeline, const char* statusKey)
{
    // The keys are compared by their text, since the catalogue's pointer need not be the one held
    // in the table.
    for (const BuiltInQuoteRole& entry : builtInQuoteRoles)
        if (entry.pipeline == pipeline && qstrcmp(entry.statusKey, statusKey) == 0)
            return entry.role;
    return std::nullopt;
}

std::optional<QString> quoteRoleText(std::optional<PipelineStageQuoteRole> role)
{
    return role ? std::optional<QString>(wireString(*role)) : std::nullopt;
}

} // namespace

const QStringList& PipelineStageTint::all()
{
    static const QStringList tints = {QStringLiteral("neutral"), QStringLiteral("blue"),  QStringLiteral("violet"),
                                      QStringLiteral("amber"),   QStringLiteral("green"), QStringLiteral("red")};
    return tints;
}

// The list is built on the first call and kept, so the returned reference stays valid.
const QStringList& PipelineIcon::all()
{
    static const QStringList icons = {
        QStringLiteral("i-lucide-folder"),         QStringLiteral("i-lucide-handshake"),
        QStringLiteral("i-lucide-rocket"),         QStringLiteral("i-lucide-briefcase"),
        QStringLiteral("i-lucide-building-2"),     QStringLiteral("i-lucide-target"),
        QStringLiteral("i-lucide-shopping-cart"),  QStringLiteral("i-lucide-users"),
        QStringLiteral("i-lucide-graduation-cap"), QStringLiteral("i-lucide-heart"),
        QStringLiteral("i-lucide-star"),           QStringLiteral("i-lucide-scale"),
    };
    return icons;
}

bool PipelineStageKeys::isValid(const QString& key)
{
    const QList<uint> scalars = key.toUcs4();
    // The empty key must be refused here, because first() below needs an element. 60 characters
    // pass, 61 do not.
    if (scalars.isEmpty() || scalars.size() > maxLength)
        return false;
    if (scalars.first() < U'a' || scalars.first() > U'z')
        return false;
    return std::all_of(scalars.cbegin(), scalars.cend(),
                       [](uint scalar) { return isAsciiLowerOrDigit(scalar) || scalar == U'_'; });
}

// For example "Perché no? (2)" folds to "perche no? (2)" and gives "perche_no_2", or
// "perche_no_2_2" when that is taken. The new key is not added to `existing`; a caller making
// several keys must add each one before the next call.
QString PipelineStageKeys::makeKey(const QString& label, const QSet<QString>& existing)
{
    QString base;
    bool previousWasSeparator = false;
    for (const char32_t scalar : foldedForKey(label).toUcs4()) {
        if (isAsciiLowerOrDigit(scalar)) {
            base.append(QChar(static_cast<char16_t>(scalar)));
            previousWasSeparator = false;
        } else if (!base.isEmpty() && !previousWasSeparator) {
            // A run of other characters gives a single "_", and none is written before the first
            // letter or digit.
            base.append(QLatin1Char('_'));
            previousWasSeparator = true;
        }
    }
    while (base.endsWith(QLatin1Char('_')))
        base.chop(1);
    if (base.isEmpty())
        base = QStringLiteral("stage");
    // A valid key starts with a letter, so "2nd call" becomes "s_2nd_call".
    if (base.at(0).isDigit())
        base.prepend(QStringLiteral("s_"));
    // Cut after the prefix is added, so that "s_" counts towards the 57 too. With "_99" the key is
    // exactly 60 long.
    base.truncate(stageKeyBaseLength);
    if (!existing.contains(base))
        return base;
    for (qint64 suffix = 2;; ++suffix) {
        const QString candidate = base + QLatin1Char('_') + QString::number(suffix);
        if (!existing.contains(candidate))
            return candidate;
    }
}

// Positions count from 0. Stored orders 0, 2, 1 give two updates, 1 for the second stage and 2 for
// the third. A stage without an id is skipped but still takes up its position.
QList<QPair<QString, qint64>> PipelineStageKeys::sortOrderUpdates(const QList<WorkspacePipelineStage>& stages)
{
    QList<QPair<QString, qint64>> updates;
    for (qsizetype position = 0; position < stages.size(); ++position) {
        const WorkspacePipelineStage& stage = stages.at(position);
        if (stage.id && stage.sortOrder != position)
            updates.append({*stage.id, position});
    }
    return updates;
}

// With stages A B C D, offsets 0 and 2 and destination 4, A and C are taken out, leaving B D; two
// offsets lie before 4, so they go in at 2: B D A C.
QList<WorkspacePipelineStage> PipelineStageKeys::moving(const QList<WorkspacePipelineStage>& stages,
                                                        const QSet<qsizetype>& offsets, qsizetype destination)
{
    // A set has no order of its own; sorting keeps the moved stages in their display order.
    QList<qsizetype> sorted(offsets.cbegin(), offsets.cend());
    std::sort(sorted.begin(), sorted.end());
    QList<WorkspacePipelineStage> moved;
    for (const qsizetype offset : sorted)
        if (offset >= 0 && offset < stages.size())
            moved.append(stages.at(offset));
    QList<WorkspacePipelineStage> remaining = stages;
    // Removed from the back, so that the smaller offsets still point at the right stages.
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it)
        if (*it >= 0 && *it < remaining.size())
            remaining.removeAt(*it);
    const auto before =
        std::count_if(sorted.cbegin(), sorted.cend(), [destination](qsizetype offset) { return offset < destination; });
    // The destination counts the list before the removal, so it drops by the number of offsets
    // ahead of it. The clamp keeps the insertion inside the shortened list.
    const qsizetype insertAt = std::clamp<qsizetype>(destination - before, 0, remaining.size());
    for (qsizetype i = 0; i < moved.size(); ++i)
        remaining.insert(insertAt + i, moved.at(i));
    return remaining;
}

QList<PipelineStageDraft> PipelineStageDraft::defaults(Pipeline pipeline)
{
    QList<PipelineStageDraft> drafts;
    // The drafts keep the catalogue's order. The quote role comes from the table above, looked up
    // by the stage's status key.
    for (const PipelineCatalog::Stage& stage : PipelineCatalog::stages(pipeline))
        drafts.append({QString::fromLatin1(stage.statusKey),
                       ModelLocalization::text(QString::fromUtf8(stage.labelIt), QString::fromUtf8(stage.labelEn)),
                       stage.probability, QString::fromLatin1(stage.kind), QString::fromLatin1(stage.tint),
                       builtInQuoteRole(pipeline, stage.statusKey)});
    return drafts;
}

std::optional<PipelineStageDraft> PipelineStageDraft::normalized(const OnboardingStageDraft& suggestion,
                                                                 QSet<QString>& usedKeys)
{
    const QString label = suggestion.label.trimmed();
    // A dropped suggestion returns before `usedKeys` is touched, so it reserves no key.
    if (label.isEmpty())
        return std::nullopt;
    QString key = suggestion.key.trimmed();
    // The suggested key survives only when it is valid and still free; otherwise the label
    // supplies one.
    if (!PipelineStageKeys::isValid(key) || usedKeys.contains(key))
        key = PipelineStageKeys::makeKey(label, usedKeys);
    usedKeys.insert(key);
    // An absent kind equals neither text, so the optional is read only when it holds a value. The
    // match is exact: "Won" becomes "open".
    const QString kind = suggestion.kind == QLatin1String("won") || suggestion.kind == QLatin1String("lost")
        ? *suggestion.kind
        : QStringLiteral("open");
    const QString tint = suggestion.tint && PipelineStageTint::all().contains(*suggestion.tint)
        ? *suggestion.tint
        : PipelineStageTint::fallback();
    // The probability is passed on unclamped, and a suggestion never brings a quote role.
    return PipelineStageDraft{key, label, suggestion.probability, kind, tint, std::nullopt};
}

QList<PipelineStageDraft> PipelineStageDraft::drafts(const QList<OnboardingStageDraft>& suggestions)
{
    // One set serves the whole list, so earlier suggestions have first claim: two labelled "Lead"
    // without usable keys become "lead" and "lead_2". Keys are unique within this list only.
    QSet<QString> usedKeys;
    QList<PipelineStageDraft> drafts;
    for (const OnboardingStageDraft& suggestion : suggestions)
        if (auto draft = normalized(suggestion, usedKeys))
            drafts.append(std::move(*draft));
    return drafts;
}

// The draft holds no position, so the caller supplies it. A stage created this way has no booking
// link.
PipelineStageCreateBody PipelineStageDraft::createBody(const QString& pipelineId, qint64 sortOrder) const
{
    return PipelineStageCreateBody::make(pipelineId, key, label, probability, kind, tint, sortOrder, quoteRole,
                                         std::nullopt);
}

PipelineCreateBody PipelineCreateBody::make(const QString& label, const QString& icon, std::optional<qint64> sortOrder)
{
    return {preparedPipelineLabel(label), icon, sortOrder};
}

PipelinePatchBody PipelinePatchBody::make(const std::optional<QString>& label, const std::optional<QString>& icon,
                                          std::optional<bool> archived)
{
    // An absent label stays absent, while a given blank one is sent as an empty text.
    return {label ? std::optional<QString>(preparedPipelineLabel(*label)) : std::nullopt, icon, archived};
}

PipelineStageCreateBody PipelineStageCreateBody::make(const QString& pipelineId, const QString& key,
                                                      const QString& label, qint64 probability, const QString& kind,
                                                      const QString& tint, qint64 sortOrder,
                                                      std::optional<PipelineStageQuoteRole> quoteRole,
                                                      const std::optional<QString>& bookingLinkId)
{
    // The values are matched to the fields by position. Several neighbours are all QString, so a
    // swapped pair would still compile. Key, kind and tint are not checked here.
    return {pipelineId,
            key,
            preparedPipelineLabel(label),
            clampedProbability(probability),
            kind,
            tint,
            sortOrder,
            quoteRoleText(quoteRole),
            bookingLinkId};
}

// Every other field stays unset, so the patch changes the order alone; it suits the pairs from
// sortOrderUpdates.
PipelineStagePatchBody PipelineStagePatchBody::withSortOrder(qint64 sortOrder)
{
    PipelineStagePatchBody patch;
    patch.sortOrder = sortOrder;
    return patch;
}

bool PipelineStagePatchBody::isEmpty() const
{
    // What counts is presence, not value: a sort order of 0, archived set to false or a quote role
    // set to null all make the patch non-empty. A new field must be added here as well.
    return !label && !probability && !kind && !tint && !sortOrder && !archived && quoteRole.isAbsent()
        && bookingLinkId.isAbsent();
}

} // namespace talvo::models
