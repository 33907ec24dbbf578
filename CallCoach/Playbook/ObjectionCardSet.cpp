/*
 * Holds a call's playbook and picks the objection card to show from it. makeObjection() starts
 * from card(), which falls back to the shared built-in Italian set, and then lays over it either
 * the type's style lines or the variant matched by the quote. The second half is JSON coding:
 * three enum-keyed maps share one decode and one encode template, which lose bad entries singly
 * instead of failing the whole map. The rule that the free topic has no preset answer is applied
 * both in make() and in the answer map's decoder.
 */
#include "CallCoach/Playbook/ObjectionCardSet.h"

#include "CallCoach/Protocol/CoachCoding.h"
#include "CallCoach/Protocol/SalesGaps.h"
#include "CallCoach/Text/CoachText.h"

namespace talvo::coach {

ObjectionCardsRequest ObjectionCardsRequest::make(std::optional<QString> dealId, CopilotLanguage language,
                                                  const std::optional<QString>& stageKey)
{
    ObjectionCardsRequest request;
    // The stage key is worked out first because the rule reads dealId, which the next statement
    // moves from. Swapping the two would hand the rule a moved-from id.
    request.stageKey = requestRules::stageKey(dealId, stageKey);
    request.dealId = std::move(dealId);
    request.language = language;
    return request;
}

ObjectionCardSet ObjectionCardSet::make(std::optional<QString> playbookVersion, bool personalized,
                                        std::optional<double> generatedAt, ObjectionCardMap cards,
                                        ObjectionStylesMap styles, AskAnswerMap askAnswers,
                                        std::optional<CopilotQuestionBank> questionBank, QList<CopilotRule> rules,
                                        std::optional<CopilotRulesMode> rulesMode, std::optional<QString> rulesVersion,
                                        std::optional<CallStageRef> callStage)
{
    // Sets read from JSON lose this topic in the AskAnswerMap decoder; this line gives sets built
    // in code the same guarantee. Removing an absent key does nothing.
    askAnswers.remove(AskTopic::free);
    // The braces fill the struct by position, so this list has to follow the declaration order of
    // the members in the header. Reordering the members there means reordering here too.
    return {std::move(playbookVersion), personalized,        generatedAt,
            std::move(cards),           std::move(styles),   std::move(askAnswers),
            std::move(questionBank),    std::move(rules),    rulesMode,
            std::move(rulesVersion),    std::move(callStage)};
}

const ObjectionCardSet& ObjectionCardSet::builtIn()
{
    // A function-local static is initialised on the first call, and the language makes concurrent
    // first calls wait for it. Later calls only return the reference, which stays valid until the
    // program's static objects are destroyed.
    static const ObjectionCardSet set = [] {
        using T = CopilotObjectionType;
        // The entry for `other` has to stay in this list: card() uses it as the last resort for a
        // type that has no card of its own here.
        const QList<ObjectionCard> cards = {
            ObjectionCard::make(T::price, QStringLiteral("Prezzo"),
                                QStringLiteral("Capisco, è un investimento importante: giusto guardarlo bene."),
                                QStringLiteral("Rispetto a cosa le sembra alto: al budget o al valore che ne ricava?"),
                                QStringLiteral("Riparti dal costo del problema oggi: quanto vi costa non risolverlo?"),
                                QStringLiteral("Non scontare subito: difendi il valore prima di toccare il prezzo.")),
            ObjectionCard::make(T::timing, QStringLiteral("Tempi"),
                                QStringLiteral("Ci sta, i tempi contano e non voglio forzarli."),
                                QStringLiteral("Cosa dovrebbe succedere perché diventi il momento giusto?"),
                                QStringLiteral("Fissa ora un passo piccolo e con una data, così il filo non si perde."),
                                QStringLiteral("Non accettare un «ci sentiamo» senza data né prossimo passo.")),
            ObjectionCard::make(
                T::authority, QStringLiteral("Chi decide"), QStringLiteral("Giusto coinvolgere chi decide con lei."),
                QStringLiteral("Chi altro deve dire sì, e cosa guarderà per primo?"),
                QStringLiteral("Proponi una call breve con quella persona, per rispondere direttamente."),
                QStringLiteral("Non lasciare che sia il cliente a rivendere la proposta da solo.")),
            ObjectionCard::make(T::competitor, QStringLiteral("Concorrenza"),
                                QStringLiteral("Bene, vuol dire che il tema vi interessa davvero."),
                                QStringLiteral("Cosa funziona bene con loro e cosa vorrebbe migliorare?"),
                                QStringLiteral("Mostra la differenza su ciò che conta per lui, non su tutto."),
                                QStringLiteral("Non parlare male del concorrente.")),
            ObjectionCard::make(T::trust, QStringLiteral("Fiducia"),
                                QStringLiteral("Domanda legittima: al suo posto la farei anch'io."),
                                QStringLiteral("Cosa le servirebbe vedere per sentirsi tranquillo?"),
                                QStringLiteral("Offri un caso simile o un cliente da chiamare."),
                                QStringLiteral("Non promettere risultati che non puoi dimostrare.")),
            ObjectionCard::make(T::noNeed, QStringLiteral("Bisogno"),
                                QStringLiteral("Capisco, se le cose vanno bene è giusto chiederselo."),
                                QStringLiteral("Se potesse cambiare una cosa di come lavorate oggi, quale sarebbe?"),
                                QStringLiteral("Lega quella cosa a un numero: tempo, costi o clienti persi."),
                                QStringLiteral("Non insistere sul prodotto: torna al problema.")),
            ObjectionCard::make(T::other, QStringLiteral("Obiezione"),
                                QStringLiteral("Ha ragione a sollevarlo, vediamolo insieme."),
                                QStringLiteral("Mi aiuta a capire cosa la preoccupa esattamente?"),
                                QStringLiteral("Rispondi sul punto preciso, poi verifica che sia chiarito."),
                                QStringLiteral("Non rispondere prima di aver capito la vera preoccupazione.")),
        };
        // Only the cards are filled in. With the styles left empty, makeObjection() on this set
        // takes the variant or plain-card path, whatever style it is given.
        ObjectionCardSet builtIn;
        for (const ObjectionCard& card : cards)
            builtIn.cards.insert(card.type, card);
        return builtIn;
    }();
    return set;
}

// Looks in three places in turn: this set, the built-in card of the same type, then the built-in
// `other` card. A playbook that sends only a price card therefore still answers for timing, with
// the built-in text. The card is returned by value, so the caller may keep it after the set is
// gone.
ObjectionCard ObjectionCardSet::card(CopilotObjectionType type) const
{
    if (const auto found = cards.constFind(type); found != cards.cend())
        return *found;
    const ObjectionCardMap& builtInCards = builtIn().cards;
    return builtInCards.value(type, builtInCards.value(CopilotObjectionType::other));
}

// Style lines for the type come first, a matching variant second, the base card last. For example,
// a quote that matches a variant, with style genuine, gives the variant's question and the merit
// line style if the type has style lines; without them it gives the variant's question over the
// base card and no line style.
ShownObjectionCard ObjectionCardSet::makeObjection(CopilotObjectionType type, const QString& quote,
                                                   std::optional<ObjectionStyle> style) const
{
    const ObjectionCard base = card(type);
    // Matched before the branch because both paths use it: the genuine style below, and the case
    // without style lines further down.
    const std::optional<ObjectionCardVariant> matched = base.variant(quote);
    if (const auto lines = styles.constFind(type); lines != styles.cend()) {
        QString question;
        QString answer;
        // Stays at probe for smokescreen and for the last branch; only genuine changes it.
        ObjectionLineStyle lineStyle = ObjectionLineStyle::probe;
        if (style == ObjectionStyle::genuine) {
            question = matched ? matched->question : lines->merit.question;
            // A variant may come without an answer. The merit answer then fills the gap, so the
            // variant's question is not shown with an empty answer while a merit answer exists.
            answer = matched && !matched->answer.isEmpty() ? matched->answer : lines->merit.answer;
            lineStyle = ObjectionLineStyle::merit;
        } else if (style == ObjectionStyle::smokescreen) {
            // Smokescreen uses the probe lines alone; a matched variant has no effect here.
            question = lines->probe.question;
            answer = lines->probe.answer;
        } else {
            // Reached when no style was given, since an empty optional equals neither value above.
            // It asks the probing question but prefers the merit answer, using the probe answer
            // only when merit has none. The result still counts as probe, after its question.
            question = lines->probe.question;
            answer = !lines->merit.answer.isEmpty() ? lines->merit.answer : lines->probe.answer;
        }
        // Acknowledge and avoid are passed empty, so the base card's texts for them do not appear
        // beside style lines. Label and variants carry over.
        return {ObjectionCard::make(type, base.label, QString(), question, answer, QString(), base.variants),
                lineStyle};
    }
    if (matched) {
        // Acknowledge and answer fall back to the base card one by one, so a variant may override
        // just one of them. Avoid is taken from the base card in either case.
        return {ObjectionCard::make(type, base.label,
                                    matched->acknowledge.isEmpty() ? base.acknowledge : matched->acknowledge,
                                    matched->question, matched->answer.isEmpty() ? base.answer : matched->answer,
                                    base.avoid, base.variants),
                std::nullopt};
    }
    return {base, std::nullopt};
}

} // namespace talvo::coach

