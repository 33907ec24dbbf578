#pragma once

// Planning from a conversation: the due day of a follow-up, and the body and
// answer of scheduling a meeting with the other party.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

class QTimeZone;

namespace talvo::models {

// When a follow-up is due: today, tomorrow, the coming Monday or the day of a date.
class ConversationFollowUpDue {
public:
    enum class Kind { today, tomorrow, nextWeek, date };

    static ConversationFollowUpDue today() { return ConversationFollowUpDue(Kind::today, {}); }
    static ConversationFollowUpDue tomorrow() { return ConversationFollowUpDue(Kind::tomorrow, {}); }
    static ConversationFollowUpDue nextWeek() { return ConversationFollowUpDue(Kind::nextWeek, {}); }
    static ConversationFollowUpDue on(Date date) { return ConversationFollowUpDue(Kind::date, date); }

    Kind kind() const { return kind_; }
    std::optional<Date> date() const { return kind_ == Kind::date ? std::optional<Date>(date_) : std::nullopt; }

    // The first moment of the due day in the zone given. Days are calendar
    // days of that zone, so a day when the clocks change is no 24 hours.
    Date resolvedDate(Date now, const QTimeZone& zone) const;
    // The due day as "yyyy-MM-dd" in the zone given.
    QString dueDateText(Date now, const QTimeZone& zone) const;

    friend bool operator==(const ConversationFollowUpDue& a, const ConversationFollowUpDue& b)
    {
        return a.kind_ == b.kind_ && (a.kind_ != Kind::date || a.date_ == b.date_);
    }

private:
    ConversationFollowUpDue(Kind kind, Date date) : kind_(kind), date_(date) {}
    Kind kind_;
    Date date_;
};

size_t qHash(const ConversationFollowUpDue& due, size_t seed = 0) noexcept;

// Schedules a meeting with the other party of a conversation.
struct ScheduleConversationMeetingRequest {
    QString startTime; // ISO 8601 in UTC, whole seconds: "2025-03-05T09:30:00Z"
    std::optional<qint64> durationMinutes;
    std::optional<QString> title;
    std::optional<QString> description;
    std::optional<bool> sendConfirmation; // send a confirmation message to the other party
    std::optional<QString> confirmationBody;

    ScheduleConversationMeetingRequest() = default;
    ScheduleConversationMeetingRequest(Date start, std::optional<qint64> durationMinutes = std::nullopt,
                                       std::optional<QString> title = std::nullopt,
                                       std::optional<QString> description = std::nullopt,
                                       std::optional<bool> sendConfirmation = std::nullopt,
                                       std::optional<QString> confirmationBody = std::nullopt);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.startTime, "startTime");
        v(r.durationMinutes, "durationMinutes");
        v(r.title, "title");
        v(r.description, "description");
        v(r.sendConfirmation, "sendConfirmation");
        v(r.confirmationBody, "confirmationBody");
    }
    friend bool operator==(const ScheduleConversationMeetingRequest&,
                           const ScheduleConversationMeetingRequest&) = default;
};

// The service's answer. Only an answer that is not an object fails; the
// confirmation's outcome travels as {"confirmation": {"sent": ..., "error": ...}}.
struct ScheduleConversationMeetingResponse {
    bool ok = true;
    std::optional<QString> meetUrl;
    std::optional<QString> calendarUrl;
    bool confirmationSent = false;
    std::optional<QString> confirmationError; // an empty text is none; spaces are kept

    friend bool operator==(const ScheduleConversationMeetingResponse&,
                           const ScheduleConversationMeetingResponse&) = default;
};

size_t qHash(const ScheduleConversationMeetingResponse& response, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ScheduleConversationMeetingRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::ScheduleConversationMeetingResponse)
