/*
 * Holds the wire tables and rules for assistant messages and the to-do references they carry.
 * Decoding fills a message leniently; afterDecode then rejects one without identity or text and
 * tidies its size and fused kinds. The remaining methods are const questions on the result, with
 * the current time or a name supplied by the caller. OggiTodoRef stands apart: it parses a to-do
 * id into a deal or an action item.
 */
#include "Models/Today/TodayMessage.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

#include <algorithm>

namespace talvo::models {

const EnumTable<OggiMessageKind>& enumTable(OggiMessageKind)
{
    using K = OggiMessageKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {
                                                            {K::move, "move"},
                                                            {K::proactive, "proactive"},
                                                            {K::urgent, "urgent"},
                                                            {K::prepare, "prepare"},
                                                            {K::postcall, "postcall"},
                                                            {K::debrief, "debrief"},
                                                            {K::brief, "brief"},
                                                            {K::review, "review"},
                                                            {K::linkReview, "link_review"},
                                                            {K::recap, "recap"},
                                                            {K::unknown, "unknown"},
                                                        });
    return table;
}

bool isBigByDefault(OggiMessageKind kind)
{
    using K = OggiMessageKind;
    return kind == K::proactive || kind == K::urgent || kind == K::brief || kind == K::review;
}

const EnumTable<OggiMessageSize>& enumTable(OggiMessageSize)
{
    using S = OggiMessageSize;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::big, "big"},
                                                            {S::normal, "normal"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

std::optional<OggiTodoRef> OggiTodoRef::fromTodoId(const std::optional<QString>& todoId)
{
    if (!todoId)
        return std::nullopt;
    // Trimming comes before the prefix tests, so " deal:42 " gives deal "42" and "deal: " shrinks
    // to a bare prefix, which gives nothing.
    const QString trimmed = todoId->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // No prefix begins another, so the order of the rows does not affect the result.
    const struct {
        const char* prefix;
        Kind kind;
    } prefixes[] = {{"deal:", Kind::deal}, {"nba:", Kind::deal}, {"ai:", Kind::actionItem}};
    for (const auto& p : prefixes) {
        const QLatin1String prefix(p.prefix);
        if (trimmed.startsWith(prefix)) {
            const QString rest = trimmed.mid(prefix.size());
            if (rest.isEmpty())
                return std::nullopt;
            return OggiTodoRef{p.kind, rest};
        }
    }
    // Text without a listed prefix is taken whole as an action-item id. That includes "Deal:42",
    // whose capital letter keeps it from matching.
    return OggiTodoRef{Kind::actionItem, trimmed};
}

std::optional<QString> OggiTodoRef::dealId() const
{
    // Wrapping the id explicitly gives both branches of the conditional a common type. For a given
    // reference, one of dealId and actionItemId has a value and the other has none.
    return kind == Kind::deal ? std::optional<QString>(id) : std::nullopt;
}

std::optional<QString> OggiTodoRef::actionItemId() const
{
    return kind == Kind::actionItem ? std::optional<QString>(id) : std::nullopt;
}

void OggiMessage::afterDecode(const DecodedKeys& keys)
{
    // Both members are read leniently, so a missing or wrongly typed one arrives here empty and
    // this single test covers it. An id made only of spaces passes; a text made only of spaces
    // does not.
    if (id.isEmpty() || isBlank(text))
        throw DecodeFailure(QStringLiteral("messaggio senza id o testo"), "text", DecodeError::Kind::invalidValue);
    // A lenient read leaves the initial `normal` both when the size is missing and when it is
    // unreadable. These tests single out a size that was sent, is not null and failed to read: a
    // number 5 becomes `unknown`, a missing key stays `normal`.
    if (keys.contains("size") && !keys.isNull("size") && !keys.wasRead("size"))
        size = OggiMessageSize::unknown;
    // Unlisted texts can decode to `unknown` rather than fail, so the lossy list alone would not
    // drop them.
    fusedKinds.removeAll(OggiMessageKind::unknown);
}

bool OggiMessage::isBig() const { return size == OggiMessageSize::big || isBigByDefault(kind); }

// A message without an expiry never expires.
bool OggiMessage::isExpired(Date now) const { return expiresAt && expiresAt->secondsSince1970 <= now.secondsSince1970; }

std::optional<OggiChip> OggiMessage::primaryChip() const
{
    if (chips.isEmpty())
        return std::nullopt;
    // With several primary chips the earliest in the list wins.
    const auto it = std::find_if(chips.cbegin(), chips.cend(), [](const OggiChip& chip) { return chip.primary; });
    return it != chips.cend() ? *it : chips.first();
}

bool OggiMessage::relatesToCardScan(const std::optional<QString>& name) const
{
    // Checked before the name, so a scan-card chip is enough even when no name is given.
    if (std::any_of(chips.cbegin(), chips.cend(),
                    [](const OggiChip& chip) { return chip.verb() == OggiChipVerb::scanCard; }))
        return true;
    if (!name)
        return false;
    const QString trimmed = name->trimmed();
    // Very short names would turn up inside ordinary words. "Li" is refused, while a name of three
    // characters is searched for.
    if (graphemeCount(trimmed) <= 2)
        return false;
    // This is a substring search, not a word match: "Anna" is also found in "Hannah".
    return text.contains(trimmed, Qt::CaseInsensitive);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::OggiMessage)
