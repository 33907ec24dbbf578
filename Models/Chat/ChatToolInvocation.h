#pragma once

// A tool call of an assistant turn as the client tracks it, and the CRM record
// that a chat result opens.

#include "Models/Chat/CodableJSON.h"
#include "Support/Date.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace talvo::models {

// JSON text together with the object it holds. Equal when the texts are equal.
struct DecodedJSONObject {
    QString raw;
    QVariantMap value;

    // The text's top level must be an object; a scalar or an array gives nothing.
    static std::optional<DecodedJSONObject> parse(const QString& text);
    friend bool operator==(const DecodedJSONObject& a, const DecodedJSONObject& b) { return a.raw == b.raw; }
};

class ChatToolInvocation {
public:
    struct State {
        enum class Kind { completed, failed, pending, awaitingUser, running, cancelled };
        Kind kind = Kind::pending;
        // The summary of `completed` (may be absent), the reason of `failed`.
        std::optional<QString> text;

        static State completed(std::optional<QString> summary) { return {Kind::completed, std::move(summary)}; }
        static State failed(QString reason) { return {Kind::failed, std::move(reason)}; }
        static State of(Kind kind) { return {kind, std::nullopt}; }
        friend bool operator==(const State&, const State&) = default;
    };

    ChatToolInvocation(QString id, QString name, QString argsJson, State state,
                       std::optional<QString> outputJson = std::nullopt);

    QString id;
    QString name;
    QString argsJson;
    State state;

    const std::optional<QString>& outputJson() const { return outputJson_; }
    // Keeps the parsed cache in step with the text.
    void setOutputJson(std::optional<QString> outputJson);
    const std::optional<DecodedJSONObject>& outputCache() const { return outputCache_; }

    // argsJson parsed anew at every call; nothing when it is not a JSON object.
    std::optional<QVariantMap> arguments() const;
    // The object of the cached output.
    std::optional<QVariantMap> output() const;

    friend bool operator==(const ChatToolInvocation&, const ChatToolInvocation&) = default;

private:
    std::optional<DecodedJSONObject> outputCache_;
    std::optional<QString> outputJson_;
};

struct ChatRecordDestination {
    enum class Kind { deal, contact, company, event };
    Kind kind = Kind::deal;
    QString recordId;
    // Only for an event.
    std::optional<Date> startAt;
    std::optional<QString> dealId;

    static ChatRecordDestination deal(QString id) { return {Kind::deal, std::move(id), {}, {}}; }
    static ChatRecordDestination contact(QString id) { return {Kind::contact, std::move(id), {}, {}}; }
    static ChatRecordDestination company(QString id) { return {Kind::company, std::move(id), {}, {}}; }
    static ChatRecordDestination event(QString id, std::optional<Date> startAt, std::optional<QString> dealId)
    {
        return {Kind::event, std::move(id), startAt, std::move(dealId)};
    }

    // "deal:d42", "event:e7": the identity of the destination.
    QString id() const;

    // The identifier when it may go into a record link of the app: 1 to 80
    // ASCII letters, digits, "_" or "-", nothing trimmed.
    static std::optional<QString> safeRecordId(const std::optional<QString>& id);
    // An event by "id" (with "startAt" in milliseconds and a safe "dealId"),
    // else a deal by "dealId", else nothing.
    static std::optional<ChatRecordDestination> fromEventData(const CodableJSON::Object& data);

    friend bool operator==(const ChatRecordDestination&, const ChatRecordDestination&) = default;
};

} // namespace talvo::models