namespace {

using namespace talvo;
using namespace talvo::coach;

// A map keyed by the wire texts of an enumeration: only exact wire texts count
// (no fallback case), and an entry whose value does not read is dropped alone.
template <class Key, class Value, class Keep>
bool decodeKeyedMap(const json::value& v, QMap<Key, Value>& out, DecodeContext& ctx, Keep keep)
{
    // get_object() below requires that the value really is an object, so this test has to come
    // first.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    // Entries already in the target must not survive into the decoded map.
    out.clear();
    for (const auto& entry : v.get_object()) {
        const std::string_view wire(entry.key().data(), entry.key().size());
        // The Key{} argument only selects the overload of enumTable by its type; its value plays
        // no part.
        const std::optional<Key> key = enumTable(Key{}).find(wire);
        if (!key)
            continue;
        // Declared outside the try block so that it is still alive in the catch handler, where the
        // skipped entry is reported through the same context.
        KeyGuard guard(ctx.path, wire);
        Value value{};
        try {
            // A null entry is treated like an absent one and is not reported as skipped.
            // Exceptions other than DecodeError are not caught here and end the whole decode.
            if (entry.value().is_null() || !decodeValue(entry.value(), value, Options(), ctx))
                continue;
        } catch (const DecodeError& error) {
            ctx.skipped(error);
            continue;
        }
        // The filter gets the value itself, not a copy, and may rewrite it before it is moved into
        // the map; the card decoder relies on this.
        if (keep(*key, value))
            out.insert(*key, std::move(value));
    }
    // Dropped entries do not count as failure: an object such as {"price": null} decodes to an
    // empty map.
    return true;
}

template <class Key, class Value>
json::value encodeKeyedMap(const QMap<Key, Value>& map, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    // QMap iterates in ascending key order, so equal maps are written with their entries in the
    // same order.
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        const std::string_view wire = wireText(it.key());
        KeyGuard guard(ctx.path, wire);
        result.get_object().emplace(json::string_view(wire.data(), wire.size()),
                                    encodeValue(it.value(), Options(), ctx));
    }
    return result;
}

} // namespace

