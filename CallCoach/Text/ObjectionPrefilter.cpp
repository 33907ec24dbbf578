/*
 * Finds the most recent turn of the counterpart that voices an objection, and gives its type, the
 * key of the rule that fired and the utterance it fell in. Rules and exclusions are compiled once
 * into a shared index, which runs each spoken word through a trie and notes where phrases start;
 * one choosing step then picks a single rule per turn. detect plans the turns from the utterances
 * and scans them from the newest back, while turns hands out the same plan as split words, the
 * form that hit takes. The index stays constant, and each call owns its position array, which must
 * hold -1 throughout before a match.
 */
#include "CallCoach/Text/ObjectionPrefilter.h"

#include "CallCoach/Text/CoachText.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cmath>
#include <numeric>

namespace talvo::coach {

// ---------------------------------------------------------------- index

ObjectionPrefilter::Index::Index(const QStringList& phraseTexts)
{
    // Ids follow the first appearance of a phrase, not its place in the list: for "a", "", "b",
    // "a" the ids are 0 for "a" and 1 for "b". Results of matchPositions are indexed by these ids.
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
        // A type that the priority list lacks gets the rank after the last one, 7 with the seven
        // listed types, so it loses to all of them within an utterance.
        compiled.rank = position < 0 ? static_cast<int>(priority.size()) : static_cast<int>(position);
        QStringList groupKeys;
        for (const QStringList& group : rule.all) {
            QList<int> ids;
            for (const QString& phrase : group)
                ids.append(addPhrase(phrase));
            compiled.groups.append(ids);
            groupKeys.append(group.join(u'|'));
        }
        // Alternatives are joined by "|" and groups by "+". This key is what a hit reports as its
        // marker, so changing a phrase changes the marker too.
        compiled.key = groupKeys.join(u'+');
        const int ruleIndex = static_cast<int>(rules.size());
        for (const QList<int>& group : compiled.groups)
            for (const int id : group) {
                // Maps each phrase back to the rules that name it, so that choose looks only at
                // rules with a phrase found. Rules are compiled in ascending order, so a rule that
                // names a phrase twice can only repeat the last entry, and comparing with back()
                // is enough.
                std::vector<int>& named = rulesOf[static_cast<std::size_t>(id)];
                if (named.empty() || named.back() != ruleIndex)
                    named.push_back(ruleIndex);
            }
        rules.append(compiled);
    }
    // Exclusion phrases share the ids of the rule phrases, so one match pass finds both. A phrase
    // used only here has an empty entry in `rulesOf` and brings no rule into the choice.
    for (auto it = exclusionPhrases.cbegin(); it != exclusionPhrases.cend(); ++it) {
        QList<int> ids;
        for (const QString& phrase : it.value())
            ids.append(addPhrase(phrase));
        exclusions.insert(it.key(), ids);
    }
}

// Files a word in the trie, creating the nodes it lacks, and returns its word id; a word added
// again gets the id it had. Node 0 is the root and must exist before the first call. "cara" after
// "caro" reuses the nodes for "car" and adds one for the last letter.
int ObjectionPrefilter::Index::addWord(const QString& word, bool asPrefix)
{
    int node = 0;
    for (const QChar unit : word) {
        auto& children = trie[static_cast<std::size_t>(node)].children;
        const auto child = std::find_if(children.cbegin(), children.cend(),
                                        [&](const auto& entry) { return entry.first == unit.unicode(); });
        if (child != children.cend()) {
            node = child->second;
            continue;
        }
        // The new node's index is the trie's size before it grows. The link is written through
        // `children` first, because that reference points into the trie and growing the trie may
        // move its nodes.
        const int added = static_cast<int>(trie.size());
        children.emplace_back(unit.unicode(), added);
        // match reads this table instead of the root's child list for units below its size, so
        // both must be kept in step: a first letter missing here would make its words unmatchable.
        if (node == 0 && unit.unicode() < rootByUnit.size())
            rootByUnit[unit.unicode()] = added;
        trie.emplace_back();
        node = added;
    }
    TrieNode& end = trie[static_cast<std::size_t>(node)];
    if (end.word < 0) {
        end.word = static_cast<int>(startingWith.size());
        wordIds.insert(word, end.word);
        startingWith.emplace_back();
        prefixPhrasesOf.emplace_back();
    }
    // The mark is only ever set: a word once used as a prefix stays one, even when a later phrase
    // uses it whole. Whether a phrase may use the prefix is decided by its own `lastIsPrefix`.
    end.prefix = end.prefix || asPrefix;
    return end.word;
}

