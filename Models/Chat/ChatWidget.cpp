#include "Models/Chat/ChatWidget.h"

#include "Models/Chat/detail/JsonTree.h"
#include "Support/Coding/WireText.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace talvo::models {

const EnumTable<ChatWidgetType>& enumTable(ChatWidgetType)
{
    using T = ChatWidgetType;
    static const auto table = EnumTable<T>::withUnknown(T::unknown,
                                                        {
                                                            {T::agenda, "agenda"},
                                                            {T::recordsTouched, "records_touched"},
                                                            {T::dealCard, "deal_card"},
                                                            {T::dealDetail, "deal_detail"},
                                                            {T::contactCard, "contact_card"},
                                                            {T::quoteDraft, "quote_draft"},
                                                            {T::quoteCard, "quote_card"},
                                                            {T::quoteList, "quote_list"},
                                                            {T::emailDraft, "email_draft"},
                                                            {T::pipelineNumbers, "pipeline_numbers"},
                                                            {T::objective, "objective"},
                                                            {T::objectiveClosure, "objective_closure"},
                                                            {T::interaction, "interaction"},
                                                            {T::task, "task"},
                                                            {T::eventChange, "event_change"},
                                                            {T::closeDeals, "close_deals"},
                                                            {T::confirmations, "confirmations"},
                                                            {T::stakeholder, "stakeholder"},
                                                            {T::audio, "audio"},
                                                            {T::dailyBriefing, "daily_briefing"},
                                                            {T::metricsCard, "metrics_card"},
                                                            {T::companyCard, "company_card"},
                                                            {T::analyticsDashboard, "analytics_dashboard"},
                                                            {T::eveningRecap, "evening_recap"},
                                                            {T::memoryCandidate, "memory_candidate"},
                                                            {T::meetingBrief, "meeting_brief"},
                                                            {T::unknown, "unknown"},
                                                        });
    return table;
}

const EnumTable<ChatWidgetState>& enumTable(ChatWidgetState)
{
    using S = ChatWidgetState;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {
                                                            {S::normal, "normal"},
                                                            {S::byOrvel, "by_orvel"},
                                                            {S::undone, "undone"},
                                                            {S::confirmed, "confirmed"},
                                                            {S::loading, "loading"},
                                                            {S::error, "error"},
                                                            {S::unknown, "unknown"},
                                                        });
    return table;
}

namespace ChatWidgetTypes {

QList<ChatWidgetType> baseCases()
{
    using T = ChatWidgetType;
    static const T later[] = {
        T::unknown,   T::dailyBriefing, T::metricsCard,  T::companyCard,     T::analyticsDashboard,
        T::quoteCard, T::quoteList,     T::eveningRecap, T::memoryCandidate, T::meetingBrief};
    QList<T> cases;
    for (T type : allCases<T>())
        if (std::find(std::begin(later), std::end(later), type) == std::end(later))
            cases.append(type);
    return cases;
}

std::optional<ChatWidgetType> forTool(const QString& toolName)
{
    using T = ChatWidgetType;
    static const std::pair<const char*, T> tools[] = {
        {"get_deal_details", T::dealDetail},          {"show_deal_brief", T::dealDetail},
        {"get_pipeline_summary", T::pipelineNumbers}, {"show_pipeline_board", T::pipelineNumbers},
        {"get_daily_briefing", T::dailyBriefing},     {"show_daily_briefing", T::dailyBriefing},
        {"show_metrics_card", T::metricsCard},        {"get_company_card", T::companyCard},
        {"show_company_card", T::companyCard},        {"show_analytics_dashboard", T::analyticsDashboard},
        {"get_meeting_brief", T::meetingBrief},
    };
    for (const auto& [tool, type] : tools)
        if (toolName == QLatin1String(tool))
            return type;
    return std::nullopt;
}

} // namespace ChatWidgetTypes

