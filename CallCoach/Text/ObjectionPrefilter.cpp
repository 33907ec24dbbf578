#include "CallCoach/Text/ObjectionPrefilter.h"

#include "CallCoach/Text/CoachText.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talvo::coach {

// ---------------------------------------------------------------- index

ObjectionPrefilter::Index::Index(const QStringList& phraseTexts)
{
    for (const QString& phrase : phraseTexts)
        if (!phrase.isEmpty())
            addPhrase(phrase);
}

ObjectionPrefilter::Index::Index(const QList<Rule>& sourceRules,
                                 const QMap<CopilotObjectionType, QStringList>& exclusionPhrases)
{
    const QList<CopilotObjectionType>& priority = typePriority();
    for (const Rule& rule : sourceRules) {
        CompiledRule compiled;
        compiled.type = rule.type;
        const qsizetype position = priority.indexOf(rule.type);
        compiled.rank = position < 0 ? static_cast<int>(priority.size()) : static_cast<int>(position);
        QStringList groupKeys;
        for (const QStringList& group : rule.all) {
            QList<int> ids;
            for (const QString& phrase : group)
                ids.append(addPhrase(phrase));
            compiled.groups.append(ids);
            groupKeys.append(group.join(u'|'));
        }
        compiled.key = groupKeys.join(u'+');
        rules.append(compiled);
    }
    for (auto it = exclusionPhrases.cbegin(); it != exclusionPhrases.cend(); ++it) {
        QList<int> ids;
        for (const QString& phrase : it.value())
            ids.append(addPhrase(phrase));
        exclusions.insert(it.key(), ids);
    }
}

int ObjectionPrefilter::Index::addPhrase(const QString& phrase)
{
    if (const auto known = ids.constFind(phrase); known != ids.cend())
        return *known;
    Phrase compiled;
    compiled.lastIsPrefix = phrase.endsWith(u'*');
    compiled.words = (compiled.lastIsPrefix ? phrase.chopped(1) : phrase).split(u' ', Qt::SkipEmptyParts);
    const int id = static_cast<int>(phrases.size());
    phrases.append(compiled);
    ids.insert(phrase, id);
    if (compiled.lastIsPrefix && compiled.words.size() == 1)
        prefixWords.append(id);
    else if (!compiled.words.isEmpty())
        byFirstWord[compiled.words.first()].append(id);
    return id;
}

std::vector<qsizetype> ObjectionPrefilter::Index::matchPositions(const QStringList& words) const
{
    std::vector<qsizetype> positions(static_cast<std::size_t>(phrases.size()), -1);
    const qsizetype count = words.size();
    for (qsizetype position = 0; position < count; ++position) {
        if (const auto candidates = byFirstWord.constFind(words[position]); candidates != byFirstWord.cend()) {
            for (const int id : *candidates) {
                const Phrase& phrase = phrases[id];
                const qsizetype length = phrase.words.size();
                if (length > count - position)
                    continue;
                bool matches = true;
                for (qsizetype k = 0; k < length && matches; ++k) {
                    const QString& word = words[position + k];
                    matches = k == length - 1 && phrase.lastIsPrefix ? word.startsWith(phrase.words[k])
                                                                     : word == phrase.words[k];
                }
                if (matches)
                    positions[static_cast<std::size_t>(id)] = position;
            }
        }
        for (const int id : prefixWords)
            if (words[position].startsWith(phrases[id].words.first()))
                positions[static_cast<std::size_t>(id)] = position;
    }
    return positions;
}

// ---------------------------------------------------------------- detection

ObjectionPrefilter::ObjectionPrefilter(double window, QString seller)
    : windowSeconds(std::max(window, 1.0)), sellerSpeaker(std::move(seller))
{
}

const ObjectionPrefilter::Index& ObjectionPrefilter::sharedIndex()
{
    // Compiled once, on first use, whichever thread asks first.
    static const Index index(builtInRules(), builtInExclusions());
    return index;
}

