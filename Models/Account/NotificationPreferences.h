/*
 * Models the preferences as typed records over wire texts. Each enumeration has an enumTable
 * overload pairing its cases with those texts, and EffectivePreference::id() is built from the
 * same texts. Each record lists its members once in fields(), which the codecs declared at the end
 * work from. EffectivePreference is the full state in force, NotificationPreferencePatch a partial
 * change to it, with optionals telling set from unset. A new enumerator needs a table row, and a
 * new member needs a line in fields().
 */
#pragma once

// The user's notification preferences: the one in force for each category
// and channel, and the change of one of them. Every enumeration reads a text
// it does not know as `unknown`.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// What a notification is about.
enum class NotificationCategory {
    // The order matters: it is the order of the chooser list, and the rows of the table below
    // follow it.
    dailyBriefing,
    dealAtRisk,
    calendarReminder,
    transcriptReady,
    hotProspect,
    emailOpened,
    weeklyRecap,
    dealClosed,
    postMortemPrompt,
    monthlyInsights,
    memoryDigest,
    contactSuggestionBatch,
    discoveryDigest,
    mcpActivityRecap,
    bookingCreated,
    bookingCancelled,
    meetingBrief,
    replyReady,
    weeklyReport,
    quoteReopened,
    sendApproval,
    crmHygiene,
    chatReady,
    inboundLead,
    // Fallback, kept last: a category the service introduces after this client was built reads as
    // this instead of failing the record.
    unknown
};

// The nameless parameter only selects the overload: a caller passes a value of the enumeration, as
// SignupModeRules::fromErrorBody does with SignupMode{}, and its type picks the table.
inline const EnumTable<NotificationCategory>& enumTable(NotificationCategory)
{
    // Built on the first call, with thread-safe initialisation, then shared by later calls through
    // the returned reference.
    static const auto table = EnumTable<NotificationCategory>::withUnknown(
        NotificationCategory::unknown,
        {
            {NotificationCategory::dailyBriefing, "daily_briefing"},
            {NotificationCategory::dealAtRisk, "deal_at_risk"},
            {NotificationCategory::calendarReminder, "calendar_reminder"},
            {NotificationCategory::transcriptReady, "transcript_ready"},
            {NotificationCategory::hotProspect, "hot_prospect"},
            {NotificationCategory::emailOpened, "email_opened"},
            {NotificationCategory::weeklyRecap, "weekly_recap"},
            {NotificationCategory::dealClosed, "deal_closed"},
            {NotificationCategory::postMortemPrompt, "post_mortem_prompt"},
            {NotificationCategory::monthlyInsights, "monthly_insights"},
            {NotificationCategory::memoryDigest, "memory_digest"},
            {NotificationCategory::contactSuggestionBatch, "contact_suggestion_batch"},
            {NotificationCategory::discoveryDigest, "discovery_digest"},
            {NotificationCategory::mcpActivityRecap, "mcp_activity_recap"},
            {NotificationCategory::bookingCreated, "booking_created"},
            {NotificationCategory::bookingCancelled, "booking_cancelled"},
            {NotificationCategory::meetingBrief, "meeting_brief"},
            {NotificationCategory::replyReady, "reply_ready"},
            {NotificationCategory::weeklyReport, "weekly_report"},
            {NotificationCategory::quoteReopened, "quote_reopened"},
            {NotificationCategory::sendApproval, "send_approval"},
            {NotificationCategory::crmHygiene, "crm_hygiene"},
            {NotificationCategory::chatReady, "chat_ready"},
            {NotificationCategory::inboundLead, "inbound_lead"},
            {NotificationCategory::unknown, "unknown"},
        });
    return table;
}

// Where a notification is delivered.
enum class NotificationChannel { pushIos, email, inApp, unknown };

inline const EnumTable<NotificationChannel>& enumTable(NotificationChannel)
{
    // `unknown` has a row too, so it has a wire text of its own, and the literal text "unknown"
    // reads as that case.
    static const auto table =
        EnumTable<NotificationChannel>::withUnknown(NotificationChannel::unknown,
                                                    {
                                                        {NotificationChannel::pushIos, "push_ios"},
                                                        {NotificationChannel::email, "email"},
                                                        {NotificationChannel::inApp, "in_app"},
                                                        {NotificationChannel::unknown, "unknown"},
                                                    });
    return table;
}

