/*
 * Supplies the texts, icons and cleaned-up details with which review queue items are shown. After
 * decoding, an item discards parts that carry nothing to show or act on, and its accessors build
 * on that, so they can test for presence alone. Source labels fall back from the specific text to
 * the name of the source type.
 */
#include "Models/Discovery/ReviewQueue.h"

#include "Models/Common/ModelLocalization.h"
#include "Support/Coding/Json.h"

#include <cmath>
#include <limits>

TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewSourceRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewTargetRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewReason)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewOption)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewQueueItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewQueueResponse)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewUndoResponse)

namespace talvo::models {

namespace review {

QString actionLabel(ReviewItemKind kind) { return models::label(kind); }

QString iconName(ReviewItemKind kind)
{
    const char* icon = enumTable(kind).icon(kind);
    // A kind without an icon in its table has a null pointer here, which must not reach fromUtf8
    // as if it were a name.
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

bool isMerge(ReviewItemKind kind)
{
    return kind == ReviewItemKind::mergeContacts || kind == ReviewItemKind::mergeCompanies;
}

// The qualifier matters: inside this namespace a plain call to label would find this very
// function.
QString label(ReviewGroup group) { return models::label(group); }

QString label(ReviewSourceType type) { return models::label(type); }

QString iconName(ReviewSourceType type)
{
    const char* icon = enumTable(type).icon(type);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("sparkles");
}

} // namespace review

QString ReviewSourceRef::displayLabel() const
{
    // An empty label counts as none, so the line is not left blank.
    if (label && !label->isEmpty())
        return *label;
    return review::label(type);
}

QString ReviewSourceRef::originLabel() const
{
    using ModelLocalization::text;
    if (!origin)
        return review::label(type);
    const QString& o = *origin;
    // Codes are compared exactly, including case; a code not listed falls through to the label of
    // the source type. Each text call takes the Italian wording first, then the English.
    if (o == QLatin1String("gdrive"))
        return text(QStringLiteral("Verbale di Google Meet"), QStringLiteral("Google Meet notes"));
    if (o == QLatin1String("granola"))
        return text(QStringLiteral("Verbale Granola"), QStringLiteral("Granola notes"));
    if (o == QLatin1String("recording") || o == QLatin1String("upload"))
        return text(QStringLiteral("Registrazione"), QStringLiteral("Recording"));
    if (o == QLatin1String("manual"))
        return text(QStringLiteral("Nota scritta a mano"), QStringLiteral("Written note"));
    if (o == QLatin1String("meeting"))
        return text(QStringLiteral("Riunione"), QStringLiteral("Meeting"));
    if (o == QLatin1String("call"))
        return text(QStringLiteral("Telefonata"), QStringLiteral("Call"));
    return review::label(type);
}

std::optional<QString> ReviewSourceRef::durationText() const
{
    // The negated comparison also turns away NaN, for which every ordered comparison is false.
    // Anything under a full minute has no text.
    if (!durationSeconds || !(*durationSeconds >= 60))
        return std::nullopt;
    const double minutes = std::trunc(*durationSeconds / 60);
    // A length that no 64-bit count of minutes holds has nothing sensible to show.
    if (!(minutes < 9223372036854775808.0))
        return std::nullopt;
    const auto whole = static_cast<qint64>(minutes);
    // Seconds are cut off, not rounded: 119 gives "1 min". From an hour on, minutes are padded to
    // two digits, so 3900 seconds, or 65 minutes, gives "1 h 05".
    if (whole <= 59)
        return QString::number(whole) + QStringLiteral(" min");
    return QStringLiteral("%1 h %2").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

QStringList ReviewSourceRef::cleanParticipants() const
{
    QStringList clean;
    // Order and repeated names are kept; only blank entries go.
    for (const QString& participant : participants) {
        const QString trimmed = participant.trimmed();
        if (!trimmed.isEmpty())
            clean.append(trimmed);
    }
    return clean;
}

void ReviewQueueItem::afterDecode()
{
    // An unrecognised confidence label is treated as if none had been sent.
    if (confidenceLabel == DiscoveryConfidenceLabel::unknown)
        confidenceLabel.reset();
    // Empty effects must go, because secondaryEffects sets aside the first entry by position and
    // would otherwise skip a blank one.
    effects.removeIf([](const DiscoveryEffect& effect) { return effect.text.isEmpty(); });
    // Any one of the four parts is enough to keep the evidence.
    if (evidence && !evidence->quote && !evidence->why && !evidence->sourceLabel && !evidence->subject)
        evidence.reset();
    if (taskPreview && taskPreview->title.isEmpty())
        taskPreview.reset();
    if (merge && !merge->isUsable())
        merge.reset();
}

std::optional<ReviewMergeCard> ReviewQueueItem::mergeCard() const
{
    // The kind decides: a card attached to an item of another kind stays stored but is not offered
    // here.
    return review::isMerge(kind) ? merge : std::nullopt;
}

QList<DiscoveryEffect> ReviewQueueItem::secondaryEffects() const
{
    // For an empty list mid(1) is empty too. The first effect is left out whatever its kind; with
    // a task preview, later task effects go as well, since the preview already shows the task.
    QList<DiscoveryEffect> rest = effects.mid(1);
    if (taskPreview)
        rest.removeIf([](const DiscoveryEffect& effect) { return effect.kind == DiscoveryEffectKind::task; });
    return rest;
}

bool ReviewQueueItem::hasContext() const
{
    const auto labelled = [](const std::optional<ReviewTargetRef>& ref) {
        return ref && ref->label && !ref->label->isEmpty();
    };
    // A source is enough by itself, while a proposed or current target counts only with a label
    // that can be shown.
    return source || labelled(proposed) || labelled(current);
}

QStringList ReviewQueueItem::reasonDetails() const
{
    QStringList details;
    for (const auto& r : reasons) {
        if (r.detail && !r.detail->isEmpty())
            details.append(*r.detail);
        // Counts the details collected, not the reasons visited, so reasons without detail do not
        // use up one of the two places.
        if (details.size() == 2)
            break;
    }
    return details;
}

} // namespace talvo::models
