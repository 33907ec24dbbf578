#include "Models/Chat/ChatModelOptions.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

#include <QHashFunctions>

namespace talvo {

using models::ChatModelOption;
using models::ChatTierOption;

namespace {

constexpr qsizetype shortLabelLimit = 18;
constexpr qsizetype shortLabelCut = 17;

// A string that is not empty; anything else (missing, null, another type, "") counts as absent.
std::optional<QString> modelOptionText(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->value().is_string() || it->value().get_string().empty())
        return std::nullopt;
    const json::string& s = it->value().get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

bool modelOptionFlag(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it != object.end() && it->value().is_bool() && it->value().get_bool();
}

json::value modelOptionTextValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// The only failure of an option: its id missing or not a string.
const json::object& modelOptionObjectWithId(const json::value& v, QString& id, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    KeyGuard key(ctx.path, "id");
    const auto it = object.find("id");
    if (it == object.end() || it->value().is_null())
        ctx.missing();
    if (!it->value().is_string())
        ctx.wrongType("un testo", it->value());
    const json::string& s = it->value().get_string();
    id = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    return object;
}

// The first character upper-cased in full (one letter may become several), the rest as it is.
QString capitalisedTierId(const QString& id)
{
    if (id.isEmpty())
        return id;
    const qsizetype firstLength = id.at(0).isHighSurrogate() && id.size() > 1 ? 2 : 1;
    return id.left(firstLength).toUpper() + id.mid(firstLength);
}

template <class Option>
std::optional<Option> firstDefaultOption(const QList<Option>& options)
{
    for (const Option& option : options) {
        if (option.isDefault)
            return option;
    }
    if (options.isEmpty())
        return std::nullopt;
    return options.first();
}

} // namespace

bool JsonCodec<ChatModelOption>::decode(const json::value& v, ChatModelOption& out, const Options&, DecodeContext& ctx)
{
    QString id;
    const json::object& object = modelOptionObjectWithId(v, id, ctx);
    out.id = id;
    // Split at the first ":" only, so a model name keeps any later colon.
    if (const qsizetype colon = id.indexOf(QLatin1Char(':')); colon >= 0) {
        out.provider = id.left(colon);
        out.model = id.mid(colon + 1);
    } else {
        out.provider = QString();
        out.model = id;
    }
    if (auto provider = modelOptionText(object, "provider"))
        out.provider = *provider;
    if (auto model = modelOptionText(object, "model"))
        out.model = *model;
    out.label = modelOptionText(object, "label").value_or(out.model);
    out.isDefault = modelOptionFlag(object, "isDefault");
    return true;
}

json::value JsonCodec<ChatModelOption>::encode(const ChatModelOption& value, const Options&, EncodeContext&)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["id"] = modelOptionTextValue(value.id);
    object["provider"] = modelOptionTextValue(value.provider);
    object["model"] = modelOptionTextValue(value.model);
    object["label"] = modelOptionTextValue(value.label);
    object["isDefault"] = value.isDefault;
    return result;
}

bool JsonCodec<ChatTierOption>::decode(const json::value& v, ChatTierOption& out, const Options&, DecodeContext& ctx)
{
    QString id;
    const json::object& object = modelOptionObjectWithId(v, id, ctx);
    out.id = id;
    out.label = modelOptionText(object, "label").value_or(capitalisedTierId(id));
    out.labelEn = modelOptionText(object, "labelEn").value_or(out.label);
    out.isDefault = modelOptionFlag(object, "isDefault");
    return true;
}

json::value JsonCodec<ChatTierOption>::encode(const ChatTierOption& value, const Options&, EncodeContext&)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["id"] = modelOptionTextValue(value.id);
    object["label"] = modelOptionTextValue(value.label);
    object["labelEn"] = modelOptionTextValue(value.labelEn);
    object["isDefault"] = value.isDefault;
    return result;
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatModelsResponse)

namespace talvo::models {

QString ChatModelOption::shortLabel() const
{
    QString base = label.trimmed();
    if (base.isEmpty())
        base = model;
    QString result = base.section(QLatin1Char('('), 0, 0).trimmed();
    if (result.isEmpty())
        result = base;
    if (graphemeCount(result) <= shortLabelLimit)
        return result;
    return trimmedOfSpacesAndTabs(firstGraphemes(result, shortLabelCut)) + QChar(0x2026);
}

QString ChatTierOption::labelFor(const QLocale& locale) const
{
    return locale.language() == QLocale::English ? labelEn : label;
}

std::optional<ChatModelOption> ChatModelsResponse::defaultModel() const { return talvo::firstDefaultOption(models); }

std::optional<ChatTierOption> ChatModelsResponse::defaultTier() const { return defaultTier(tiers); }

std::optional<ChatTierOption> ChatModelsResponse::defaultTier(const QList<ChatTierOption>& tiers)
{
    return talvo::firstDefaultOption(tiers);
}

size_t qHash(const ChatModelOption& option, size_t seed) noexcept
{
    return qHashMulti(seed, option.id, option.provider, option.model, option.label, option.isDefault);
}

size_t qHash(const ChatTierOption& option, size_t seed) noexcept
{
    return qHashMulti(seed, option.id, option.label, option.labelEn, option.isDefault);
}

} // namespace talvo::models
