#pragma once

// The sections of the owner picker: the user themself, the owners picked
// recently, everyone else, and the choice of no owner, narrowed by a search
// that ignores case and accents. Suspended members and the assistant are
// never offered.

#include "Models/Account/CurrentUser.h"

#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct OwnerPickerSections {
    std::optional<WorkspaceMember> me;
    QList<WorkspaceMember> recent; // empty while searching
    QList<WorkspaceMember> others; // by display name
    bool matchesNone = false;

    // `locale` orders the display names (case-insensitively).
    static OwnerPickerSections build(const QList<WorkspaceMember>& members, const std::optional<QString>& currentUserId,
                                     const QStringList& recentOwnerIds, const QString& query,
                                     const QStringList& meAliases, const QStringList& noneAliases,
                                     const QLocale& locale = QLocale());

    // `preparedQuery` is trimmed and folded already; the aliases are used as given.
    static bool matches(const WorkspaceMember& member, const QString& preparedQuery,
                        const std::optional<QString>& currentUserId, const QStringList& meAliases);

    // The picked owner first, at most `limit` entries; picking no owner or
    // oneself leaves the order as it was.
    static QStringList updatedRecentOwnerIds(const QStringList& recentIds, const std::optional<QString>& picked,
                                             const std::optional<QString>& currentUserId, qsizetype limit);

    friend bool operator==(const OwnerPickerSections&, const OwnerPickerSections&) = default;
};

} // namespace talvo::models