// Gives each distinct phrase text one id. `phrases`, `phraseWords` and `rulesOf` grow together,
// and the id indexes all three, so an entry added to one alone would shift the others.
int ObjectionPrefilter::Index::addPhrase(const QString& phrase)
{
    if (const auto known = ids.constFind(phrase); known != ids.cend())
        return *known;
    Phrase compiled;
    // "troppo costos*" becomes the words "troppo" and "costos" with the flag set. The id is kept
    // under the text with its star, so "costos" and "costos*" would be two phrases.
    compiled.lastIsPrefix = phrase.endsWith(u'*');
    compiled.words = (compiled.lastIsPrefix ? phrase.chopped(1) : phrase).split(u' ', Qt::SkipEmptyParts);
    const int id = static_cast<int>(phrases.size());
    std::vector<int> words;
    for (qsizetype k = 0; k < compiled.words.size(); ++k)
        words.push_back(addWord(compiled.words[k], compiled.lastIsPrefix && k == compiled.words.size() - 1));
    phrases.append(compiled);
    phraseWords.push_back(std::move(words));
    rulesOf.emplace_back();
    ids.insert(phrase, id);
    // A one-word prefix phrase can start at a spoken word that is not itself in the trie, so it is
    // filed under its prefix. All others need their first word exactly and are filed under that
    // word. A phrase without words is filed nowhere and never matches.
    if (compiled.lastIsPrefix && compiled.words.size() == 1) {
        prefixWords.append(id);
        prefixPhrasesOf[static_cast<std::size_t>(phraseWords.back().front())].push_back(id);
    } else if (!compiled.words.isEmpty()) {
        byFirstWord[compiled.words.first()].append(id);
        startingWith[static_cast<std::size_t>(phraseWords.back().front())].push_back(id);
    }
    return id;
}

