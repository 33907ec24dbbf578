/*
 * Keeps a tool call's JSON texts readable as objects and turns loosely typed chat data into a
 * record to open. The output is parsed when it is set and then served from the cache, while the
 * arguments are parsed on request. Record ids pass through one check before they become a
 * destination.
 */
#include "Models/Chat/ChatToolInvocation.h"

#include "Models/Chat/OggiSafeURL.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QUrl>

#include <cmath>

namespace talvo::models {

std::optional<DecodedJSONObject> DecodedJSONObject::parse(const QString& text)
{
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(text.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return std::nullopt;
    return DecodedJSONObject{text, document.object().toVariantMap()};
}

ChatToolInvocation::ChatToolInvocation(QString id, QString name, QString argsJson, State state,
                                       std::optional<QString> outputJson)
    : id(std::move(id)), name(std::move(name)), argsJson(std::move(argsJson)), state(std::move(state))
{
    // Goes through the setter so that the cache matches the text from construction on.
    setOutputJson(std::move(outputJson));
}

void ChatToolInvocation::setOutputJson(std::optional<QString> outputJson)
{
    outputJson_ = std::move(outputJson);
    // Text that is not a JSON object stays available through outputJson() but leaves the cache
    // empty, so output() then gives nothing.
    outputCache_ = outputJson_ ? DecodedJSONObject::parse(*outputJson_) : std::nullopt;
}

std::optional<QVariantMap> ChatToolInvocation::arguments() const
{
    if (auto parsed = DecodedJSONObject::parse(argsJson))
        return std::move(parsed->value);
    return std::nullopt;
}

std::optional<QVariantMap> ChatToolInvocation::output() const
{
    if (outputCache_)
        return outputCache_->value;
    return std::nullopt;
}

QString ChatRecordDestination::id() const
{
    switch (kind) {
    case Kind::deal:
        return QStringLiteral("deal:") + recordId;
    case Kind::contact:
        return QStringLiteral("contact:") + recordId;
    case Kind::company:
        return QStringLiteral("company:") + recordId;
    case Kind::event:
        // Leaves the switch for the return below, which also gives the function a result on every
        // path.
        break;
    }
    return QStringLiteral("event:") + recordId;
}

std::optional<QString> ChatRecordDestination::safeRecordId(const std::optional<QString>& id)
{
    if (!id)
        return std::nullopt;
    // The rule by which the today page builds its record links.
    if (!OggiSafeURL::isValidIdentifier(*id))
        return std::nullopt;
    // The record link that the identifier ends up in must be buildable too.
    const QUrl link(QStringLiteral("quenta://deals/") + *id, QUrl::StrictMode);
    if (!link.isValid())
        return std::nullopt;
    return id;
}

std::optional<ChatRecordDestination> ChatRecordDestination::fromEventData(const CodableJSON::Object& data)
{
    const auto dealId = safeRecordId(stringForKey(data, QStringLiteral("dealId")));
    // The event wins when both ids pass: id "e7" with dealId "d42" gives event e7 linked to deal
    // d42. An id that fails the check counts as missing, and the deal alone is tried.
    if (const auto id = safeRecordId(stringForKey(data, QStringLiteral("id")))) {
        std::optional<Date> startAt;
        // A start that is missing or not finite costs the event its time, not the destination.
        if (const auto ms = doubleForKey(data, QStringLiteral("startAt")); ms && std::isfinite(*ms))
            startAt = Date::fromMilliseconds(*ms);
        return event(*id, startAt, dealId);
    }
    if (dealId)
        return deal(*dealId);
    return std::nullopt;
}

} // namespace talvo::models
