/*
 * Answers the medal pages' questions from decoded lists: which medals and families there are, what
 * number a won medal carries, which wins are recent and which new win ranks highest. After
 * decoding, afterDecode fills a gallery count that was not read from the list itself. The queries
 * change nothing and return copies. Numbering and the choice of the best win share one date order,
 * in which an undated medal comes first.
 */
#include "Models/Goals/Medal.h"

#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

namespace {

// A missing date counts as the most distant past.
bool medalWonEarlier(const MedalState& a, const MedalState& b)
{
    // Two undated medals compare as equal, as a strict ordering needs, so the stable sort leaves
    // them in gallery order.
    if (!b.wonAt)
        return false;
    return !a.wonAt || *a.wonAt < *b.wonAt;
}

} // namespace

qint64 MedalState::tierWeight() const
{
    // The family is checked before the tier, so a bronze event medal weighs 5 and beats a gold
    // mastery medal at 4.
    if (family == MedalFamily::event)
        return 5;
    switch (tier) {
    case MedalTier::gold:
        return 4;
    case MedalTier::silver:
        return 3;
    case MedalTier::bronze:
        return 2;
    case MedalTier::unique:
    case MedalTier::unknown:
        break;
    }
    return 1;
}

QList<MedalState> MedalGallery::medalsOf(MedalFamily family) const
{
    QList<MedalState> found;
    for (const MedalState& medal : medals)
        if (medal.family == family)
            found.append(medal);
    return found;
}

QList<MedalFamily> MedalGallery::families() const
{
    QList<MedalFamily> present;
    for (const MedalFamily family :
         {MedalFamily::discovery, MedalFamily::mastery, MedalFamily::consistency, MedalFamily::event})
        if (std::any_of(medals.cbegin(), medals.cend(), [family](const MedalState& m) { return m.family == family; }))
            present.append(family);
    return present;
}

std::optional<qint64> MedalGallery::collectionNumber(const MedalState& medal) const
{
    if (!medal.won)
        return std::nullopt;
    // A number of at least 1 from the service wins; 0 or a negative one falls through to the
    // position worked out below.
    if (medal.collectionIndex && *medal.collectionIndex >= 1)
        return medal.collectionIndex;
    QList<MedalState> wonMedals;
    for (const MedalState& m : medals)
        if (m.won)
            wonMedals.append(m);
    // With wins dated 3 May and 1 May and one undated, the numbers are 3, 2 and 1.
    std::stable_sort(wonMedals.begin(), wonMedals.end(), medalWonEarlier);
    for (qsizetype i = 0; i < wonMedals.size(); ++i)
        if (wonMedals[i].id == medal.id)
            return qint64(i + 1);
    return std::nullopt;
}

QList<MedalState> MedalGallery::recentlyWon(qint64 limit) const
{
    if (limit <= 0)
        return {};
    QList<MedalState> dated;
    for (const MedalState& m : medals)
        if (m.won && m.wonAt)
            dated.append(m);
    std::stable_sort(dated.begin(), dated.end(),
                     [](const MedalState& a, const MedalState& b) { return *a.wonAt > *b.wonAt; });
    if (dated.size() > limit)
        dated.resize(static_cast<qsizetype>(limit));
    return dated;
}

void MedalGallery::afterDecode(const DecodedKeys& keys)
{
    // A total that was read stays even if it differs from the list; the default counts only the
    // medals that survived decoding.
    if (!keys.wasRead("total"))
        total = medals.size();
    if (!keys.wasRead("won"))
        won = std::count_if(medals.cbegin(), medals.cend(), [](const MedalState& m) { return m.won; });
}

std::optional<QSet<QString>> MedalsSummary::wonIdSet() const
{
    if (!wonIds)
        return std::nullopt;
    return QSet<QString>(wonIds->cbegin(), wonIds->cend());
}

std::optional<MedalState> MedalsSummary::bestNewWin(const QSet<QString>& excluding) const
{
    const MedalState* best = nullptr;
    for (const MedalState& candidate : latest) {
        if (!candidate.won || excluding.contains(candidate.id))
            continue;
        // At equal weight a later date replaces the best; equal dates, or two undated medals, keep
        // the one earlier in the list.
        if (!best || candidate.tierWeight() > best->tierWeight()
            || (candidate.tierWeight() == best->tierWeight() && medalWonEarlier(*best, candidate)))
            best = &candidate;
    }
    if (!best)
        return std::nullopt;
    return *best;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::MedalEventStamp)
TALVO_DEFINE_JSON_CODEC(talvo::models::MedalState)
TALVO_DEFINE_JSON_CODEC(talvo::models::MedalGallery)
TALVO_DEFINE_JSON_CODEC(talvo::models::MedalsSummary)
