/*
 * Decides which playbook rule, if any, speaks up at a given moment of the call. Building the
 * engine folds the rules' phrases into one index. Each evaluation first works out which speech is
 * new and marks it as heard, then walks the rules in list order, passes over those held back by
 * counts, cooldowns or the coaching state, and tests the conditions of the rest. The first rule
 * whose offer the state accepts is counted and returned. A rule's position in the list ties it to
 * its prepared phrases, so both lists must stay aligned.
 */
#include "CallCoach/Rules/CopilotRules.h"

#include "CallCoach/Text/CoachText.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace talvo::coach {

namespace {

// The shortest decimal that reads back as the same double, always with a fraction.
QString rulesTimeText(double value)
{
    // The shortest form of a double takes at most 24 characters, so the buffer cannot run out.
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    std::string text(buffer, result.ptr);
    // A whole number such as 12 is written "12" and becomes "12.0"; exponent forms are left as
    // they are.
    if (text.find('.') == std::string::npos && text.find('e') == std::string::npos)
        text += ".0";
    return QString::fromStdString(text);
}

// Orders NaN after every number and treats two NaNs as equal. A plain < would not give the
// consistent ordering that std::stable_sort requires once a NaN appears.
bool rulesTimeBefore(double a, double b)
{
    if (std::isnan(a))
        return false;
    if (std::isnan(b))
        return true;
    return a < b;
}

// Any mode other than on yields no rules, so the engine then still tracks speech but fires
// nothing.
QList<CopilotRule> rulesInForce(const ObjectionCardSet& cardSet)
{
    return cardSet.rulesMode == CopilotRulesMode::on ? cardSet.rules : QList<CopilotRule>{};
}

// Equal to a default-built condition set, meaning that no condition was given.
bool rulesWhenIsEmpty(const CopilotRuleWhen& when) { return when == CopilotRuleWhen{}; }

// Which objection a rule's key stands for when the heard words name none.
CopilotObjectionType rulesObjectionTypeForKey(CopilotKey key)
{
    switch (key) {
    case CopilotKey::decisionMaker:
        return CopilotObjectionType::authority;
    case CopilotKey::urgency:
        return CopilotObjectionType::timing;
    case CopilotKey::budget:
        return CopilotObjectionType::price;
    case CopilotKey::competition:
        return CopilotObjectionType::competitor;
    // These two keys have no objection type of their own. They are listed instead of using a
    // default label, so that compilers can warn when a new key is not handled.
    case CopilotKey::goals:
    case CopilotKey::decisionCriteria:
        break;
    }
    return CopilotObjectionType::other;
}

// Puts the heard phrase in place of {match}, or nothing when the rule fired without one. The
// length limit is applied after filling, so the inserted phrase counts towards it.
QString rulesFilledText(const QString& text, const std::optional<QString>& word)
{
    QString filled = text;
    filled.replace(QStringLiteral("{match}"), word.value_or(QString()));
    return collapsedWhitespace(filled, CopilotRule::maxTextLength);
}

} // namespace

CopilotRules::Segment CopilotRules::Segment::make(Speaker speaker, QString text, double start, double end)
{
    return {speaker, std::move(text), start, std::max(start, end)};
}

// Identifies a segment by speaker, times and text length. A segment whose end or length changes
// gets a new key and counts as new speech.
QString CopilotRules::Segment::key() const
{
    return (speaker == Speaker::seller ? QStringLiteral("s|") : QStringLiteral("c|")) + rulesTimeText(start)
        + QLatin1Char('|') + rulesTimeText(end) + QLatin1Char('|') + QString::number(text.size());
}

CopilotRules::CopilotRules(QList<CopilotRule> rules, std::optional<QString> version)
    : m_rules(std::move(rules)), m_version(std::move(version))
{
    // First pass: gather the phrases of all rules, since the index is built once over the whole
    // set. It reads m_rules because the parameter has already been moved from.
    QStringList folded;
    for (const auto& rule : m_rules)
        for (const auto& say : rule.when.say.value_or(QList<CopilotRuleSay>{}))
            for (const auto& phrase : say.words)
                folded.append(foldedForMatching(phrase));
    m_index = ObjectionPrefilter::Index(folded);
    for (const auto& rule : m_rules) {
        QList<QList<WordRef>> conditions;
        for (const auto& say : rule.when.say.value_or(QList<CopilotRuleSay>{})) {
            QList<WordRef> refs;
            for (const auto& phrase : say.words) {
                // Phrases that fold to the same text share one id, while each reference keeps the
                // rule's own spelling for {match}. A phrase the index does not hold is left out.
                const auto id = m_index.ids.constFind(foldedForMatching(phrase));
                if (id != m_index.ids.cend())
                    refs.append({phrase, *id});
            }
            // Appended even when no phrase was found, and below even for a rule without
            // say-conditions, because sayMatch looks phrases up by rule position and condition
            // number.
            conditions.append(refs);
        }
        m_sayWords.append(conditions);
    }
}

