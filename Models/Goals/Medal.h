#pragma once

// Medals in four families, as a full gallery or as the short summary of the
// gamification answer, with the rules of the medal pages. Read leniently: only
// a medal's `id` is required, and a medal without one is dropped by its list.

#include "Models/Common/RecordHash.h"
#include "Models/Goals/GoalsSupport.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

enum class MedalFamily { discovery, mastery, consistency, event, unknown };

inline const EnumTable<MedalFamily>& enumTable(MedalFamily)
{
    using F = MedalFamily;
    static const auto table = EnumTable<F>::withUnknown(F::unknown,
                                                        {{F::discovery, "discovery"},
                                                         {F::mastery, "mastery"},
                                                         {F::consistency, "consistency"},
                                                         {F::event, "event"},
                                                         {F::unknown, "unknown"}});
    return table;
}

enum class MedalTier { unique, bronze, silver, gold, unknown };

inline const EnumTable<MedalTier>& enumTable(MedalTier)
{
    using T = MedalTier;
    static const auto table = EnumTable<T>::withUnknown(T::unknown,
                                                        {{T::unique, "unique"},
                                                         {T::bronze, "bronze"},
                                                         {T::silver, "silver"},
                                                         {T::gold, "gold"},
                                                         {T::unknown, "unknown"}});
    return table;
}

// The badge's finish, chosen by the service; a text the client does not know is `locked`.
enum class MedalChromeKey { bronze, silver, gold, discovery, consistency, event, locked };

inline const EnumTable<MedalChromeKey>& enumTable(MedalChromeKey)
{
    using C = MedalChromeKey;
    static const auto table = EnumTable<C>::withFallback(C::locked,
                                                         {{C::bronze, "bronze"},
                                                          {C::silver, "silver"},
                                                          {C::gold, "gold"},
                                                          {C::discovery, "discovery"},
                                                          {C::consistency, "consistency"},
                                                          {C::event, "event"},
                                                          {C::locked, "locked"}});
    return table;
}

struct MedalEventStamp {
    QString slug;
    std::optional<QString> name;
    std::optional<Date> date;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.slug, "slug", Field::lenient);
        v(r.name, "name", Field::lenient);
        v(r.date, "date", goals::serviceDate);
    }
    friend bool operator==(const MedalEventStamp&, const MedalEventStamp&) = default;
};

struct MedalState {
    QString id;
    MedalFamily family = MedalFamily::unknown;
    MedalTier tier = MedalTier::unique;
    QString glyph;
    MedalChromeKey chrome = MedalChromeKey::locked;
    qint64 threshold = 1;
    qint64 xpReward = 0;
    std::optional<QString> ctaDeepLink;
    qint64 priority = 0;
    qint64 progress = 0;
    double progressRatio = 0.0;
    bool won = false;
    std::optional<Date> wonAt;
    qint64 count = 0;
    std::optional<MedalEventStamp> event;
    bool legacy = false;
    std::optional<qint64> collectionIndex;

    double clampedProgressRatio() const
    {
        return progressRatio <= 0.0 ? 0.0 : (progressRatio < 1.0 ? progressRatio : 1.0);
    }
    bool hasRepeatWins() const { return won && count >= 2; }
    // 5 for an event medal; otherwise gold 4, silver 3, bronze 2, else 1.
    qint64 tierWeight() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.family, "family", Field::lenient);
        v(r.tier, "tier", Field::lenient);
        v(r.glyph, "glyph", Field::lenient);
        v(r.chrome, "chrome", Field::lenient);
        v(r.threshold, "threshold", Field::lenient);
        v(r.xpReward, "xpReward", Field::lenient);
        v(r.ctaDeepLink, "ctaDeepLink", Field::lenient);
        v(r.priority, "priority", Field::lenient);
        v(r.progress, "progress", Field::lenient);
        v(r.progressRatio, "progressRatio", Field::lenient);
        v(r.won, "won", Field::lenient);
        v(r.wonAt, "wonAt", goals::serviceDate);
        v(r.count, "count", Field::lenient);
        v(r.event, "event", Field::lenient);
        v(r.legacy, "legacy", Field::lenient);
        v(r.collectionIndex, "collectionIndex", Field::lenient);
    }
    friend bool operator==(const MedalState&, const MedalState&) = default;
};

struct MedalGallery {
    qint64 total = 0; // defaults to the medals kept
    qint64 won = 0;   // defaults to the kept medals that are won
    QList<MedalState> medals;

    QList<MedalState> medalsOf(MedalFamily family) const;
    // The families with medals, in the order discovery, mastery, consistency, event.
    QList<MedalFamily> families() const;
    // The medal's 1-based number in the order of winning; none when not won.
    std::optional<qint64> collectionNumber(const MedalState& medal) const;
    // The won medals with a date, latest first, at most `limit`.
    QList<MedalState> recentlyWon(qint64 limit) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::lenient);
        v(r.won, "won", Field::lenient);
        v(r.medals, "medals", goals::lossyArray);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const MedalGallery&, const MedalGallery&) = default;
};

struct MedalsSummary {
    qint64 total = 0;
    qint64 won = 0;
    QList<MedalState> latest;
    std::optional<MedalState> next;
    std::optional<QStringList> wonIds; // one element that is not a text makes it none

    std::optional<QSet<QString>> wonIdSet() const;
    // The most notable won medal of `latest` whose id is not in `excluding`:
    // heaviest tier first, then the latest won, then the earliest in the list.
    std::optional<MedalState> bestNewWin(const QSet<QString>& excluding) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::lenient);
        v(r.won, "won", Field::lenient);
        v(r.latest, "latest", goals::lossyArray);
        v(r.next, "next", Field::lenient);
        v(r.wonIds, "wonIds", Field::lenient);
    }
    friend bool operator==(const MedalsSummary&, const MedalsSummary&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MedalEventStamp)
TALVO_DECLARE_JSON_CODEC(talvo::models::MedalState)
TALVO_DECLARE_JSON_CODEC(talvo::models::MedalGallery)
TALVO_DECLARE_JSON_CODEC(talvo::models::MedalsSummary)
