#pragma once

// Inbound leads still waiting for a first answer, and the rules that show how
// long each has waited (urgency level, running clock, relative age) and how
// many contact attempts were made out of those allowed. The caller supplies
// the elapsed seconds (now minus `createdAt`).

#include "Support/Coding/Enum.h"
#include "Support/Coding/ReadOnlyRecord.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct UnansweredInboundLead {
    QString inboundLeadId;
    QString source = QStringLiteral("web_form"); // "web_form", "meta_leadgen"...
    std::optional<QString> contactId;
    std::optional<QString> contactName;
    std::optional<QString> company;
    Date createdAt;
    qint64 attempts = 0;
    qint64 maxAttempts = 6;

    QString id() const { return inboundLeadId; }
    bool isMetaLeadgen() const { return source == QLatin1String("meta_leadgen"); }
    // The contact's name, else the company, each trimmed; none when both are blank.
    std::optional<QString> displayName() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.inboundLeadId, "inboundLeadId", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.createdAt, "createdAt", Field::lenient | DateCoding::millisFractional);
        v(r.attempts, "attempts", Field::lenient);
        v(r.maxAttempts, "maxAttempts", Field::lenient);
    }
    void afterDecode(const DecodedKeys& keys);

    friend bool operator==(const UnansweredInboundLead&, const UnansweredInboundLead&) = default;
};

struct UnansweredInboundLeadsResponse {
    QList<UnansweredInboundLead> items; // leads that fail are left out

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
    }

    friend bool operator==(const UnansweredInboundLeadsResponse&, const UnansweredInboundLeadsResponse&) = default;
};

namespace LeadWaitRules {

inline constexpr double warnAfter = 300.0;
inline constexpr double hotAfter = 1800.0;
// The row of attempt marks never grows beyond this, whatever maximum the
// service sends: real maxima are around 6.
inline constexpr qint64 maximumAttemptDots = 100;

enum class Level { ok, warn, hot };
const EnumTable<Level>& enumTable(Level);

struct Clock {
    enum class Kind { minutesSeconds, hoursMinutes };
    Kind kind = Kind::minutesSeconds;
    qint64 major = 0; // minutes, or hours
    QString minor;    // two-digit seconds, or minutes

    friend bool operator==(const Clock&, const Clock&) = default;
};

struct Ago {
    enum class Kind { minutes, hours, days, now };
    Kind kind = Kind::now;
    qint64 value = 0; // 0 for now

    friend bool operator==(const Ago&, const Ago&) = default;
};

// Below 300 s ok, below 1800 s warn, else (not a number included) hot.
Level level(double elapsed);
// Minutes and seconds below an hour, then hours (not capped at 24) and minutes.
// A negative, infinite or not-a-number elapsed time reads as 0.
Clock clock(double elapsed);
// Now, minutes, hours or days, by whole minutes; a negative, infinite or
// not-a-number elapsed time reads as 0.
Ago ago(double elapsed);
// `maxAttempts` marks (none when below 1, at most maximumAttemptDots), the first
// `attempts` of them set.
QList<bool> attemptDots(qint64 attempts, qint64 maxAttempts);

} // namespace LeadWaitRules

} // namespace talvo::models

// Both are answers of the service that the client never sends or stores: they
// have no written form. A lead fails with "lead senza id o arrivo" (key
// "inboundLeadId") when the id is missing, not a text or empty, or `createdAt`
// is not a finite number of milliseconds.
TALVO_DECLARE_JSON_DECODER(talvo::models::UnansweredInboundLead)
TALVO_DECLARE_JSON_DECODER(talvo::models::UnansweredInboundLeadsResponse)
