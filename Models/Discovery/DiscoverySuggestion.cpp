/*
 * Turns a decoded suggestion into what a review screen can show: a title, a summary, further
 * effects and the state of its subject. Decoding fills the record's fields first and then, for a
 * proactive follow-up, reads the follow-up from one of two places. `afterDecode` drops hollow
 * parts, and the display methods lean on that, since several of them test only whether a part is
 * present. They compute their answers from the record on each call and change nothing.
 */
#include "Models/Discovery/DiscoverySuggestion.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/Json.h"

#include <QDateTime>

TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySubject)
TALVO_DEFINE_JSON_CODEC(talvo::models::DiscoverySourceRef)

namespace talvo::models {

namespace {

// No trimming here: a text of spaces counts as text.
bool discoveryHasText(const std::optional<QString>& text) { return text && !text->isEmpty(); }

// Whole days from `from` to `to` on the user's calendar; a partial day does not count.
qint64 discoveryWholeDays(Date from, Date to)
{
    const QDateTime start = from.toQDateTime().toLocalTime();
    const QDateTime end = to.toQDateTime().toLocalTime();
    // Calendar days are counted first, then corrected by the time of day. Monday 18:00 to Thursday
    // 09:00 is 3 dates apart, but Monday plus 3 days is Thursday 18:00, later than the end, so the
    // result is 2. The reverse direction mirrors this and gives -2.
    qint64 days = start.date().daysTo(end.date());
    if (days > 0 && start.addDays(days) > end)
        --days;
    else if (days < 0 && start.addDays(days) < end)
        ++days;
    return days;
}

} // namespace

std::optional<QString> DiscoverySubject::secondaryLine() const
{
    switch (kind) {
    case DiscoverySubjectKind::company:
        return std::nullopt;
    case DiscoverySubjectKind::contact:
        return company ? company : email;
    case DiscoverySubjectKind::deal:
    case DiscoverySubjectKind::unknown:
        break;
    }
    QStringList parts;
    // A part that only repeats the label is dropped: with label "A", company " A " and contact
    // "B", the line is "B".
    for (const auto& part : {company, contactName}) {
        if (!part)
            continue;
        const QString trimmed = part->trimmed();
        if (trimmed.isEmpty() || (label && trimmed == *label))
            continue;
        parts.append(trimmed);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00b7 "));
}

// The parts come in a fixed order: health, last contact, overdue action. An empty list means there
// is nothing to report.
QStringList DiscoverySubject::healthParts(Date now) const
{
    using ModelLocalization::text;
    QStringList parts;
    if (healthLabel == QStringLiteral("at_risk"))
        parts.append(text(QStringLiteral("Deal a rischio"), QStringLiteral("Deal at risk")));
    else if (healthLabel == QStringLiteral("stalled"))
        parts.append(text(QStringLiteral("Deal fermo"), QStringLiteral("Deal stalled")));

    if (lastContactAt) {
        const qint64 days = discoveryWholeDays(*lastContactAt, now);
        // Silence is reported from the seventh whole day; 6 days, or a contact dated in the
        // future, add nothing.
        if (days >= 7) {
            const QString n = QString::number(days);
            parts.append(text(QStringLiteral("Nessun contatto da ") + n + QStringLiteral(" giorni"),
                              QStringLiteral("No contact for ") + n + QStringLiteral(" days")));
        }
    } else if (kind == DiscoverySubjectKind::deal && id) {
        parts.append(text(QStringLiteral("Nessun contatto registrato"), QStringLiteral("No contact logged")));
    }

    if (nextActionAt && *nextActionAt < now) {
        const qint64 days = discoveryWholeDays(*nextActionAt, now);
        // Overdue by less than a whole day, so no number is given.
        if (days <= 0) {
            parts.append(text(QStringLiteral("Azione scaduta"), QStringLiteral("Action overdue")));
        } else {
            const QString n = QString::number(days);
            parts.append(text(QStringLiteral("Azione scaduta da ") + n + QStringLiteral(" giorni"),
                              QStringLiteral("Action ") + n + QStringLiteral(" days overdue")));
        }
    }
    return parts;
}

void DiscoverySuggestion::afterDecode()
{
    effects.removeIf([](const DiscoveryEffect& effect) { return effect.text.isEmpty(); });
    // `hasStructuredDetail` looks only at whether evidence is present, so evidence without any of
    // these four parts would count as detail.
    if (evidence && !evidence->quote && !evidence->why && !evidence->sourceLabel && !evidence->subject)
        evidence.reset();
    // Without this, `secondaryEffects` would leave out the task effects in favour of a preview
    // that has no title.
    if (taskPreview && taskPreview->title.isEmpty())
        taskPreview.reset();
}

QString DiscoverySuggestion::displayTitle() const
{
    // A merge is named after its target, by label and else by name; when both are empty, the
    // search goes on as for other types.
    if (const auto card = mergeCard()) {
        const QString title = card->target.label.isEmpty() ? card->target.name.value_or(QString()) : card->target.label;
        if (!title.isEmpty())
            return title;
    }
    if (subject && subject->hasLabel())
        return *subject->label;
    // Ranked candidates, held by pointer to avoid copying; the first that is not empty wins.
    for (const auto* candidate : {&payload.title, &payload.dealTitle, &payload.existingDealTitle, &payload.contactName})
        if (discoveryHasText(*candidate))
            return **candidate;
    if (const auto company = payload.companyName(); discoveryHasText(company))
        return *company;
    return discovery::label(type);
}

std::optional<ReviewMergeCard> DiscoverySuggestion::mergeCard() const
{
    if (!discovery::isMerge(type))
        return std::nullopt;
    // The suggestion's own block goes before the payload's, but an unusable one does not hide a
    // usable one in the payload.
    if (mergeBlock && mergeBlock->isUsable())
        return mergeBlock;
    if (payload.merge && payload.merge->isUsable())
        return payload.merge;
    return std::nullopt;
}

std::optional<QString> DiscoverySuggestion::effectSummary() const
{
    if (!effects.isEmpty())
        return effects.first().text;
    if (payload.suggestedAction) {
        QString trimmed = payload.suggestedAction->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return std::nullopt;
}

QList<DiscoveryEffect> DiscoverySuggestion::secondaryEffects() const
{
    // The first effect is left out because `effectSummary` already returns it; on an empty list
    // `mid(1)` is empty too.
    QList<DiscoveryEffect> rest = effects.mid(1);
    if (taskPreview)
        rest.removeIf([](const DiscoveryEffect& effect) { return effect.kind == DiscoveryEffectKind::task; });
    return rest;
}

bool DiscoverySuggestion::hasStructuredDetail() const
{
    return !effects.isEmpty() || evidence || confidenceLabel || primaryVerb;
}

} // namespace talvo::models

namespace talvo {

// Hand-written around the fields: the follow-up of a proactive suggestion is read from "followup",
// else from its payload.
bool JsonCodec<models::DiscoverySuggestion>::decode(const json::value& v, models::DiscoverySuggestion& out,
                                                    const Options&, DecodeContext& ctx)
{
    // Must come first: the type, subject and payload tested below are filled here.
    detail::decodeRecord(v, out, ctx);
    // `out` may hold a follow-up from earlier use; other types must end up with none.
    out.followup.reset();
    if (out.type != models::DiscoverySuggestionType::proactiveFollowup)
        return true;
    const json::object& object = v.get_object();
    std::optional<QString> fallbackName;
    if (out.subject && out.subject->contactName)
        fallbackName = out.subject->contactName;
    else
        fallbackName = out.payload.contactName;
    if (const json::value* nested = object.if_contains("followup"))
        out.followup = models::DiscoveryFollowup::fromNested(*nested);
    // Reached when "followup" is missing or gives nothing. `at` throws if there is no "payload"
    // key.
    if (!out.followup)
        out.followup = models::DiscoveryFollowup::fromPayload(object.at("payload"), fallbackName);
    return true;
}

json::value JsonCodec<models::DiscoverySuggestion>::encode(const models::DiscoverySuggestion& value, const Options&,
                                                           EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