// Writes into `positions`, by phrase id, the last word index at which each phrase starts, and
// appends each phrase found to `found` once. The words must be in matching form, and `positions`
// needs an entry for every phrase, all -1 on entry.
void ObjectionPrefilter::Index::match(const QStringView* words, qsizetype count, qsizetype* positions,
                                      QVarLengthArray<int, 64>& found) const
{
    // Each spoken word once through the trie: the phrase word it is, and the
    // phrase prefixes it begins with (as word ids, a word's run in `prefixes`).
    QVarLengthArray<int, 256> exact(count);
    QVarLengthArray<int, 256> prefixStart(count + 1);
    QVarLengthArray<int, 64> prefixes;
    for (qsizetype position = 0; position < count; ++position) {
        // Word `position` owns the prefixes from this entry up to the next. "costoso" adds
        // "costos" after six letters; the walk then fails on the last "o", which leaves the exact
        // word at -1 but keeps the prefix.
        prefixStart[position] = static_cast<int>(prefixes.size());
        int node = 0;
        for (const QChar unit : words[position]) {
            if (node == 0 && unit.unicode() < rootByUnit.size()) {
                node = rootByUnit[unit.unicode()];
                if (node < 0)
                    break;
                if (trie[static_cast<std::size_t>(node)].prefix)
                    prefixes.append(trie[static_cast<std::size_t>(node)].word);
                continue;
            }
            const auto& children = trie[static_cast<std::size_t>(node)].children;
            node = -1;
            for (const auto& [childUnit, child] : children)
                if (childUnit == unit.unicode()) {
                    node = child;
                    break;
                }
            if (node < 0)
                break;
            if (trie[static_cast<std::size_t>(node)].prefix)
                prefixes.append(trie[static_cast<std::size_t>(node)].word);
        }
        // Leaving the trie gives -1, and stopping at a node where no phrase word ends gives a
        // negative id as well: "cost" is a way to "costa" and not a word of its own.
        exact[position] = node < 0 ? -1 : trie[static_cast<std::size_t>(node)].word;
    }
    prefixStart[count] = static_cast<int>(prefixes.size());

    const auto begins = [&](qsizetype position, int word) {
        for (int k = prefixStart[position]; k < prefixStart[position + 1]; ++k)
            if (prefixes[k] == word)
                return true;
        return false;
    };
    // Positions are scanned from left to right, so overwriting leaves the last start. The id is
    // appended only while its entry is still negative, which keeps `found` free of repeats.
    const auto record = [&](int id, qsizetype position) {
        qsizetype& at = positions[id];
        if (at < 0)
            found.push_back(id);
        at = position;
    };
    for (qsizetype position = 0; position < count; ++position) {
        if (exact[position] >= 0) {
            for (const int id : startingWith[static_cast<std::size_t>(exact[position])]) {
                const std::vector<int>& phrase = phraseWords[static_cast<std::size_t>(id)];
                const qsizetype length = static_cast<qsizetype>(phrase.size());
                // Skips a phrase that would run past the last word; without this the loop below
                // would read `exact` beyond its end. With 5 words, a two-word phrase cannot start
                // at word 4.
                if (length > count - position)
                    continue;
                const bool lastIsPrefix = phrases[id].lastIsPrefix;
                bool matches = true;
                // Starts at 1 because the phrase was looked up by its first word. Only the last
                // word of a starred phrase is tested as a prefix; the words before it must be
                // equal.
                for (qsizetype k = 1; k < length && matches; ++k) {
                    const int word = phrase[static_cast<std::size_t>(k)];
                    matches =
                        k == length - 1 && lastIsPrefix ? begins(position + k, word) : exact[position + k] == word;
                }
                if (matches)
                    record(id, position);
            }
        }
        for (int k = prefixStart[position]; k < prefixStart[position + 1]; ++k)
            for (const int id : prefixPhrasesOf[static_cast<std::size_t>(prefixes[k])])
                record(id, position);
    }
}

