#pragma once

// Closing a deal as lost: the rules that clean and check the reason, the
// winning competitor and the reopen date; the bodies the deal update sends;
// the overlay shown until the service answers; and the small records of the
// reopen and kickoff actions. Pure: the current time and the user's time zone
// are always arguments. Lengths count user-perceived characters, so a cut
// never splits an emoji or a letter from its accent.

#include "Models/Common/RecordHash.h"
#include "Models/Deals/DealStatus.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace talvo::models {

// The structured lost reasons. Decoding is strict: a text outside the table fails.
enum class LostReasonChoice { prezzo, timing, competitor, noResponse, unknown, noFit, altro };

inline const EnumTable<LostReasonChoice>& enumTable(LostReasonChoice)
{
    static const auto table = EnumTable<LostReasonChoice>::strict({
        {LostReasonChoice::prezzo, "prezzo"},
        {LostReasonChoice::timing, "timing"},
        {LostReasonChoice::competitor, "competitor"},
        {LostReasonChoice::noResponse, "no_response"},
        {LostReasonChoice::unknown, "unknown"},
        {LostReasonChoice::noFit, "no_fit"},
        {LostReasonChoice::altro, "altro"},
    });
    return table;
}

// The first and last moment a user may pick as a reopen date, both included.
struct ReopenDateRange {
    Date lower;
    Date upper;
    bool contains(Date date) const { return lower <= date && date <= upper; }
};

namespace LostClosureRules {

inline const QList<int> reopenPresetDays = {30, 60, 90};
inline constexpr int defaultReopenDays = 60;
inline constexpr int maxReopenDays = 365;
inline constexpr int competitorMaxLength = 120;
inline constexpr char otherReasonPrefix[] = "altro:";
const QSet<QString>& wonStatuses();

// A reason code as is, or "altro: " and a free text of 3 to 180 characters
// (cut to 200); nothing for anything else.
std::optional<QString> normalizedReason(const QString& raw);
std::optional<QString> otherReason(const QString& freeText);
std::optional<QString> otherReasonText(const std::optional<QString>& stored);
std::optional<LostReasonChoice> reasonChoice(const std::optional<QString>& stored);
// Words joined by single blanks, cut to competitorMaxLength; nothing when no word remains.
std::optional<QString> normalizedCompetitor(const std::optional<QString>& name);
// "competitors/acme-cloud_srl.md" gives "Acme Cloud Srl".
std::optional<QString> competitorName(const QString& memoryPath);
QStringList competitorSuggestions(const QString& query, const QList<std::optional<QString>>& known, int limit);
bool isWonStatus(const DealStatus& status);

// `now` plus whole fixed days of 86,400 seconds, no calendar.
Date reopenDate(int afterDays, Date now);
ReopenDateRange reopenDateRange(Date now, const QTimeZone& zone);
bool isValidReopenDate(const std::optional<Date>& date, Date now, const QTimeZone& zone);
// Calendar days between the starts of the two days; nothing when the zone gives no day.
std::optional<int> daysUntil(Date date, Date now, const QTimeZone& zone);
std::optional<int> selectedPresetDays(const std::optional<Date>& date, Date now, const QTimeZone& zone);
Date startOfDay(Date date, const QTimeZone& zone);

} // namespace LostClosureRules

// When a lost deal comes back: on a date, after the workspace's delay, or never.
class ReopenChoice {
public:
    enum class Kind { date, serverDefault, never };

    static ReopenChoice on(Date date) { return ReopenChoice(Kind::date, date); }
    static ReopenChoice serverDefault() { return ReopenChoice(Kind::serverDefault, std::nullopt); }
    static ReopenChoice never() { return ReopenChoice(Kind::never, std::nullopt); }

    Kind kind() const { return kind_; }
    // The date of a `date` choice.
    std::optional<Date> date() const { return date_; }

    friend bool operator==(const ReopenChoice&, const ReopenChoice&) = default;

private:
    ReopenChoice(Kind kind, std::optional<Date> date) : kind_(kind), date_(date) {}
    Kind kind_ = Kind::serverDefault;
    std::optional<Date> date_;
};

// The body that closes a deal as lost. Writes "status": "closed_lost", the
// reason, the competitor when there is one and "reopenAt": milliseconds for a
// date, null for never, nothing for the service's own delay.
struct DealLostClosurePatch {
    QString lostReason;
    std::optional<QString> lostCompetitor;
    ReopenChoice reopen = ReopenChoice::serverDefault();

    // Keeps a competitor only for the reason "competitor", cleaned.
    static DealLostClosurePatch make(const QString& lostReason, const std::optional<QString>& lostCompetitor,
                                     ReopenChoice reopen);

    friend bool operator==(const DealLostClosurePatch&, const DealLostClosurePatch&) = default;
};

// Moves or clears the reopen date: "reopenAt" is always written, null when cleared.
struct DealReopenAtPatch {
    std::optional<Date> reopenAt;
    friend bool operator==(const DealReopenAtPatch&, const DealReopenAtPatch&) = default;
};

// The lost state shown until the service's own record arrives.
struct LostOverlay {
    QString lostReason;
    std::optional<QString> lostCompetitor;
    std::optional<Date> reopenAt;

    static LostOverlay fromPatch(const DealLostClosurePatch& patch, Date now, int reopenAfterDays);

    friend bool operator==(const LostOverlay&, const LostOverlay&) = default;
};

// What the user does with a lost deal that reached its reopen date.
enum class DealReopenAction { create, snooze, dismiss };

inline const EnumTable<DealReopenAction>& enumTable(DealReopenAction)
{
    static const auto table = EnumTable<DealReopenAction>::strict({
        {DealReopenAction::create, "create"},
        {DealReopenAction::snooze, "snooze"},
        {DealReopenAction::dismiss, "dismiss"},
    });
    return table;
}

struct DealReopenNewDeal {
    QString id;
    QString title;
    bool created = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.created, "created");
    }
    friend bool operator==(const DealReopenNewDeal&, const DealReopenNewDeal&) = default;
};

struct DealReopenResult {
    std::optional<DealReopenNewDeal> newDeal; // an unreadable one reads as none

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.newDeal, "newDeal", Field::lenient);
    }
    friend bool operator==(const DealReopenResult&, const DealReopenResult&) = default;
};

struct DealKickoffResult {
    bool created = false;
    std::optional<QString> actionItemId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.created, "created", Field::lenient);
        v(r.actionItemId, "actionItemId", Field::lenient);
    }
    friend bool operator==(const DealKickoffResult&, const DealKickoffResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::DealLostClosurePatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealReopenAtPatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealReopenNewDeal)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealReopenResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealKickoffResult)