CopilotRules::CopilotRules(const ObjectionCardSet& cardSet) : CopilotRules(rulesInForce(cardSet), cardSet.rulesVersion)
{
}

CopilotRules CopilotRules::updated(const ObjectionCardSet& cardSet) const
{
    auto rules = rulesInForce(cardSet);
    if (rules == m_rules && cardSet.rulesVersion == m_version)
        return *this;
    // Phrases and ids are rebuilt, but the call's memory is carried over. Without it, a playbook
    // arriving mid-call would let spent rules fire again and treat old speech as new. Counts
    // belong to rule ids, so a rule that keeps its id keeps its count.
    CopilotRules renewed(std::move(rules), cardSet.rulesVersion);
    renewed.m_fireCounts = m_fireCounts;
    renewed.m_lastFiredAt = m_lastFiredAt;
    renewed.m_seen = m_seen;
    renewed.m_lastVolatileText = m_lastVolatileText;
    return renewed;
}

// Records segments as heard without testing any rule on them, so a later evaluation does not take
// them for new speech.
void CopilotRules::markSeen(const QList<Segment>& segments)
{
    for (const auto& segment : segments)
        m_seen.insert(segment.key());
}

bool CopilotRules::hasObjectionRules() const
{
    return std::any_of(m_rules.begin(), m_rules.end(),
                       [](const CopilotRule& rule) { return rule.kind == CopilotRuleKind::objection; });
}

std::optional<Date> CopilotRules::lastFiredAt(const QString& ruleId) const
{
    const auto it = m_lastFiredAt.constFind(ruleId);
    return it == m_lastFiredAt.cend() ? std::nullopt : std::optional(*it);
}

QList<CopilotRules::Segment> CopilotRules::sortedSegments(const QList<Segment>& segments)
{
    QList<Segment> sorted = segments;
    std::stable_sort(sorted.begin(), sorted.end(), [](const Segment& a, const Segment& b) {
        if (rulesTimeBefore(a.start, b.start))
            return true;
        if (rulesTimeBefore(b.start, a.start))
            return false;
        return rulesTimeBefore(a.end, b.end);
    });
    return sorted;
}

// Single words in folded form, without accents or capitals. Expressions are stored word by word:
// "va bene" passes because both "va" and "bene" are listed.
const QSet<QString>& CopilotRules::backchannelWords()
{
    static const QSet<QString> words = {
        QStringLiteral("si"),       QStringLiteral("ok"),         QStringLiteral("okay"),   QStringLiteral("capito"),
        QStringLiteral("certo"),    QStringLiteral("certamente"), QStringLiteral("bene"),   QStringLiteral("va"),
        QStringLiteral("d"),        QStringLiteral("accordo"),    QStringLiteral("grazie"), QStringLiteral("ottimo"),
        QStringLiteral("perfetto"), QStringLiteral("esatto"),     QStringLiteral("giusto"), QStringLiteral("chiaro"),
        QStringLiteral("infatti"),  QStringLiteral("appunto"),    QStringLiteral("vero"),   QStringLiteral("mh"),
        QStringLiteral("mhm"),      QStringLiteral("mm"),         QStringLiteral("mmm"),    QStringLiteral("ah"),
        QStringLiteral("eh"),       QStringLiteral("uh"),         QStringLiteral("uhm"),    QStringLiteral("ehm"),
        QStringLiteral("yes"),      QStringLiteral("yeah"),       QStringLiteral("yep"),    QStringLiteral("right"),
        QStringLiteral("sure"),     QStringLiteral("great"),      QStringLiteral("thanks"), QStringLiteral("fine"),
        QStringLiteral("got"),      QStringLiteral("it"),         QStringLiteral("i"),      QStringLiteral("see"),
    };
    return words;
}

