/*
 * Decodes the duplicate-merge card and answers questions about it. Decoding first fills a wire
 * record, then settles each side from its nested object and flat keys, and drops conflicts that
 * show no difference. The finished card can then tell whether it is usable, whether its names
 * really differ, and what it looks like with its sides exchanged.
 */
#include "Models/Discovery/ReviewMergeCard.h"

#include "Models/Common/TextFolding.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QChar>

#include <algorithm>
#include <utility>

TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewMergeSide)
TALVO_DEFINE_JSON_CODEC(talvo::models::ReviewMergeConflict)
TALVO_DEFINE_JSON_CODEC(talvo::models::MergeUndoResult)

namespace talvo::models {

namespace {

// How a card travels: the nested sides, and the flat side keys that
// duplicate pairs use, which fill in a side whose nested object names no record.
struct ReviewMergeCardWire {
    MergeEntity entity = MergeEntity::unknown;
    std::optional<ReviewMergeSide> target;
    std::optional<ReviewMergeSide> source;
    std::optional<QString> targetId;
    std::optional<QString> targetLabel;
    std::optional<QString> sourceId;
    std::optional<QString> sourceLabel;
    QString reason;
    QString detail;
    bool needsCheck = false;
    // Exchanging the sides is allowed unless the message says otherwise.
    bool canSwap = true;
    QList<ReviewMergeConflict> conflicts;
    std::optional<qint64> clusterSize;
    std::optional<QString> mergeId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.entity, "entity", Field::lenient);
        v(r.target, "target", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.targetId, "targetId", text);
        v(r.targetLabel, "targetLabel", text);
        v(r.sourceId, "sourceId", text);
        v(r.sourceLabel, "sourceLabel", text);
        v(r.reason, "reason", text);
        v(r.detail, "detail", text);
        v(r.needsCheck, "needsCheck", Field::lenient);
        v(r.canSwap, "canSwap", Field::lenient);
        v(r.conflicts, "conflicts", Field::lenient | ListCoding::lossy);
        v(r.clusterSize, "clusterSize", Field::lenient | IntegerCoding::truncated);
        v(r.mergeId, "mergeId", text);
    }
};

// A nested side with an id is taken whole and the flat keys are ignored. Otherwise its remaining
// fields are kept, the flat id is used, and the flat label serves just where the label is empty. A
// nested side with label "Anna" and no id, with flat id "c7" and flat label "A. Rossi", becomes
// "c7" with label "Anna". With neither form present the side stays empty, which isUsable rejects.
ReviewMergeSide reviewMergeResolvedSide(std::optional<ReviewMergeSide> nested, const std::optional<QString>& flatId,
                                        const std::optional<QString>& flatLabel)
{
    if (nested && !nested->id.isEmpty())
        return std::move(*nested);
    ReviewMergeSide side = nested ? std::move(*nested) : ReviewMergeSide{};
    if (flatId)
        side.id = *flatId;
    if (side.label.isEmpty() && flatLabel)
        side.label = *flatLabel;
    return side;
}

} // namespace

void ReviewMergeSide::afterDecode()
{
    if (label.isEmpty() && name)
        label = *name;
}

QString ReviewMergeSide::displayName() const
{
    // Repeats the fallback of afterDecode for a side that was filled in without decoding; with
    // neither text the result is an empty string.
    if (!label.isEmpty())
        return label;
    return name.value_or(QString());
}

void ReviewMergeConflict::afterDecode()
{
    // If the key is empty too, the label stays empty, and decoding the card then drops the
    // conflict.
    if (label.isEmpty())
        label = field;
}

bool ReviewMergeCard::isUsable() const
{
    // Equal ids would mean merging a record into itself. Labels play no part, so a card can be
    // usable without any name to show.
    return !target.id.isEmpty() && !source.id.isEmpty() && target.id != source.id;
}

DuplicateReason ReviewMergeCard::duplicateReason() const { return duplicateReasonFromText(reason); }