// One entry per phrase id: the last start of the phrase in `words`, or -1 when it does not occur.
std::vector<qsizetype> ObjectionPrefilter::Index::matchPositions(const QStringList& words) const
{
    std::vector<qsizetype> positions(static_cast<std::size_t>(phrases.size()), -1);
    QVarLengthArray<int, 64> found;
    QVarLengthArray<QStringView, 256> views;
    for (const QString& word : words)
        views.append(word);
    match(views.constData(), views.size(), positions.data(), found);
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

namespace {

// `part` counts from the start of the turn, and `rule` points into the index, so a Choice is valid
// only as long as that index.
struct Choice {
    qsizetype part;
    const ObjectionPrefilter::Index::CompiledRule* rule;
};

// The rule that fires over one turn's words (`partStarts`: where each part's
// words begin), or none: a later part wins, then the type priority, then the
// phrase that starts last; on a full tie the earlier rule. Only the rules
// that name a phrase found are looked at. `positions` comes back as it came,
// every entry -1.
std::optional<Choice> choose(const ObjectionPrefilter::Index& index, const QStringView* words, qsizetype count,
                             const qsizetype* partStarts, qsizetype partCount, qsizetype* positions)
{
    QVarLengthArray<int, 64> found;
    index.match(words, count, positions, found);
    // Nothing was recorded, so `positions` is still all -1 and needs no reset.
    if (found.empty())
        return std::nullopt;
    const auto matched = [&](int id) { return positions[id] >= 0; };

    // Exclusions are judged over the whole turn: an excluding phrase in one utterance silences its
    // type in the turn's other utterances too, before or after it.
    QVarLengthArray<CopilotObjectionType, 4> excluded;
    for (auto it = index.exclusions.cbegin(); it != index.exclusions.cend(); ++it)
        if (std::any_of(it.value().cbegin(), it.value().cend(), matched))
            excluded.append(it.key());

    QVarLengthArray<int, 32> candidates;
    for (const int id : found)
        for (const int rule : index.rulesOf[static_cast<std::size_t>(id)])
            candidates.append(rule);
    // A rule reached through several phrases is kept once. The ascending order also settles full
    // ties: a later rule replaces the best only when strictly better, so the earlier one stays.
    std::sort(candidates.begin(), candidates.end());
    candidates.erase(std::unique(candidates.begin(), candidates.end()), candidates.end());

    struct Best {
        qsizetype part;
        int rank;
        qsizetype position;
        const ObjectionPrefilter::Index::CompiledRule* rule;
    };
    std::optional<Best> best;
    for (const int ruleIndex : candidates) {
        const ObjectionPrefilter::Index::CompiledRule& rule = index.rules[ruleIndex];
        if (excluded.contains(rule.type))
            continue;
        qsizetype rulePosition = -1;
        bool fires = true;
        // Every group needs a phrase found. A group counts from its last alternative and the rule
        // from its last group: in "il budget è finito, anzi tagliato" the groups give 1 and 5, so
        // the rule stands at 5.
        for (const QList<int>& group : rule.groups) {
            qsizetype groupPosition = -1;
            for (const int id : group)
                groupPosition = std::max(groupPosition, positions[id]);
            if (groupPosition < 0) {
                fires = false;
                break;
            }
            rulePosition = std::max(rulePosition, groupPosition);
        }
        // The second test drops a rule without groups, which would otherwise count as firing with
        // no position.
        if (!fires || rulePosition < 0)
            continue;
        // Takes the last part that begins at or before the position. A part without words shares
        // its start with the next one, so with starts 0, 4, 4 position 4 belongs to part 2. A
        // phrase that runs across two parts belongs to the one where it starts.
        qsizetype part = 0;
        for (qsizetype i = 0; i < partCount; ++i)
            if (partStarts[i] <= rulePosition)
                part = i;
        const bool better = !best || part > best->part
            || (part == best->part
                && (rule.rank < best->rank || (rule.rank == best->rank && rulePosition > best->position)));
        if (better)
            best = Best{part, rule.rank, rulePosition, &rule};
    }
    // Resets just the entries that match touched, which lets detect use one array for all turns
    // without refilling it. It must come after the last read of `positions`, and before either
    // return.
    for (const int id : found)
        positions[id] = -1;
    if (!best)
        return std::nullopt;
    return Choice{best->part, best->rule};
}

} // namespace

// Decides for one turn whose words are already in matching form; `turnStart` is passed through to
// the result unchanged. The words are only viewed, so `parts` must not change during the call.
std::optional<ObjectionPrefilter::Hit> ObjectionPrefilter::hit(const QList<TurnPart>& parts, double turnStart)
{
    QVarLengthArray<QStringView, 256> words;
    QVarLengthArray<qsizetype, 16> partStarts;
    for (const TurnPart& part : parts) {
        partStarts.append(words.size());
        for (const QString& word : part.words)
            words.append(word);
    }
    if (words.isEmpty())
        return std::nullopt;
    const Index& index = sharedIndex();
    QVarLengthArray<qsizetype, 512> positions(index.phrases.size());
    std::fill(positions.begin(), positions.end(), -1);
    const auto chosen =
        choose(index, words.constData(), words.size(), partStarts.constData(), partStarts.size(), positions.data());
    if (!chosen)
        return std::nullopt;
    const TurnPart& part = parts[chosen->part];
    return Hit{chosen->rule->type, chosen->rule->key, part.offset, turnStart, part.text};
}

// Judges a text on its own, as a turn of one part, with no window or speaker involved. A text with
// no letters or digits has no words and gives no result.
std::optional<std::pair<CopilotObjectionType, QString>> ObjectionPrefilter::classify(const QString& text)
{
    const auto found = hit({TurnPart{text, matchingWords(text), 0}}, 0);
    if (!found)
        return std::nullopt;
    return std::make_pair(found->type, found->marker);
}

namespace {

// The turns as positions in `utterances` of their non-blank utterances, a
// turn's run in `parts` starting at its entry in `begins`.
struct TurnPlan {
    QVarLengthArray<qsizetype, 16> parts;
    QVarLengthArray<qsizetype, 8> begins;
};

// Groups the counterpart's utterances into turns without copying any text: the plan holds
// positions in the input list, which must stay as it is while the plan is used. With no
// counterpart utterance the plan is empty.
TurnPlan planTurns(const QList<CopilotUtterance>& utterances, double now, double windowSeconds,
                   const QString& sellerSpeaker)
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
    {
        const CopilotUtterance* const data = utterances.constData();
        for (qsizetype k = 1; k < count; ++k) {
            // The times 3, 5, NaN count as in order. In 3, NaN, 5 the 5 follows a NaN, the
            // comparison is false and the list is sorted to 3, 5, NaN.
            const double x = data[k].offsetSeconds;
            // Out of order: a number before what precedes it, or after a time that is not one.
            if (!std::isnan(x) && !(x >= data[k - 1].offsetSeconds)) {
                inOrder = false;
                break;
            }
        }
    }
    std::vector<qsizetype> order;
    if (!inOrder) {
        order.resize(static_cast<std::size_t>(count));
        std::iota(order.begin(), order.end(), 0);
        std::stable_sort(order.begin(), order.end(), earlier);
    }
    // Turns a place in time order into a position in `utterances`. Everything below counts in time
    // order and must go through this before it touches the list.
    const auto at = [&](qsizetype k) { return inOrder ? k : order[static_cast<std::size_t>(k)]; };

    TurnPlan plan;
    qsizetype latestCounterpart = -1; // a position in time order
    for (qsizetype k = count - 1; k >= 0 && latestCounterpart < 0; --k)
        if (utterances[at(k)].speaker != sellerSpeaker)
            latestCounterpart = k;
    if (latestCounterpart < 0)
        return plan;

    const double windowStart = now - windowSeconds;
    const auto blank = [&](qsizetype k) { return QStringView(utterances[at(k)].text).trimmed().isEmpty(); };

    // Before the window only the latest counterpart utterance counts, and only
    // when every later utterance is the seller's: then it is the one turn.
    qsizetype first = 0;
    {
        // Binary search for the first utterance not before the window; it relies on the time order
        // set up above. With times 10, 50, 70 and a window start of 55 it gives 2. A NaN never
        // compares as earlier, so NaN times stay on the upper side.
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
        // When that latest utterance is blank the plan stays empty; no earlier one is tried in its
        // place.
        if (!blank(latestCounterpart)) {
            plan.begins.append(0);
            plan.parts.append(at(latestCounterpart));
        }
        return plan;
    }

    bool open = false;
    for (qsizetype k = first; k < count; ++k) {
        const CopilotUtterance& utterance = utterances[at(k)];
        // Tested before blankness, so even an empty seller utterance ends the turn, whereas a
        // blank one from the counterpart is passed over and leaves the turn open.
        if (utterance.speaker == sellerSpeaker) {
            open = false;
            continue;
        }
        // From `first` on, every time that is a number passes this test when the window start is
        // one. What it drops then are NaN times, except on the latest counterpart utterance, which
        // always counts.
        if (!(utterance.offsetSeconds >= windowStart) && k != latestCounterpart)
            continue;
        if (blank(k))
            continue;
        // The start is noted before the part is added. Counterpart, counterpart, seller,
        // counterpart gives the parts 0, 1, 3 and the begins 0, 2.
        if (!open)
            plan.begins.append(plan.parts.size());
        open = true;
        plan.parts.append(at(k));
    }
    return plan;
}

} // namespace