TALVO_DEFINE_JSON_CODEC(talvo::coach::ObjectionCardsRequest)

// Hand-written: a map keyed by the objection types' wire texts, not a field list; each card takes
// the type its key names.
bool talvo::JsonCodec<ObjectionCardMap>::decode(const json::value& v, ObjectionCardMap& out, const Options&,
                                                DecodeContext& ctx)
{
    // The filter accepts each card it is given, so cards are lost only through the checks inside
    // decodeKeyedMap().
    return decodeKeyedMap(v, out, ctx, [](CopilotObjectionType type, ObjectionCard& card) {
        // The key names the card's type, whatever the card itself said.
        card = ObjectionCard::make(type, card.label, card.acknowledge, card.question, card.answer, card.avoid,
                                   card.variants);
        return true;
    });
}

json::value talvo::JsonCodec<ObjectionCardMap>::encode(const ObjectionCardMap& value, const Options&,
                                                       EncodeContext& ctx)
{
    return encodeKeyedMap(value, ctx);
}

// Hand-written: a map keyed by the objection types' wire texts, not a field list.
bool talvo::JsonCodec<ObjectionStylesMap>::decode(const json::value& v, ObjectionStylesMap& out, const Options&,
                                                  DecodeContext& ctx)
{
    // A type whose styles are dropped has no entry, and makeObjection() then works from its card
    // and variants.
    return decodeKeyedMap(v, out, ctx, [](CopilotObjectionType, const CopilotObjectionStyles&) { return true; });
}

json::value talvo::JsonCodec<ObjectionStylesMap>::encode(const ObjectionStylesMap& value, const Options&,
                                                         EncodeContext& ctx)
{
    return encodeKeyedMap(value, ctx);
}

// Hand-written: a map keyed by the question topics' wire texts, not a field list; the free topic
// and blank answers are left out.
bool talvo::JsonCodec<AskAnswerMap>::decode(const json::value& v, AskAnswerMap& out, const Options&, DecodeContext& ctx)
{
    return decodeKeyedMap(v, out, ctx, [](AskTopic topic, const AskResponse& answer) {
        // Trimming serves only the blank test; an answer that is kept is stored with its spacing
        // unchanged.
        return topic != AskTopic::free && !answer.answer.trimmed().isEmpty();
    });
}

json::value talvo::JsonCodec<AskAnswerMap>::encode(const AskAnswerMap& value, const Options&, EncodeContext& ctx)
{
    // No filter on the way out: what the map holds is written as it is.
    return encodeKeyedMap(value, ctx);
}

// The cards, styles and askAnswers members go through the three map codecs above, so their entries
// are already filtered when the set receives them.
TALVO_DEFINE_JSON_CODEC(talvo::coach::ObjectionCardSet)