std::optional<ObjectionPrefilter::Hit> ObjectionPrefilter::hit(const QList<TurnPart>& parts, double turnStart)
{
    QStringList words;
    QList<qsizetype> partStarts;
    for (const TurnPart& part : parts) {
        partStarts.append(words.size());
        words.append(part.words);
    }
    if (words.isEmpty())
        return std::nullopt;
    const Index& index = sharedIndex();
    const std::vector<qsizetype> positions = index.matchPositions(words);
    const auto matched = [&](int id) { return positions[static_cast<std::size_t>(id)] >= 0; };
    if (std::none_of(positions.cbegin(), positions.cend(), [](qsizetype p) { return p >= 0; }))
        return std::nullopt;

    QList<CopilotObjectionType> excluded;
    for (auto it = index.exclusions.cbegin(); it != index.exclusions.cend(); ++it)
        if (std::any_of(it.value().cbegin(), it.value().cend(), matched))
            excluded.append(it.key());

    struct Best {
        qsizetype part;
        int rank;
        qsizetype position;
        const Index::CompiledRule* rule;
    };
    std::optional<Best> best;
    for (const Index::CompiledRule& rule : index.rules) {
        if (excluded.contains(rule.type))
            continue;
        qsizetype rulePosition = -1;
        bool fires = true;
        for (const QList<int>& group : rule.groups) {
            qsizetype groupPosition = -1;
            for (const int id : group)
                groupPosition = std::max(groupPosition, positions[static_cast<std::size_t>(id)]);
            if (groupPosition < 0) {
                fires = false;
                break;
            }
            rulePosition = std::max(rulePosition, groupPosition);
        }
        if (!fires || rulePosition < 0)
            continue;
        qsizetype part = 0;
        for (qsizetype i = 0; i < partStarts.size(); ++i)
            if (partStarts[i] <= rulePosition)
                part = i;
        const bool better = !best || part > best->part
            || (part == best->part
                && (rule.rank < best->rank || (rule.rank == best->rank && rulePosition > best->position)));
        if (better)
            best = Best{part, rule.rank, rulePosition, &rule};
    }
    if (!best)
        return std::nullopt;
    const TurnPart& part = parts[best->part];
    return Hit{best->rule->type, best->rule->key, part.offset, turnStart, part.text};
}

std::optional<std::pair<CopilotObjectionType, QString>> ObjectionPrefilter::classify(const QString& text)
{
    const auto found = hit({TurnPart{text, matchingWords(text), 0}}, 0);
    if (!found)
        return std::nullopt;
    return std::make_pair(found->type, found->marker);
}

QList<ObjectionPrefilter::Turn> ObjectionPrefilter::turns(const QList<CopilotUtterance>& utterances, double now) const
{
    // In time order, equal times in input order. A time that is not a number
    // goes after every number: compared as it stands it would break the
    // ordering the sort relies on.
    const auto earlier = [&](qsizetype a, qsizetype b) {
        const double x = utterances[a].offsetSeconds;
        const double y = utterances[b].offsetSeconds;
        if (std::isnan(x))
            return false;
        return std::isnan(y) || x < y;
    };
    const qsizetype count = utterances.size();
    // A live transcript arrives in order: then no index is built and nothing is sorted.
    bool inOrder = true;
    for (qsizetype k = 1; k < count && inOrder; ++k)
        inOrder = !earlier(k, k - 1);
    std::vector<qsizetype> order;
    if (!inOrder) {
        order.resize(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), earlier);
    }
    const auto at = [&](qsizetype k) { return inOrder ? k : order[static_cast<std::size_t>(k)]; };

    qsizetype latestCounterpart = -1; // a position in time order
    for (qsizetype k = count - 1; k >= 0 && latestCounterpart < 0; --k)
        if (utterances[at(k)].speaker != sellerSpeaker)
            latestCounterpart = k;
    if (latestCounterpart < 0)
        return {};

    const double windowStart = now - windowSeconds;
    const auto partOf = [&](const CopilotUtterance& utterance) -> std::optional<TurnPart> {
        const QString trimmed = utterance.text.trimmed();
        if (trimmed.isEmpty())
            return std::nullopt;
        return TurnPart{trimmed, matchingWords(trimmed), utterance.offsetSeconds};
    };

    // Before the window only the latest counterpart utterance counts, and only
    // when every later utterance is the seller's: then it is the one turn.
    qsizetype first = 0;
    {
        qsizetype low = 0;
        qsizetype high = count;
        while (low < high) {
            const qsizetype middle = low + (high - low) / 2;
            if (utterances[at(middle)].offsetSeconds < windowStart)
                low = middle + 1;
            else
                high = middle;
        }
        first = low;
    }
    if (latestCounterpart < first) {
        const auto part = partOf(utterances[at(latestCounterpart)]);
        if (!part)
            return {};
        return {Turn{{*part}, part->offset}};
    }

    QList<Turn> result;
    std::optional<Turn> open;
    for (qsizetype k = first; k < count; ++k) {
        const CopilotUtterance& utterance = utterances[at(k)];
        if (utterance.speaker == sellerSpeaker) {
            if (open && !open->parts.isEmpty())
                result.append(*open);
            open.reset();
            continue;
        }
        if (!(utterance.offsetSeconds >= windowStart) && k != latestCounterpart)
            continue;
        auto part = partOf(utterance);
        if (!part)
            continue;
        if (!open)
            open = Turn{{}, part->offset};
        open->parts.append(std::move(*part));
    }
    if (open && !open->parts.isEmpty())
        result.append(*open);
    return result;
}

std::optional<ObjectionPrefilter::Hit> ObjectionPrefilter::detect(const QList<CopilotUtterance>& utterances,
                                                                  double now) const
{
    const QList<Turn> found = turns(utterances, now);
    for (auto it = found.crbegin(); it != found.crend(); ++it)
        if (auto result = hit(it->parts, it->start))
            return result;
    return std::nullopt;
}

} // namespace talvo::coach
