/*
 * Builds chat widgets from tool results or decoded JSON, and works out which record a widget
 * opens. The enum tables tie types and states to their wire texts. A tool's output becomes a
 * widget through the type it names, else through the tool's own name, and is carried on as a JSON
 * object. The destination is then read from that object by rules that depend on the type, while
 * the afterDecode steps check and complete what came from JSON.
 */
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

// The unnamed argument only selects the overload by its type. The table is a local static, built
// at the first call and shared by reference after that.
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

// The unknown entry matters for decoding: ChatWidget::afterDecode turns that state into normal.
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
    // An exclusion list: a type added to the enumeration shows up among the base cases unless it
    // is also entered here.
    static const T later[] = {
        T::unknown,   T::dailyBriefing, T::metricsCard,  T::companyCard,     T::analyticsDashboard,
        T::quoteCard, T::quoteList,     T::eveningRecap, T::memoryCandidate, T::meetingBrief};
    QList<T> cases;
    // The result keeps the order of allCases; the order of the list above has no effect.
    for (T type : allCases<T>())
        if (std::find(std::begin(later), std::end(later), type) == std::end(later))
            cases.append(type);
    return cases;
}

// Matches the whole name, case included. Several tools may share a type: "get_deal_details" and
// "show_deal_brief" both give dealDetail, while "Get_deal_details" gives nothing.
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

// Inside the initialisers the names mean the parameters, not the members. A caller that passes
// rawType keeps that exact text even where type is unknown; without it the text is derived from
// type.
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
    // The mere presence of an "error" key rules the widget out, whatever its value.
    if (!output || output->contains(QStringLiteral("error")))
        return std::nullopt;
    std::optional<ChatWidgetType> type;
    const QVariant named = output->value(QStringLiteral("widgetType"));
    // A "widgetType" of another kind, such as a number, is ignored and leaves the choice to the
    // tool's name.
    if (named.typeId() == QMetaType::QString)
        type = caseFromWire<ChatWidgetType>(named.toString());
    // The tool's name is consulted only when no type was read at all. A "widgetType" read as
    // unknown is not replaced by the tool's type, and the next check then refuses it.
    if (!type)
        type = ChatWidgetTypes::forTool(toolName);
    if (!type || *type == ChatWidgetType::unknown)
        return std::nullopt;
    // Through JSON text, as the output would travel: a value JSON cannot hold makes no widget.
    const QJsonObject object = QJsonObject::fromVariantMap(*output);
    const auto parsed = CodableJSON::parse(QString::fromUtf8(QJsonDocument(object).toJson(QJsonDocument::Compact)));
    // The kind is checked before objectValue() is dereferenced below.
    if (!parsed || parsed->kind() != CodableJSON::Kind::object)
        return std::nullopt;
    return ChatWidget(*type, *parsed->objectValue());
}

QVariantMap ChatWidget::dataObject() const { return foundationMap(data); }

// With data {"quote":{"n":1}}, the key "quote" writes {"n":1}. No key, or one that data lacks such
// as "deal", writes the whole object.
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

// A missing id and one that fails the check look the same to the callers, which is what lets them
// move on to the next key.
std::optional<QString> safeMember(const CodableJSON::Object& data, const char* key)
{
    return ChatRecordDestination::safeRecordId(stringForKey(data, QLatin1String(key)));
}

// A deal, else a contact, else a company, each by its own id key.
std::optional<ChatRecordDestination> widgetRecordByIds(const CodableJSON::Object& data)
{
    // With dealId "a b" and contactId "c7", the space rules out the deal and the result is contact
    // c7.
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

// The switch decides which keys count for each type, since a plain "id" means a deal on one card
// and a contact or company on another.
std::optional<ChatRecordDestination> ChatWidget::destination() const
{
    using T = ChatWidgetType;
    switch (type) {
    case T::dealCard:
    case T::dealDetail:
        // The card's own "id" comes first: id "d1" with dealId "d2" opens d1, and d2 is used only
        // when "id" is missing or refused.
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
        // The deal inside the quote takes precedence over ids at the top level, which still serve
        // when the quote is absent, empty or without a usable dealId.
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
        // A plain "id" is not looked at here, so data holding only that key leads nowhere.
        return widgetRecordByIds(data);
    case T::eventChange: {
        // Read ahead of the event because it serves twice: as the event's linked deal, and as the
        // destination itself when "eventId" is unusable.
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
    // A type without a case above opens no record, and a new one stays that way until it gets its
    // own case.
    default:
        return std::nullopt;
    }
}

void ChatWidgetAction::afterDecode(const DecodedKeys& keys)
{
    // An action without an id fails the decoding instead of being kept, and this also ensures that
    // the label fallback below is never empty.
    if (id.isEmpty())
        throw DecodeFailure(QStringLiteral("azione senza id"), "id", DecodeError::Kind::invalidValue);
    // The test is whether the key was read, not whether the label is empty, so a label that was
    // read is left alone.
    if (!keys.wasRead("label"))
        label = id;
}

void ChatWidget::afterDecode()
{
    // Only the raw text is required: a widget whose type is unknown still passes as long as that
    // text is not empty.
    if (rawType.isEmpty())
        throw DecodeFailure(QStringLiteral("widget senza type"), "type", DecodeError::Kind::invalidValue);
    // Unlike the type, the state has no raw text beside it, so an unrecognised one is simply shown
    // as normal from here on.
    if (state == ChatWidgetState::unknown)
        state = ChatWidgetState::normal;
}

} // namespace talvo::models

// These stand at global scope, hence the fully qualified names.
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatWidgetAction)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatWidget)