// What happens to notifications at weekends.
enum class NotificationWeekendMode { always, digestOnly, off, unknown };

inline const EnumTable<NotificationWeekendMode>& enumTable(NotificationWeekendMode)
{
    static const auto table =
        EnumTable<NotificationWeekendMode>::withUnknown(NotificationWeekendMode::unknown,
                                                        {
                                                            {NotificationWeekendMode::always, "always"},
                                                            {NotificationWeekendMode::digestOnly, "digest_only"},
                                                            {NotificationWeekendMode::off, "off"},
                                                            {NotificationWeekendMode::unknown, "unknown"},
                                                        });
    return table;
}

// Whether a preference is the user's own ("db") or the service's default.
enum class NotificationPreferenceSource { db, default_, unknown };

inline const EnumTable<NotificationPreferenceSource>& enumTable(NotificationPreferenceSource)
{
    // The case is `default_` because `default` is a C++ keyword; the underscore stays out of the
    // wire text.
    static const auto table =
        EnumTable<NotificationPreferenceSource>::withUnknown(NotificationPreferenceSource::unknown,
                                                             {
                                                                 {NotificationPreferenceSource::db, "db"},
                                                                 {NotificationPreferenceSource::default_, "default"},
                                                                 {NotificationPreferenceSource::unknown, "unknown"},
                                                             });
    return table;
}

// The cases a chooser lists: every case but `unknown`, in declaration order.
namespace NotificationCategories {
// `unknown` is left out because it stands for a text the client does not know, which is nothing a
// user could choose.
QList<NotificationCategory> allCases();
}
namespace NotificationChannels {
QList<NotificationChannel> allCases();
}
namespace NotificationWeekendModes {
QList<NotificationWeekendMode> allCases();
}

// The preference in force for one category on one channel.
struct EffectivePreference {
    NotificationCategory category = NotificationCategory::unknown;
    NotificationChannel channel = NotificationChannel::unknown;
    bool enabled = false;
    // Each end is optional on its own, so 0 is a real value distinct from an absent one; test
    // has_value() rather than the number.
    std::optional<qint64> quietHoursStart;
    std::optional<qint64> quietHoursEnd;
    NotificationWeekendMode weekendMode = NotificationWeekendMode::unknown;
    NotificationPreferenceSource source = NotificationPreferenceSource::unknown;
    QString label;       // as the service words it
    QString description; // as the service words it
    qint64 tier = 0;

    // Unique per category and channel: "daily_briefing::push_ios".
    QString id() const;

    // One list of members for any visitor: V decides what is done with each, and `auto&` accepts a
    // const or a mutable record. The strings are the JSON keys, so changing one changes the wire
    // format.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.category, "category");
        v(r.channel, "channel");
        v(r.enabled, "enabled");
        v(r.quietHoursStart, "quietHoursStart");
        v(r.quietHoursEnd, "quietHoursEnd");
        v(r.weekendMode, "weekendMode");
        v(r.source, "source");
        v(r.label, "label");
        v(r.description, "description");
        v(r.tier, "tier");
    }
    // Compares every member, label and description included, so a mere rewording by the service
    // makes two records unequal; compare id() to ask whether they concern the same preference.
    friend bool operator==(const EffectivePreference&, const EffectivePreference&) = default;
};

// The settings to change in one preference; only those set are sent.
struct NotificationPreferencePatch {
    // Unset differs from false: `enabled` set to false is sent and asks for the preference to be
    // off, while an unset `enabled` is left out.
    std::optional<bool> enabled;
    std::optional<qint64> quietHoursStart;
    std::optional<qint64> quietHoursEnd;
    std::optional<NotificationWeekendMode> weekendMode;

    // The keys are those of EffectivePreference without category and channel: the patch does not
    // say which preference it changes, so the caller must name it separately.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.enabled, "enabled");
        v(r.quietHoursStart, "quietHoursStart");
        v(r.quietHoursEnd, "quietHoursEnd");
        v(r.weekendMode, "weekendMode");
    }
    friend bool operator==(const NotificationPreferencePatch&, const NotificationPreferencePatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::EffectivePreference)
TALVO_DECLARE_JSON_CODEC(talvo::models::NotificationPreferencePatch)