// Short acknowledgement made up entirely of known words, in any order. Text without words is not
// one, and neither is a sixth "ok" in a row.
bool CopilotRules::isBackchannel(const QString& text)
{
    const QStringList words = matchingWords(text);
    if (words.isEmpty() || words.size() > 5)
        return false;
    const auto& known = backchannelWords();
    return std::all_of(words.begin(), words.end(), [&](const QString& word) { return known.contains(word); });
}

// Walks back from the newest segment and measures the seller's current stretch, pauses included.
// Client acknowledgements do not interrupt it: seller 0 to 10, client "ok" 10 to 11, seller 11 to
// 40 gives 40 seconds. If the client spoke last with anything else, the result is 0. The input
// must be sorted.
double CopilotRules::sellerMonologueSeconds(const QList<Segment>& sorted)
{
    std::optional<double> start;
    std::optional<double> end;
    for (auto it = sorted.crbegin(); it != sorted.crend(); ++it) {
        if (it->speaker == Speaker::seller) {
            // Segments may overlap, so an earlier one can end later than its successor; the latest
            // end counts. The start simply moves back with each step, as the list is sorted by
            // start.
            end = end ? std::max(*end, it->end) : it->end;
            start = it->start;
        } else if (!isBackchannel(it->text)) {
            break;
        }
    }
    if (!start || !end)
        return 0;
    const double length = *end - *start;
    return length >= 0 ? length : 0;
}

// Seller's share of the speech inside the last window seconds, silence left out. With window 60
// and elapsed 100, a seller segment 30 to 70 counts 30 seconds and a client segment 70 to 80
// counts 10, giving 0.75. Absent until a full window has passed, or when nobody spoke in it.
std::optional<double> CopilotRules::sellerTalkRatio(const QList<Segment>& segments, double window, double elapsed)
{
    if (!(window > 0) || !(window <= elapsed))
        return std::nullopt;
    const double from = elapsed - window;
    double seller = 0;
    double client = 0;
    for (const auto& segment : segments) {
        // Clips the segment to the window; a result of zero or less means it lies outside.
        const double share = std::min(segment.end, elapsed) - std::max(segment.start, from);
        if (!(share > 0))
            continue;
        (segment.speaker == Speaker::seller ? seller : client) += share;
    }
    if (!(seller + client > 0))
        return std::nullopt;
    return seller / (seller + client);
}

// Looks for the first say-condition with a phrase in the latest speech; one is enough. The caller
// must have checked that when.say is present, and position must be the rule's index in m_rules.
std::optional<CopilotRules::Match> CopilotRules::sayMatch(qsizetype position, const CopilotRuleWhen& when,
                                                          const Context& context, const QList<Segment>& sorted,
                                                          const QSet<QString>& newKeys, Trigger trigger) const
{
    const auto& says = *when.say;
    for (qsizetype c = 0; c < says.size(); ++c) {
        const auto& say = says[c];
        QString utterance;
        std::optional<QString> before;
        if (trigger == Trigger::volatileText) {
            // Text still being transcribed exists for the client only, so conditions on the seller
            // are passed over.
            if (say.who != CopilotRuleSpeaker::client || !context.volatileClient)
                continue;
            utterance = context.volatileClient->text;
            // The client's last finalized segment is placed in front, so a phrase begun there and
            // finished in the volatile text is still found.
            if (!sorted.isEmpty() && sorted.last().speaker == Speaker::client)
                before = sorted.last().text;
        } else {
            const Speaker wanted = say.who == CopilotRuleSpeaker::seller ? Speaker::seller : Speaker::client;
            qsizetype found = -1;
            for (qsizetype i = sorted.size() - 1; i >= 0; --i)
                if (sorted[i].speaker == wanted) {
                    found = i;
                    break;
                }
            // Only the wanted speaker's newest segment is tested, and only if it is new. Otherwise
            // an old phrase would match again each time the other side speaks.
            if (found < 0 || !newKeys.contains(sorted[found].key()))
                continue;
            utterance = sorted[found].text;
            // Earlier words are joined only when the directly preceding segment has the same
            // speaker; a phrase does not run across the other side's turn.
            if (found > 0 && sorted[found - 1].speaker == wanted)
                before = sorted[found - 1].text;
        }
        const QStringList words = matchingWords(utterance);
        if (words.isEmpty())
            continue;
        const QStringList wordsBefore = before ? matchingWords(*before) : QStringList{};
        const qsizetype p = wordsBefore.size();
        const auto positions = m_index.matchPositions(wordsBefore + words);
        for (const auto& ref : m_sayWords[position][c]) {
            const qsizetype q = positions[static_cast<std::size_t>(ref.id)];
            if (q < 0)
                continue;
            const qsizetype n = m_index.phrases[ref.id].words.size();
            // The phrase must end in the new utterance, as one wholly inside the earlier words was
            // already up for testing. With three words before (p = 3), a two-word phrase at q = 2
            // ends at 3 and counts; at q = 1 it ends at 2 and does not.
            if (q + n - 1 >= p)
                return Match{ref.word, utterance};
        }
    }
    return std::nullopt;
}