// Splits the folded name into runs of letters, digits and marks, sorts them and joins them with
// spaces: "Rossi, Anna" and "anna ROSSI" both give "anna rossi". Repeated words are kept, so "Anna
// Anna" and "Anna" have different keys.
QString ReviewMergeCard::nameKey(const QString& name)
{
    // Whole code points are needed: in UTF-16 a character beyond the basic plane is two
    // surrogates, neither of which counts as a letter.
    const QList<uint> folded = foldedCaseAndAccents(name).toUcs4();
    QList<QList<uint>> pieces;
    QList<uint> piece;
    for (const uint c : folded) {
        // Combining marks stay with their word; otherwise scripts that write vowels as marks would
        // be split in the middle of words.
        if (QChar::isLetterOrNumber(c) || QChar::isMark(c)) {
            piece.append(c);
        } else if (!piece.isEmpty()) {
            pieces.append(piece);
            piece.clear();
        }
    }
    // The last word has no separator after it to close it.
    if (!piece.isEmpty())
        pieces.append(piece);
    // Order is by code point, not by language, so the key does not change with the user's locale.
    std::sort(pieces.begin(), pieces.end());
    QStringList words;
    for (const auto& p : std::as_const(pieces))
        words.append(QString::fromUcs4(reinterpret_cast<const char32_t*>(p.constData()), p.size()));
    return words.join(QLatin1Char(' '));
}

bool ReviewMergeCard::namesDiffer() const
{
    // The name is preferred, as a label may hold other text. A side with no letters or digits
    // gives an empty key, and that counts as unknown, not as a difference.
    const QString targetKey = nameKey(target.name.value_or(target.label));
    const QString sourceKey = nameKey(source.name.value_or(source.label));
    return !targetKey.isEmpty() && !sourceKey.isEmpty() && targetKey != sourceKey;
}

ReviewMergeCard ReviewMergeCard::swapped() const
{
    // Works on a copy, leaving this card as it was. Each conflict value belongs to a side, so the
    // values must move with the sides; swapping twice restores the card. canSwap is not checked
    // here, which leaves that to the caller.
    ReviewMergeCard card = *this;
    std::swap(card.target, card.source);
    for (auto& conflict : card.conflicts)
        std::swap(conflict.target, conflict.source);
    return card;
}

} // namespace talvo::models

namespace talvo {

// Hand-written: the wire record's sides, conflicts and cluster size are resolved into the card.
bool JsonCodec<models::ReviewMergeCard>::decode(const json::value& v, models::ReviewMergeCard& out, const Options&,
                                                DecodeContext& ctx)
{
    models::ReviewMergeCardWire wire;
    detail::decodeRecord(v, wire, ctx);
    out.entity = wire.entity;
    out.target = models::reviewMergeResolvedSide(std::move(wire.target), wire.targetId, wire.targetLabel);
    out.source = models::reviewMergeResolvedSide(std::move(wire.source), wire.sourceId, wire.sourceLabel);
    out.reason = wire.reason;
    out.detail = wire.detail;
    out.needsCheck = wire.needsCheck;
    out.canSwap = wire.canSwap;
    // The output may already hold conflicts from earlier use, and the loop below appends.
    out.conflicts.clear();
    for (auto& conflict : wire.conflicts)
        if (!conflict.field.isEmpty() && conflict.target != conflict.source)
            out.conflicts.append(std::move(conflict));
    // Sizes from 3 up are kept; an absent size, 1, 0 or a negative number becomes 2.
    out.clusterSize = (wire.clusterSize && *wire.clusterSize >= 3) ? *wire.clusterSize : 2;
    out.mergeId = wire.mergeId;
    return true;
}

json::value JsonCodec<models::ReviewMergeCard>::encode(const models::ReviewMergeCard& value, const Options&,
                                                       EncodeContext& ctx)
{
    // Writes the card's own fields, with nested sides and no flat keys; decode reads that form
    // back through the nested sides.
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
