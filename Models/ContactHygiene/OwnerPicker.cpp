/*
 * Sorts the workspace's members into the sections of the owner picker and keeps the list of recent
 * picks. build() first drops members who may not be offered, then folds the query once and tests
 * each remaining member through matches(). The current user is held apart from the other
 * candidates, so they appear in their own section or not at all. updatedRecentOwnerIds() produces
 * the id list that a later build() can take as its recent owners.
 */
#include "Models/ContactHygiene/OwnerPicker.h"

#include "Models/Common/TextFolding.h"

#include <QCollator>
#include <QSet>

#include <algorithm>

namespace talvo::models {

namespace {

// Query and member texts must pass through the same folding, or the plain substring search in
// matches() would miss equal names.
QString foldedForOwnerSearch(const QString& text) { return withoutDiacritics(text).toCaseFolded(); }

bool isOfferedOwner(const WorkspaceMember& member)
{
    return member.status != QLatin1String("suspended") && !member.isAI();
}

} // namespace

bool OwnerPickerSections::matches(const WorkspaceMember& member, const QString& preparedQuery,
                                  const std::optional<QString>& currentUserId, const QStringList& meAliases)
{
    if (preparedQuery.isEmpty())
        return true;
    if (foldedForOwnerSearch(member.displayName()).contains(preparedQuery)
        || foldedForOwnerSearch(member.email).contains(preparedQuery))
        return true;
    // Reached when neither name nor e-mail matched. An alias has to begin with the query: for
    // "myself", "my" matches and "self" does not.
    if (currentUserId && *currentUserId == member.id)
        return std::any_of(meAliases.begin(), meAliases.end(),
                           [&](const QString& alias) { return alias.startsWith(preparedQuery); });
    return false;
}

OwnerPickerSections OwnerPickerSections::build(const QList<WorkspaceMember>& members,
                                               const std::optional<QString>& currentUserId,
                                               const QStringList& recentOwnerIds, const QString& query,
                                               const QStringList& meAliases, const QStringList& noneAliases,
                                               const QLocale& locale)
{
    QList<WorkspaceMember> active;
    for (const WorkspaceMember& member : members)
        if (isOfferedOwner(member))
            active.append(member);
    // A query of nothing but white space becomes empty here and so counts as no search.
    const QString q = foldedForOwnerSearch(query.trimmed());

    OwnerPickerSections sections;
    if (currentUserId) {
        const auto self = std::find_if(active.begin(), active.end(),
                                       [&](const WorkspaceMember& m) { return m.id == *currentUserId; });
        if (self != active.end() && matches(*self, q, currentUserId, meAliases))
            sections.me = *self;
    }

    // The current user is left out here, so their id among the recent ones finds nothing below.
    QList<WorkspaceMember> candidates;
    for (const WorkspaceMember& member : active)
        if ((!currentUserId || member.id != *currentUserId) && matches(member, q, currentUserId, meAliases))
            candidates.append(member);

    // Unlike the user's own aliases, these match anywhere in the text.
    sections.matchesNone = q.isEmpty()
        || std::any_of(noneAliases.begin(), noneAliases.end(), [&](const QString& alias) { return alias.contains(q); });

    if (q.isEmpty()) {
        QSet<QString> listed;
        // Walking the ids rather than the members keeps the order of the recent picks. Ids of
        // members who are gone or no longer offered are passed over.
        for (const QString& id : recentOwnerIds) {
            const auto found = std::find_if(candidates.begin(), candidates.end(),
                                            [&](const WorkspaceMember& m) { return m.id == id; });
            if (found == candidates.end())
                continue;
            sections.recent.append(*found);
            listed.insert(found->id);
        }
        for (const WorkspaceMember& member : candidates)
            if (!listed.contains(member.id))
                sections.others.append(member);
    } else {
        sections.others = candidates;
    }

    QCollator collator(locale);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Stable, so members whose names compare equal keep their order from the input.
    std::stable_sort(sections.others.begin(), sections.others.end(),
                     [&](const WorkspaceMember& a, const WorkspaceMember& b) {
                         return collator.compare(a.displayName(), b.displayName()) < 0;
                     });
    return sections;
}

QStringList OwnerPickerSections::updatedRecentOwnerIds(const QStringList& recentIds,
                                                       const std::optional<QString>& picked,
                                                       const std::optional<QString>& currentUserId, qsizetype limit)
{
    // A negative length would make mid() return the whole list, so a negative limit becomes zero.
    const qsizetype cap = std::max<qsizetype>(limit, 0);
    // The order stays, but the list is still cut to the limit.
    if (!picked || (currentUserId && *currentUserId == *picked))
        return recentIds.mid(0, cap);
    QStringList out{*picked};
    // The picked id is dropped from its old place so that it is not listed twice: picking c from
    // a, b, c gives c, a, b, and with a limit of 2 gives c, a.
    for (const QString& id : recentIds)
        if (id != *picked)
            out.append(id);
    return out.mid(0, cap);
}

} // namespace talvo::models