// All conditions present must hold, while within the phase and missing lists one entry is enough.
// A rule without say-conditions returns a match with neither phrase nor utterance.
std::optional<CopilotRules::Match> CopilotRules::match(const CopilotRule& rule, qsizetype position,
                                                       const Context& context, const QList<Segment>& sorted,
                                                       const QSet<QString>& newKeys, Trigger trigger,
                                                       const CopilotState& state, bool openObjection) const
{
    const auto& when = rule.when;
    Match result;
    if (when.say) {
        const auto heard = sayMatch(position, when, context, sorted, newKeys, trigger);
        if (!heard)
            return std::nullopt;
        result = *heard;
    }
    if (when.phase) {
        QStringList candidates;
        // The call phase and the deal status are pooled, so an entry may name either; case is
        // ignored.
        for (const auto& candidate : {context.phase, context.dealStatus})
            if (candidate)
                candidates.append(candidate->toLower());
        const bool holds = std::any_of(when.phase->begin(), when.phase->end(),
                                       [&](const QString& entry) { return candidates.contains(entry.toLower()); });
        if (!holds)
            return std::nullopt;
    }
    if (when.missing) {
        const bool holds = std::any_of(when.missing->begin(), when.missing->end(), [&](CopilotKey key) {
            const auto* item = state.item(key);
            // A key with no item in the state does not count as missing.
            return item && item->status != CopilotStatus::covered;
        });
        if (!holds)
            return std::nullopt;
    }
    // Written as a negated >= so that a NaN fails the condition rather than passing it; the checks
    // below follow the same pattern.
    if (when.afterSeconds && !(context.elapsed >= *when.afterSeconds))
        return std::nullopt;
    if (when.sellerMonologueSeconds && !(sellerMonologueSeconds(sorted) >= *when.sellerMonologueSeconds))
        return std::nullopt;
    if (when.sellerTalkRatio) {
        const auto ratio = sellerTalkRatio(sorted, when.sellerTalkRatio->windowSeconds, context.elapsed);
        if (!ratio || !(*ratio >= when.sellerTalkRatio->min))
            return std::nullopt;
    }
    // An unknown remaining time fails the condition. A negative one, past the planned end,
    // satisfies any limit from zero up.
    if (when.remainingSeconds && (!context.remainingSeconds || !(*when.remainingSeconds >= *context.remainingSeconds)))
        return std::nullopt;
    if (when.noOpenObjection.value_or(false) && openObjection)
        return std::nullopt;
    if (when.onlyWithoutZef.value_or(false) && !context.zefUnavailable)
        return std::nullopt;
    return result;
}

