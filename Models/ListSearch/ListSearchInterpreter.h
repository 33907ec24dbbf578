#pragma once

// Filters proposed from what the user types into a list search: fixed Italian
// and English keywords, and the cities, owners, stages and tags the screen
// finds in its own list. Nothing already applied is proposed again.

#include "Models/ListSearch/ListSearchToken.h"

#include <QList>
#include <QStringList>

#include <array>

namespace talvo::models::ListSearch {

struct StageOption {
    QString key;   // what stage tokens carry
    QString label; // what the user types and the token shows

    friend bool operator==(const StageOption&, const StageOption&) = default;
};

size_t qHash(const StageOption& option, size_t seed = 0) noexcept;

// What the interpreter may recognise, each list in the order proposals should appear.
struct Vocabulary {
    QStringList cities;
    QStringList owners;
    QList<StageOption> stages;
    QStringList tags;
};

// A word asks for a filter when it begins with one of its keywords (folded, so unaccented).
inline constexpr std::array<const char16_t*, 5> mineKeywords{u"mie", u"mio", u"miei", u"mine", u"my"};
inline constexpr std::array<const char16_t*, 4> notContactedKeywords{u"sentit", u"silenz", u"contacted", u"touch"};
inline constexpr std::array<const char16_t*, 3> staleKeywords{u"ferm", u"stall", u"stuck"};
inline constexpr std::array<const char16_t*, 2> dueThisWeekKeywords{u"settiman", u"week"};

// The days of the proposed stale and not-contacted filters, as in the default tokens.
inline constexpr qint64 proposedStaleDays = 14;
inline constexpr qint64 proposedNotContactedDays = 30;

// At most `limit` new tokens, in the order the words and the vocabulary give them.
QList<ListSearchToken> interpret(const QString& query, ListSearchScope scope, const Vocabulary& vocabulary,
                                 const QList<ListSearchToken>& existing, qint64 limit);

} // namespace talvo::models::ListSearch
