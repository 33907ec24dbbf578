/*
 * Maps stored values to interface texts, symbols and tints. An internal kind's label and symbol
 * come from one table through knownInternalKind, and each caller picks its own fallback; the tint
 * is asked of the palette, so a row added here does not set a colour. Texts are looked up on each
 * call, so they are not kept from an earlier language.
 */
#include "Talvo_Desk/Common/MeetingLabels.h"

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Texts.h"

namespace talvo::desk {
namespace {

struct KnownInternalKind {
    QLatin1String kind;
    const char* labelKey;
    QLatin1String symbol;
};

// QT_TRID_NOOP only marks the ids for the translation tools. The table is built at program start,
// so the translation itself has to wait for qtTrId in internalItemKindLabel.
const KnownInternalKind knownInternalKinds[] = {
    {QLatin1String("dev_task"), QT_TRID_NOOP("mac.internalItem.devTask"),
     QLatin1String("chevron.left.forwardslash.chevron.right")},
    {QLatin1String("bureaucracy"), QT_TRID_NOOP("mac.internalItem.bureaucracy"), QLatin1String("doc.text")},
    {QLatin1String("decision"), QT_TRID_NOOP("mac.internalItem.decision"), QLatin1String("arrow.triangle.branch")},
};

// Points into the static table, so the result stays valid and is not to be deleted; null for an
// unknown kind.
const KnownInternalKind* knownInternalKind(const QString& kind)
{
    for (const KnownInternalKind& known : knownInternalKinds)
        if (kind == known.kind)
            return &known;
    return nullptr;
}

} // namespace

QString speakerName(const QString& label)
{
    if (label == meeting::defaultSpeakerLabel(meeting::SpeakerTrack::microphone))
        return qtTrId("mac.live.you");
    if (label == meeting::defaultSpeakerLabel(meeting::SpeakerTrack::system))
        return qtTrId("mac.common.speaker.counterpart");
    if (label == meeting::counterpartsSpeakerLabel())
        return qtTrId("mac.common.speaker.counterparts");
    return label;
}

QString deliveryStateLabel(library::DeliveryState state)
{
    switch (state) {
    case library::DeliveryState::pending:
        return qtTrId("mac.delivery.state.pending");
    case library::DeliveryState::sending:
        return qtTrId("mac.delivery.state.sending");
    case library::DeliveryState::delivered:
        return qtTrId("mac.delivery.state.delivered");
    case library::DeliveryState::failed:
        return qtTrId("mac.delivery.state.failed");
    }
    // Reached only by a value that no case covers, which then reads as pending.
    return qtTrId("mac.delivery.state.pending");
}

QString internalItemKindLabel(const QString& kind)
{
    const KnownInternalKind* known = knownInternalKind(kind);
    return known ? qtTrId(known->labelKey) : kind;
}

QString internalItemKindSymbol(const QString& kind)
{
    const KnownInternalKind* known = knownInternalKind(kind);
    return known ? QString(known->symbol) : QStringLiteral("circle");
}

designkit::PaletteColor internalItemKindTint(const QString& kind) { return designkit::AppPalette::taskKindColor(kind); }

} // namespace talvo::desk