std::optional<CopilotRules::Firing> CopilotRules::evaluate(const Context& context, Trigger trigger, CopilotState& state,
                                                           bool counterpartSpeaking, Date now)
{
    QSet<QString> newKeys;
    if (trigger == Trigger::volatileText) {
        // Volatile text is tested once per wording: blank text and an exact repeat of the last one
        // stop here.
        if (!context.volatileClient || context.volatileClient->text.trimmed().isEmpty())
            return std::nullopt;
        if (m_lastVolatileText == context.volatileClient->text)
            return std::nullopt;
        m_lastVolatileText = context.volatileClient->text;
    } else {
        for (const auto& segment : context.segments) {
            const QString key = segment.key();
            if (!m_seen.contains(key))
                newKeys.insert(key);
        }
        // Without new speech nothing is tested, so rules based on time alone also wait for the
        // next finalized segment.
        if (newKeys.isEmpty())
            return std::nullopt;
        // Marked before the checks below, so speech heard while coaching is off or unavailable is
        // not brought up again once it returns.
        m_seen.unite(newKeys);
    }
    if (m_rules.isEmpty() || !state.isEnabled || state.unavailableReason)
        return std::nullopt;
    // A provisional objection counts as open only until it expires.
    const bool openObjection =
        state.objection || (state.provisionalObjection && state.provisionalObjection->expiresAt > now);
    const QList<Segment> sorted = sortedSegments(context.segments);

    for (qsizetype position = 0; position < m_rules.size(); ++position) {
        const auto& rule = m_rules[position];
        // Wording that may still change can raise objections only; other rules wait for finalized
        // speech.
        if (trigger == Trigger::volatileText && rule.kind != CopilotRuleKind::objection)
            continue;
        // With no condition to fail, such a rule would match at every evaluation.
        if (rulesWhenIsEmpty(rule.when))
            continue;
        if (fireCount(rule.id) >= rule.maxPerCall)
            continue;
        // With a cooldown of 60 seconds, a rule fired at second 100 is held back until 160 and may
        // fire at exactly 160.
        if (const auto fired = lastFiredAt(rule.id); fired && now < fired->addingSeconds(rule.cooldownSeconds))
            continue;
        if (state.suggestion && state.suggestion->key == rule.key)
            continue;
        if (state.queued) {
            if (const auto* waiting = std::get_if<CopilotSuggestion>(&*state.queued);
                waiting && waiting->key == rule.key)
                continue;
        }
        // This wait runs from the time the state holds for the key, not from the rule's own
        // firing, so rules sharing a key hold each other back. A negative cooldown counts as zero.
        if (const auto shown = state.lastSuggestedAt.find(rule.key); shown != state.lastSuggestedAt.end()
            && now < shown->second.addingSeconds(std::max(rule.cooldownSeconds, 0.0)))
            continue;
        // An objection rule is stopped only by a confirmed objection and may still be offered over
        // a provisional one; other rules yield to both.
        if (rule.kind == CopilotRuleKind::objection ? state.objection.has_value() : openObjection)
            continue;
        const auto heard = match(rule, position, context, sorted, newKeys, trigger, state, openObjection);
        if (!heard)
            continue;
        const QString question = rulesFilledText(rule.output.question, heard->word);
        // A question made of {match} alone is empty when no phrase was heard, which leaves nothing
        // to show.
        if (question.isEmpty())
            continue;
        std::optional<QString> answer;
        if (rule.output.answer) {
            const QString filled = rulesFilledText(*rule.output.answer, heard->word);
            if (!filled.isEmpty())
                answer = filled;
        }
        bool taken = false;
        if (rule.kind == CopilotRuleKind::objection) {
            const QString quote = heard->text.value_or(QString());
            const auto classified = ObjectionPrefilter::classify(quote);
            // The words actually heard decide the type; the rule's key is only the fallback.
            const auto type = classified ? classified->first : rulesObjectionTypeForKey(rule.key);
            // Cut again to the card's own limit, and used both as the response and on the card.
            // The returned Firing carries the question as cut for the rule.
            const QString cardQuestion = collapsedWhitespace(question, ObjectionCard::maxTextLength);
            CopilotObjection offered;
            offered.type = type;
            offered.quote = collapsedWhitespace(quote, CopilotObjection::maxQuoteLength);
            offered.response = cardQuestion;
            offered.card =
                ObjectionCard::make(type, QString(), QString(), cardQuestion, answer.value_or(QString()), QString());
            taken = state.offerRuleObjection(offered, rule.key, now, rule.cooldownSeconds);
        } else {
            const CopilotSuggestion offered{rule.key, question, answer.value_or(QString()),
                                            CopilotSuggestionSource::rule(rule.id, rule.kind, rule.intent)};
            taken = state.offerRuleSuggestion(offered, counterpartSpeaking, now, rule.cooldownSeconds);
        }
        // A refused offer leaves count and cooldown untouched and lets the next rule try. Since
        // the loop ends at the first accepted offer, one evaluation fires at most one rule, and
        // list order sets the priority.
        if (!taken)
            continue;
        m_fireCounts[rule.id] = fireCount(rule.id) + 1;
        m_lastFiredAt[rule.id] = now;
        return Firing{rule.id, rule.kind, rule.key, rule.intent, question, answer};
    }
    return std::nullopt;
}

} // namespace talvo::coach