QList<ObjectionPrefilter::Turn> ObjectionPrefilter::turns(const QList<CopilotUtterance>& utterances, double now) const
{
    const TurnPlan plan = planTurns(utterances, now, windowSeconds, sellerSpeaker);
    QList<Turn> result;
    for (qsizetype t = 0; t < plan.begins.size(); ++t) {
        // A turn ends where the next one begins, and the last ends with the list of parts.
        const qsizetype end = t + 1 < plan.begins.size() ? plan.begins[t + 1] : plan.parts.size();
        Turn turn;
        for (qsizetype p = plan.begins[t]; p < end; ++p) {
            const CopilotUtterance& utterance = utterances[plan.parts[p]];
            const QString trimmed = utterance.text.trimmed();
            turn.parts.append(TurnPart{trimmed, matchingWords(trimmed), utterance.offsetSeconds});
        }
        // The plan opens a turn only together with a part, so there is always a first one here.
        turn.start = turn.parts.first().offset;
        result.append(std::move(turn));
    }
    return result;
}

// The newest turn that fires decides, whatever its type: "usiamo già" in one turn and "costa
// troppo" in a later one give price, although competitor ranks higher. Older turns are looked at
// only when the newer ones give nothing.
std::optional<ObjectionPrefilter::Hit> ObjectionPrefilter::detect(const QList<CopilotUtterance>& utterances,
                                                                  double now) const
{
    // Runs every second over the window: the words are read as views of each
    // utterance's matching form, never split into lists of strings.
    const TurnPlan plan = planTurns(utterances, now, windowSeconds, sellerSpeaker);
    if (plan.begins.isEmpty())
        return std::nullopt;
    const Index& index = sharedIndex();
    QVarLengthArray<qsizetype, 512> positions(index.phrases.size());
    std::fill(positions.begin(), positions.end(), -1);
    // Owns the characters that `words` points into, so the forms must stay untouched until choose
    // has returned.
    QVarLengthArray<QString, 16> folded;
    QVarLengthArray<QStringView, 256> words;
    QVarLengthArray<qsizetype, 16> partStarts;
    for (qsizetype t = plan.begins.size() - 1; t >= 0; --t) {
        const qsizetype begin = plan.begins[t];
        const qsizetype end = t + 1 < plan.begins.size() ? plan.begins[t + 1] : plan.parts.size();
        folded.clear();
        words.clear();
        partStarts.clear();
        for (qsizetype p = begin; p < end; ++p)
            folded.append(foldedForMatching(QStringView(utterances[plan.parts[p]].text).trimmed()));
        for (const QString& form : folded) {
            // Added even for a form without words, so that part numbers keep matching the turn's
            // run in `plan.parts`.
            partStarts.append(words.size());
            const QStringView view(form);
            // The form has single spaces and none at either end.
            qsizetype start = 0;
            // Runs one step past the end to close the last word. "costa troppo" has 12 units: the
            // space at 5 yields "costa" and the end at 12 yields "troppo". An empty form yields
            // nothing.
            for (qsizetype k = 0; k <= view.size(); ++k)
                if (k == view.size() || view[k] == u' ') {
                    if (k > start)
                        words.append(view.sliced(start, k - start));
                    start = k + 1;
                }
        }
        // An utterance of punctuation alone is not blank and so is in the plan, but it folds to no
        // words; the search goes on with the turn before.
        if (words.isEmpty())
            continue;
        const auto chosen =
            choose(index, words.constData(), words.size(), partStarts.constData(), partStarts.size(), positions.data());
        if (!chosen)
            continue;
        // The chosen part counts from the turn's start, hence `begin` is added. The hit carries
        // the time of this utterance and, apart from it, that of the turn's first one.
        const CopilotUtterance& utterance = utterances[plan.parts[begin + chosen->part]];
        return Hit{chosen->rule->type, chosen->rule->key, utterance.offsetSeconds,
                   utterances[plan.parts[begin]].offsetSeconds, utterance.text.trimmed()};
    }
    return std::nullopt;
}

} // namespace talvo::coach
