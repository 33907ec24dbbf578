/*
 * Builds the parameters of a chat list request, compares account keys and supplies the flags of a
 * turn. Optional filters that are absent or unusable are left out of the request. In the account
 * rules a missing workspace id counts as unknown, not as different.
 */
#include "Models/Chat/ChatListQuery.h"

#include "Models/Chat/CrmEntityId.h"
#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"

#include <cmath>
#include <limits>

TALVO_DEFINE_JSON_CODEC(talvo::models::ChatTurnFlags)

namespace talvo::models {

QMap<QString, QString> ChatListQuery::queryParameters() const
{
    QMap<QString, QString> parameters;
    parameters.insert(QStringLiteral("limit"), QString::number(limit));
    if (before) {
        // Beyond what 64 bits of milliseconds hold, the nearest end of the range.
        const double ms = before->secondsSince1970 * 1000.0;
        // NaN has no nearest end of the range, so it keeps this 0.
        qint64 value = 0;
        if (const auto checked = checkedInteger<qint64>(ms))
            value = *checked;
        else if (!std::isnan(ms))
            value = ms > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
        parameters.insert(QStringLiteral("before"), QString::number(value));
    }
    // The whole id must be valid: one followed by a line break would put that
    // break into the request and ask for a thread that does not exist.
    QStringList valid;
    // The limit counts valid ids only, so invalid ones take no place. Order and duplicates are
    // kept.
    for (const QString& id : ids) {
        if (valid.size() == maxIds)
            break;
        if (CrmEntityId::isValid(id))
            valid.append(id);
    }
    if (!valid.isEmpty())
        parameters.insert(QStringLiteral("ids"), valid.join(QLatin1Char(',')));
    if (q) {
        const QString trimmed = q->trimmed();
        if (!trimmed.isEmpty())
            parameters.insert(QStringLiteral("q"), trimmed);
    }
    // The two are sent together or not at all.
    if (entityType && entityId && !entityId->isEmpty()) {
        parameters.insert(QStringLiteral("entityType"), *entityType);
        parameters.insert(QStringLiteral("entityId"), *entityId);
    }
    return parameters;
}

namespace ChatAccountScope {

bool hasChanged(const std::optional<ChatAccountKey>& previous, const std::optional<ChatAccountKey>& current)
{
    // Gaining an account is no change, but losing one is.
    if (!previous)
        return false;
    if (!current)
        return true;
    if (previous->uid != current->uid)
        return true;
    // A workspace change needs both ids known: from none to "w1" is no change, from "w1" to "w2"
    // is.
    return previous->workspaceId && current->workspaceId && *previous->workspaceId != *current->workspaceId;
}

bool matches(const std::optional<ChatAccountKey>& current, const std::optional<QString>& uid,
             const std::optional<QString>& workspaceId)
{
    if (!current)
        return false;
    // An absent or empty uid or workspace sets no condition. With "u1" in "w1" signed in, "u1"
    // alone matches, and "u1" with "w2" does not.
    if (uid && !uid->isEmpty() && *uid != current->uid)
        return false;
    if (workspaceId && !workspaceId->isEmpty() && current->workspaceId && *current->workspaceId != *workspaceId)
        return false;
    return true;
}

} // namespace ChatAccountScope

namespace ChatClientCapabilities {

QStringList widgets() { return {QStringLiteral("email_draft")}; }

QString source(bool fromTodayPage) { return fromTodayPage ? QStringLiteral("oggi") : QStringLiteral("ios"); }

// The values are given by position, so their order must follow that of ChatTurnFlags.
ChatTurnFlags turnFlags(bool fromTodayPage) { return {source(fromTodayPage), widgets()}; }

} // namespace ChatClientCapabilities

} // namespace talvo::models
