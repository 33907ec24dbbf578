#include "Models/Today/TodayMessage.h"

#include "Models/Common/Graphemes.h"
#include "Models/Today/TodayJson.h"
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
    const QString trimmed = todoId->trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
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
    return OggiTodoRef{Kind::actionItem, trimmed};
}

std::optional<QString> OggiTodoRef::dealId() const
{
    return kind == Kind::deal ? std::optional<QString>(id) : std::nullopt;
}

std::optional<QString> OggiTodoRef::actionItemId() const
{
    return kind == Kind::actionItem ? std::optional<QString>(id) : std::nullopt;
}

bool OggiMessage::isBig() const { return size == OggiMessageSize::big || isBigByDefault(kind); }

bool OggiMessage::isExpired(Date now) const { return expiresAt && expiresAt->secondsSince1970 <= now.secondsSince1970; }

std::optional<OggiChip> OggiMessage::primaryChip() const
{
    if (chips.isEmpty())
        return std::nullopt;
    const auto it = std::find_if(chips.cbegin(), chips.cend(), [](const OggiChip& chip) { return chip.primary; });
    return it != chips.cend() ? *it : chips.first();
}

bool OggiMessage::relatesToCardScan(const std::optional<QString>& name) const
{
    if (std::any_of(chips.cbegin(), chips.cend(),
                    [](const OggiChip& chip) { return chip.verb() == OggiChipVerb::scanCard; }))
        return true;
    if (!name)
        return false;
    const QString trimmed = name->trimmed();
    if (graphemeCount(trimmed) <= 2)
        return false;
    return text.contains(trimmed, Qt::CaseInsensitive);
}

} // namespace talvo::models

namespace talvo {

using models::OggiMessage;
using models::OggiMessageKind;
using models::OggiMessageSize;
namespace tj = models::todayjson;

bool JsonCodec<OggiMessage>::decode(const json::value& v, OggiMessage& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const auto id = tj::text(object, "id");
    const auto text = tj::text(object, "text");
    if (!id || id->isEmpty() || !text || isBlank(*text))
        throw DecodeFailure(QStringLiteral("messaggio senza id o testo"), "text");
    out = OggiMessage{};
    out.id = *id;
    out.text = *text;
    out.kind = tj::wireCase(tj::member(object, "kind"), OggiMessageKind::unknown);
    out.widget = tj::lenientRecord<models::ChatWidget>(object, "widget", ctx);
    out.todoId = tj::text(object, "todoId");
    out.chips = tj::lossyList<models::OggiChip>(object, "chips", ctx);
    out.priority = tj::number(object, "priority");
    out.relevance = tj::number(object, "relevance");
    out.expiresAt = tj::zonedInstant(tj::member(object, "expiresAt"), ctx);
    out.label = tj::text(object, "label");
    // Missing or null asks for nothing in particular; anything unreadable is an unknown size.
    const json::value* size = tj::member(object, "size");
    out.size = !size || size->is_null() ? OggiMessageSize::normal : tj::wireCase(size, OggiMessageSize::unknown);
    out.subjectKey = tj::text(object, "subjectKey");
    if (const json::value* fused = tj::member(object, "fusedKinds"); fused && fused->is_array()) {
        for (const json::value& element : fused->get_array()) {
            const OggiMessageKind kind = tj::wireCase(&element, OggiMessageKind::unknown);
            if (kind != OggiMessageKind::unknown)
                out.fusedKinds.append(kind);
        }
    }
    out.line = tj::text(object, "line");
    out.recap = tj::lenientRecord<models::OggiRecap>(object, "recap", ctx);
    return true;
}

json::value JsonCodec<OggiMessage>::encode(const OggiMessage& value, const Options& o, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["id"] = tj::textValue(value.id);
    object["kind"] = tj::wireValue(value.kind);
    object["text"] = tj::textValue(value.text);
    if (value.widget) {
        KeyGuard guard(ctx.path, "widget");
        object["widget"] = encodeValue(*value.widget, o, ctx);
    }
    if (value.todoId)
        object["todoId"] = tj::textValue(*value.todoId);
    {
        KeyGuard guard(ctx.path, "chips");
        object["chips"] = detail::encodeList(value.chips, Options(), ctx);
    }
    if (value.priority)
        object["priority"] = *value.priority;
    if (value.relevance)
        object["relevance"] = *value.relevance;
    if (value.expiresAt)
        object["expiresAt"] = tj::millisValue(*value.expiresAt);
    if (value.label)
        object["label"] = tj::textValue(*value.label);
    object["size"] = tj::wireValue(value.size);
    if (value.subjectKey)
        object["subjectKey"] = tj::textValue(*value.subjectKey);
    if (!value.fusedKinds.isEmpty()) {
        json::array kinds;
        for (OggiMessageKind kind : value.fusedKinds)
            kinds.push_back(tj::wireValue(kind));
        object["fusedKinds"] = std::move(kinds);
    }
    if (value.line)
        object["line"] = tj::textValue(*value.line);
    if (value.recap) {
        KeyGuard guard(ctx.path, "recap");
        object["recap"] = encodeValue(*value.recap, Options(), ctx);
    }
    return result;
}

} // namespace talvo