ChatWidget::ChatWidget(ChatWidgetType type, CodableJSON::Object data, QList<ChatWidgetAction> actions,
                       ChatWidgetState state, std::optional<QString> fallbackText, std::optional<QString> rawType)
    : type(type)
    , rawType(rawType ? std::move(*rawType) : wireString(type))
    , data(std::move(data))
    , actions(std::move(actions))
    , state(state)
    , fallbackText(std::move(fallbackText))
{
}

std::optional<ChatWidget> ChatWidget::fromToolOutput(const QString& toolName, const std::optional<QVariantMap>& output)
{
    if (!output || output->contains(QStringLiteral("error")))
        return std::nullopt;
    std::optional<ChatWidgetType> type;
    const QVariant named = output->value(QStringLiteral("widgetType"));
    if (named.typeId() == QMetaType::QString)
        type = caseFromWire<ChatWidgetType>(named.toString());
    if (!type)
        type = ChatWidgetTypes::forTool(toolName);
    if (!type || *type == ChatWidgetType::unknown)
        return std::nullopt;
    // Through JSON text, as the output would travel: a value JSON cannot hold makes no widget.
    const QJsonObject object = QJsonObject::fromVariantMap(*output);
    const auto parsed = CodableJSON::parse(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    if (!parsed || parsed->kind() != CodableJSON::Kind::object)
        return std::nullopt;
    return ChatWidget(*type, *parsed->objectValue());
}

QVariantMap ChatWidget::dataObject() const { return foundationMap(data); }

QByteArray ChatWidget::payloadJson(const std::optional<QString>& key) const
{
    if (key) {
        const auto it = data.constFind(*key);
        if (it != data.constEnd())
            return writeJson(chatjson::toTree(it.value()));
    }
    return writeJson(chatjson::toTree(data));
}

namespace {

std::optional<QString> safeMember(const CodableJSON::Object& data, const char* key)
{
    return ChatRecordDestination::safeRecordId(stringForKey(data, QLatin1String(key)));
}

// A deal, else a contact, else a company, each by its own id key.
std::optional<ChatRecordDestination> widgetRecordByIds(const CodableJSON::Object& data)
{
    if (auto id = safeMember(data, "dealId"))
        return ChatRecordDestination::deal(*id);
    if (auto id = safeMember(data, "contactId"))
        return ChatRecordDestination::contact(*id);
    if (auto id = safeMember(data, "companyId"))
        return ChatRecordDestination::company(*id);
    return std::nullopt;
}

std::optional<QString> widgetFirstSafe(const CodableJSON::Object& data, const char* first, const char* second)
{
    if (auto id = safeMember(data, first))
        return id;
    return safeMember(data, second);
}

} // namespace

std::optional<ChatRecordDestination> ChatWidget::destination() const
{
    using T = ChatWidgetType;
    switch (type) {
    case T::dealCard:
    case T::dealDetail:
        if (auto id = widgetFirstSafe(data, "id", "dealId"))
            return ChatRecordDestination::deal(*id);
        return std::nullopt;
    case T::contactCard:
        if (auto id = widgetFirstSafe(data, "id", "contactId"))
            return ChatRecordDestination::contact(*id);
        return std::nullopt;
    case T::companyCard:
        if (auto id = widgetFirstSafe(data, "id", "companyId"))
            return ChatRecordDestination::company(*id);
        return std::nullopt;
    case T::quoteCard: {
        const auto quote = objectForKey(data, QStringLiteral("quote"));
        if (quote && !quote->isEmpty()) {
            if (auto id = safeMember(*quote, "dealId"))
                return ChatRecordDestination::deal(*id);
        }
        return widgetRecordByIds(data);
    }
    case T::quoteDraft:
    case T::interaction:
    case T::task:
        return widgetRecordByIds(data);
    case T::eventChange: {
        const auto dealId = safeMember(data, "dealId");
        if (auto id = safeMember(data, "eventId")) {
            std::optional<Date> startAt;
            if (const auto ms = doubleForKey(data, QStringLiteral("startAt")); ms && std::isfinite(*ms))
                startAt = Date::fromMilliseconds(*ms);
            return ChatRecordDestination::event(*id, startAt, dealId);
        }
        if (dealId)
            return ChatRecordDestination::deal(*dealId);
        return std::nullopt;
    }
    default:
        return std::nullopt;
    }
}

} // namespace talvo::models

