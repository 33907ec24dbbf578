#pragma once

// The small records around the today page's messages: how to greet, the
// phase of the day, the evening digest, whether the assistant may speak now
// (and why not) and whether more items can be fetched. Unreadable members
// fall back on their own; only a value that is not an object fails.

#include "Models/Today/TodayMessage.h"
#include "Support/Coding/Enum.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class OggiGreetingMode { big, small, unknown };
const EnumTable<OggiGreetingMode>& enumTable(OggiGreetingMode);

enum class OggiDayPhase { morning, day, evening, night, unknown };
const EnumTable<OggiDayPhase>& enumTable(OggiDayPhase);

namespace OggiDayPhases {
// 5–11 morning, 12–17 day, 18–22 evening; every other hour, out-of-range
// ones included, is night. Never `unknown`.
OggiDayPhase forHour(qint64 hour);
} // namespace OggiDayPhases

enum class OggiQuietReason { night, inCall, minGap, budget, nothingToSay, unknown };
const EnumTable<OggiQuietReason>& enumTable(OggiQuietReason);

struct OggiGreeting {
    OggiGreetingMode mode = OggiGreetingMode::unknown;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.mode, "mode", Field::lenient);
    }
    friend bool operator==(const OggiGreeting&, const OggiGreeting&) = default;
};

struct OggiEveningDigestItem {
    QString id; // may be empty
    OggiMessageKind kind = OggiMessageKind::unknown;
    QString text; // may be empty

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.kind, "kind", Field::optional | Field::lenient);
        v(r.text, "text");
    }
    // The kind must be sent, though a null or unlisted one reads as unknown.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const OggiEveningDigestItem&, const OggiEveningDigestItem&) = default;
};

struct OggiEveningDigest {
    using Item = OggiEveningDigestItem;
    QList<Item> items;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const OggiEveningDigest&, const OggiEveningDigest&) = default;
};

// Whether the assistant may release a message at the moment of the answer.
struct OggiRelease {
    std::optional<qint64> budgetLeft;
    std::optional<OggiQuietReason> quietReason; // why the assistant stays quiet

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.budgetLeft, "budgetLeft", Field::lenient);
        v(r.quietReason, "quietReason", Field::lenient);
    }
    friend bool operator==(const OggiRelease&, const OggiRelease&) = default;
};

struct OggiMore {
    bool available = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.available, "available", Field::optional | Field::lenient);
    }
    friend bool operator==(const OggiMore&, const OggiMore&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::OggiGreeting)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiEveningDigestItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiEveningDigest)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiRelease)
TALVO_DECLARE_JSON_CODEC(talvo::models::OggiMore)
