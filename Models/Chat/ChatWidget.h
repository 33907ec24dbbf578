#pragma once

// A typed card of the assistant's answer (a deal card, a quote draft, the
// day's agenda...), rendered from a free-form data object, with optional
// buttons. It arrives from the service as JSON or is built on the client from
// a tool's output. A type this client does not know keeps its text and is
// written back unchanged.

#include "Models/Chat/ChatToolInvocation.h"
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace talvo::models {

enum class ChatWidgetType {
    agenda,
    recordsTouched,
    dealCard,
    dealDetail,
    contactCard,
    quoteDraft,
    quoteCard,
    quoteList,
    emailDraft,
    pipelineNumbers,
    objective,
    objectiveClosure,
    interaction,
    task,
    eventChange,
    closeDeals,
    confirmations,
    stakeholder,
    audio,
    dailyBriefing,
    metricsCard,
    companyCard,
    analyticsDashboard,
    eveningRecap,
    memoryCandidate,
    meetingBrief,
    unknown,
};
const EnumTable<ChatWidgetType>& enumTable(ChatWidgetType);

namespace ChatWidgetTypes {
// Every type but `unknown` and those added after the first release of the cards.
QList<ChatWidgetType> baseCases();
// The type that a tool's output is shown as, for the tools that have one.
std::optional<ChatWidgetType> forTool(const QString& toolName);
} // namespace ChatWidgetTypes

enum class ChatWidgetState { normal, byOrvel, undone, confirmed, loading, error, unknown };
const EnumTable<ChatWidgetState>& enumTable(ChatWidgetState);

struct ChatWidgetAction {
    QString id;
    QString label;
    bool primary = false;
    std::optional<QString> targetId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::lenient);
        v(r.label, "label", Field::lenient);
        v(r.primary, "primary", Field::lenient);
        v(r.targetId, "targetId", Field::lenient);
    }
    // "azione senza id" (key "id") without an id; without a label, the id.
    void afterDecode(const DecodedKeys& keys);

    friend bool operator==(const ChatWidgetAction&, const ChatWidgetAction&) = default;
};

struct ChatWidget {
    ChatWidgetType type = ChatWidgetType::unknown;
    // The type text as received, so that an unknown type survives a round trip.
    QString rawType;
    CodableJSON::Object data;
    QList<ChatWidgetAction> actions;
    ChatWidgetState state = ChatWidgetState::normal;
    std::optional<QString> fallbackText;

    ChatWidget() = default;
    // Without a raw type, the wire text of the type.
    ChatWidget(ChatWidgetType type, CodableJSON::Object data, QList<ChatWidgetAction> actions = {},
               ChatWidgetState state = ChatWidgetState::normal, std::optional<QString> fallbackText = std::nullopt,
               std::optional<QString> rawType = std::nullopt);

    // A widget from a tool's output: nothing when the output is absent or
    // reports an error, or when neither its "widgetType" nor the tool names a
    // known type.
    static std::optional<ChatWidget> fromToolOutput(const QString& toolName, const std::optional<QVariantMap>& output);

    // The data in Qt's untyped form.
    QVariantMap dataObject() const;
    // The JSON text that decodePayload reads: the member `key` of the data when
    // it has one, else the whole data.
    QByteArray payloadJson(const std::optional<QString>& key = std::nullopt) const;
    // The CRM record the widget opens, by its type; identifiers must be safe for a record link.
    std::optional<ChatRecordDestination> destination() const;

    // Actions that cannot be read are left out; only the state differs from `normal` is written.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.rawType, "type", Field::lenient);
        v(r.type, "type", Field::lenient | Field::decodeOnly);
        v(r.data, "data", Field::lenient);
        v(r.actions, "actions", Field::lenient | Field::omitEmpty | ListCoding::lossy);
        v(r.state, "state", Field::lenient | Field::omitEmpty);
        v(r.fallbackText, "fallbackText", Field::lenient);
    }
    // "widget senza type" (key "type") without a type; a state the client does not know is `normal`.
    void afterDecode();

    friend bool operator==(const ChatWidget&, const ChatWidget&) = default;
};

} // namespace talvo::models

// "azione senza id" when the id is missing, not a text or empty.
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatWidgetAction)
// "widget senza type" when the type is missing, not a text or empty; the rest is lenient.
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatWidget)