namespace talvo {

using models::ChatWidget;
using models::ChatWidgetAction;
using models::ChatWidgetState;
using models::ChatWidgetType;

namespace {

std::optional<QString> widgetText(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->value().is_string())
        return std::nullopt;
    const json::string& s = it->value().get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

json::value widgetTextValue(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

bool JsonCodec<ChatWidgetAction>::decode(const json::value& v, ChatWidgetAction& out, const Options&,
                                         DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const auto id = widgetText(object, "id");
    if (!id || id->isEmpty())
        throw DecodeFailure(QStringLiteral("azione senza id"), "id");
    out.id = *id;
    out.label = widgetText(object, "label").value_or(*id);
    const auto primary = object.find("primary");
    out.primary = primary != object.end() && primary->value().is_bool() && primary->value().get_bool();
    out.targetId = widgetText(object, "targetId");
    return true;
}

json::value JsonCodec<ChatWidgetAction>::encode(const ChatWidgetAction& value, const Options&, EncodeContext&)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["id"] = widgetTextValue(value.id);
    object["label"] = widgetTextValue(value.label);
    object["primary"] = value.primary;
    if (value.targetId)
        object["targetId"] = widgetTextValue(*value.targetId);
    return result;
}

bool JsonCodec<ChatWidget>::decode(const json::value& v, ChatWidget& out, const Options&, DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const QString rawType = widgetText(object, "type").value_or(QString());
    if (rawType.isEmpty())
        throw DecodeFailure(QStringLiteral("widget senza type"), "type");
    out.rawType = rawType;
    out.type = caseFromWire<ChatWidgetType>(rawType).value_or(ChatWidgetType::unknown);

    out.data.clear();
    if (const auto data = object.find("data"); data != object.end() && data->value().is_object()) {
        if (auto converted = models::chatjson::fromTree(data->value()))
            out.data = *converted->objectValue();
    }

    out.actions.clear();
    if (const auto actions = object.find("actions"); actions != object.end() && actions->value().is_array()) {
        KeyGuard key(ctx.path, "actions");
        const json::array& list = actions->value().get_array();
        for (std::size_t i = 0; i < list.size(); ++i) {
            KeyGuard index(ctx.path, i);
            ChatWidgetAction action;
            try {
                decodeValue(list[i], action, Options(), ctx);
            } catch (const DecodeError& error) {
                ctx.skipped(error);
                continue;
            }
            out.actions.append(std::move(action));
        }
    }

    out.state = ChatWidgetState::normal;
    if (const auto state = widgetText(object, "state")) {
        const auto known = caseFromWire<ChatWidgetState>(*state);
        if (known && *known != ChatWidgetState::unknown)
            out.state = *known;
    }
    out.fallbackText = widgetText(object, "fallbackText");
    return true;
}

json::value JsonCodec<ChatWidget>::encode(const ChatWidget& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["type"] = widgetTextValue(value.rawType);
    object["data"] = models::chatjson::toTree(value.data);
    if (!value.actions.isEmpty()) {
        KeyGuard key(ctx.path, "actions");
        object["actions"] = detail::encodeList(value.actions, Options(), ctx);
    }
    if (value.state != ChatWidgetState::normal)
        object["state"] = widgetTextValue(wireString(value.state));
    if (value.fallbackText)
        object["fallbackText"] = widgetTextValue(*value.fallbackText);
    return result;
}

} // namespace talvo
