/*
 * Reads the evening recap and its detail from the service, cleans their texts and builds the
 * sentences shown from the facts. Both decoders go through one wire record, OggiRecapWireIn, and
 * then settle what is missing or contradictory in their own way. Cleaning happens in the
 * afterDecode() steps, where blank texts become none, so the decoders work on texts already
 * trimmed. The two differ on purpose in strictness: a recap without a day fails, a detail without
 * one is kept.
 */
#include "Models/Today/EveningRecap.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

namespace recaptext {

// The shared rule for texts here: a result that is present is trimmed and never empty, so callers
// test only for presence.
std::optional<QString> trimmedOrNil(const QString& text)
{
    QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

std::optional<QString> trimmedOrNil(const std::optional<QString>& text)
{
    return text ? trimmedOrNil(*text) : std::nullopt;
}

} // namespace recaptext

namespace {

// Keeps order and duplicates: " a ", "", "b" becomes "a", "b".
void recapCleanList(QStringList& list)
{
    QStringList cleaned;
    cleaned.reserve(list.size());
    for (const QString& text : list)
        if (auto kept = recaptext::trimmedOrNil(text))
            cleaned.append(*kept);
    list = std::move(cleaned);
}

void recapClean(std::optional<QString>& text) { text = recaptext::trimmedOrNil(text); }

// Trimmed, then stripped of trailing ".", ";" and ","; spaces uncovered by that stay.
std::optional<QString> recapClauseText(const QString& text)
{
    QString clause = text.trimmed();
    // Runs of marks go one at a time: "Call back.;" becomes "Call back", "Done ." keeps its space
    // as "Done ", and "..." leaves nothing, so the clause is dropped.
    while (!clause.isEmpty() && (clause.endsWith(u'.') || clause.endsWith(u';') || clause.endsWith(u',')))
        clause.chop(1);
    if (clause.isEmpty())
        return std::nullopt;
    return clause;
}

QString recapCapitalized(const QString& piece)
{
    if (piece.isEmpty())
        return piece;
    // A character outside the basic plane takes two QChars. Cutting after the first would split
    // the pair and spoil the letter.
    const qsizetype firstLength = piece.at(0).isHighSurrogate() && piece.size() > 1 ? 2 : 1;
    return piece.left(firstLength).toUpper() + piece.mid(firstLength);
}

std::optional<QString> recapJoinSentence(const QStringList& pieces, const QString& separator, bool capitalize)
{
    QStringList clauses;
    // The first clause that survives keeps its own case; capitalize affects only those after it.
    // "send offer." and "call back" joined by ". " give "send offer. Call back."; joined by ", "
    // without capitals, "send offer, call back.".
    for (const QString& piece : pieces)
        if (auto clause = recapClauseText(piece))
            clauses.append(clauses.isEmpty() || !capitalize ? *clause : recapCapitalized(*clause));
    if (clauses.isEmpty())
        return std::nullopt;
    QString sentence = clauses.join(separator);
    // A closing "!", "?" or ellipsis character already ends the sentence. The clauses have lost
    // their full stops, so one is added otherwise, and never doubled.
    if (sentence.endsWith(u'!') || sentence.endsWith(u'?') || sentence.endsWith(QChar(0x2026)))
        return sentence;
    return sentence + u'.';
}

// What the service sends for a recap, before the fallbacks and the cleaning.
struct OggiRecapWireIn {
    std::optional<QString> day;
    std::optional<QString> recapId;
    std::optional<QString> id;
    std::optional<OggiRecapFacts> facts;
    std::optional<OggiRecapQuestion> question;
    // This flag and answered serve the OggiRecap decoder only; the balance, the dates, the widget
    // and the discard fields serve only the detail's.
    bool hasBilancio = false;
    bool answered = false;
    std::optional<OggiRecapBilancio> bilancio;
    std::optional<Date> answeredAt;
    std::optional<Date> lessonSavedAt;
    std::optional<Date> correctedAt;
    std::optional<Date> seenAt;
    std::optional<ChatWidget> widget;
    // Optional so that a missing value can be told from an explicit false, which must win over the
    // dates.
    std::optional<bool> lessonDiscarded;
    std::optional<Date> lessonDiscardedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.day, "day", Field::lenient);
        v(r.id, "id", Field::lenient);
        v(r.recapId, "recapId", Field::lenient);
        v(r.facts, "facts", Field::lenient);
        v(r.question, "question", Field::lenient);
        v(r.hasBilancio, "hasBilancio", Field::optional | Field::lenient);
        v(r.answered, "answered", Field::optional | Field::lenient);
        v(r.bilancio, "bilancio", Field::lenient);
        v(r.answeredAt, "answeredAt", goals::serviceDate);
        v(r.lessonSavedAt, "lessonSavedAt", goals::serviceDate);
        v(r.correctedAt, "correctedAt", goals::serviceDate);
        v(r.seenAt, "seenAt", goals::serviceDate);
        v(r.widget, "widget", Field::lenient);
        v(r.lessonDiscarded, "lessonDiscarded", Field::lenient);
        v(r.lessonDiscardedAt, "lessonDiscardedAt", goals::serviceDate);
    }

    // A text under "recapId" decides, even a blank one; otherwise "id".
    std::optional<QString> resolvedRecapId() const { return recaptext::trimmedOrNil(recapId ? recapId : id); }
};

// What is written back for a recap. The id goes out under "recapId" alone, though reading accepts
// "id" as well.
struct OggiRecapWireOut {
    QString day;
    std::optional<QString> recapId;
    OggiRecapFacts facts;
    std::optional<OggiRecapQuestion> question;
    bool hasBilancio = false;
    std::optional<bool> answered;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.day, "day");
        v(r.recapId, "recapId");
        v(r.facts, "facts");
        v(r.question, "question");
        v(r.hasBilancio, "hasBilancio");
        v(r.answered, "answered");
    }
};

} // namespace

// Blank entries go here, so an empty list means there is nothing to tell.
void OggiRecapFacts::afterDecode()
{
    recapCleanList(today);
    recapCleanList(open);
    recapClean(tomorrow);
}

std::optional<QString> OggiRecapFacts::todayLine() const
{
    return recapJoinSentence(today, QStringLiteral(", "), false);
}

// The separator ends each clause like a sentence, which is why the following ones get a capital;
// todayLine() runs its clauses together with commas and leaves their case alone.
std::optional<QString> OggiRecapFacts::openLine() const { return recapJoinSentence(open, QStringLiteral(". "), true); }

std::optional<QString> OggiRecapFacts::tomorrowLine() const
{
    if (!tomorrow)
        return std::nullopt;
    // A single piece, so the separator is never used; the call serves to strip the closing marks
    // and add the full stop.
    return recapJoinSentence({*tomorrow}, QString(), false);
}

void OggiRecapQuestion::afterDecode()
{
    const std::optional<QString> cleaned = recaptext::trimmedOrNil(text);
    // A question needs its text, while a blank detail or eventId merely becomes none.
    // OggiRecapWireIn reads the question leniently, so the failure costs the question and not the
    // recap.
    if (!cleaned)
        throw DecodeFailure(QStringLiteral("domanda senza testo"), "text");
    text = *cleaned;
    recapClean(detail);
    recapClean(eventId);
}

void OggiRecapBilancio::afterDecode()
{
    recapClean(highlight);
    recapClean(improve);
    recapClean(lesson);
    recapClean(tomorrow);
    recapClean(tomorrowTodoId);
}

CodableJSON::Object OggiRecapBilancio::jsonObject() const
{
    CodableJSON::Object object;
    const std::pair<const char*, const std::optional<QString>*> entries[] = {
        {"highlight", &highlight},           {"improve", &improve}, {"lesson", &lesson}, {"tomorrow", &tomorrow},
        {"tomorrowTodoId", &tomorrowTodoId},
    };
    // An absent text gets no key at all, not a null. Only presence is tested: an empty string set
    // in code, without passing through afterDecode(), would be written.
    for (const auto& [key, value] : entries)
        if (*value)
            object.insert(QString::fromLatin1(key), CodableJSON::string(**value));
    return object;
}

// An explicit lessonDiscarded_ is taken as it is. Without one, a correction date implies the
// lesson was discarded: none with correctedAt_ set gives true, false with correctedAt_ set stays
// false.
OggiRecapDetail::OggiRecapDetail(QString day_, std::optional<QString> recapId_, OggiRecapFacts facts_,
                                 std::optional<OggiRecapQuestion> question_, std::optional<OggiRecapBilancio> bilancio_,
                                 std::optional<Date> answeredAt_, std::optional<Date> lessonSavedAt_,
                                 std::optional<Date> correctedAt_, std::optional<Date> seenAt_,
                                 std::optional<ChatWidget> widget_, std::optional<bool> lessonDiscarded_)
    : day(std::move(day_))
    , recapId(std::move(recapId_))
    , facts(std::move(facts_))
    , question(std::move(question_))
    , bilancio(std::move(bilancio_))
    , answeredAt(answeredAt_)
    , lessonSavedAt(lessonSavedAt_)
    , correctedAt(correctedAt_)
    , seenAt(seenAt_)
    , widget(std::move(widget_))
    , lessonDiscarded(lessonDiscarded_.value_or(correctedAt_.has_value()))
{
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::OggiRecapFacts)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiRecapQuestion)
TALVO_DEFINE_JSON_CODEC(talvo::models::OggiRecapBilancio)

namespace talvo {

using models::OggiRecapWireIn;
using models::OggiRecapWireOut;

// Hand-written: the wire record (its ids, facts that may be missing) is resolved into the recap; a recap
// without a day fails.
bool JsonCodec<models::OggiRecap>::decode(const json::value& v, models::OggiRecap& out, const Options&,
                                          DecodeContext& ctx)
{
    OggiRecapWireIn wire;
    detail::decodeRecord(v, wire, ctx);
    const std::optional<QString> day = models::recaptext::trimmedOrNil(wire.day);
    // A day of spaces counts as missing. The failure must leave the function, since the day is
    // dereferenced just below.
    if (!day)
        ctx.failed(DecodeError::Kind::custom, DecodeFailure(QStringLiteral("recap senza day"), "day"));
    // Missing facts become an empty record, so readers of a recap need no check for them.
    out = models::OggiRecap{*day,          wire.resolvedRecapId(), wire.facts.value_or(models::OggiRecapFacts{}),
                            wire.question, wire.hasBilancio,       wire.answered};
    return true;
}

json::value JsonCodec<models::OggiRecap>::encode(const models::OggiRecap& value, const Options&, EncodeContext& ctx)
{
    // False is turned into none, so answered is only ever written as true. Reading agrees with
    // this: an absent "answered" keeps the default false of OggiRecapWireIn.
    const OggiRecapWireOut wire{value.day,         value.recapId,
                                value.facts,       value.question,
                                value.hasBilancio, value.answered ? std::optional<bool>(true) : std::nullopt};
    return detail::encodeRecord(wire, ctx);
}

// Hand-written: the wire record is resolved into the detail: an empty balance and a widget of another type
// are none, a discard date means discarded. Only ever read.
bool JsonCodec<models::OggiRecapDetail>::decode(const json::value& v, models::OggiRecapDetail& out, const Options&,
                                                DecodeContext& ctx)
{
    OggiRecapWireIn wire;
    detail::decodeRecord(v, wire, ctx);
    std::optional<models::OggiRecapBilancio> bilancio = wire.bilancio;
    // Tested after the balance's own afterDecode() has turned blank texts into none, so texts made
    // of spaces do not count as content.
    if (bilancio && bilancio->hasNoContent())
        bilancio.reset();
    std::optional<models::ChatWidget> widget = wire.widget;
    if (widget && widget->type != models::ChatWidgetType::eveningRecap)
        widget.reset();
    // Three sources in falling order: the flag itself, even when false, then the discard date,
    // then the correction date, which the constructor looks at only if this is still none. A flag
    // of false with a discard date stays false.
    std::optional<bool> discarded = wire.lessonDiscarded;
    if (!discarded && wire.lessonDiscardedAt)
        discarded = true;
    // A missing day becomes an empty string here instead of a failure, so users of a detail must
    // expect an empty day.
    out =
        models::OggiRecapDetail(models::recaptext::trimmedOrNil(wire.day).value_or(QString()), wire.resolvedRecapId(),
                                wire.facts.value_or(models::OggiRecapFacts{}), wire.question, bilancio, wire.answeredAt,
                                wire.lessonSavedAt, wire.correctedAt, wire.seenAt, widget, discarded);
    return true;
}

// Gives an empty object whatever the detail holds, so a detail cannot be stored and restored
// through its codec.
json::value JsonCodec<models::OggiRecapDetail>::encode(const models::OggiRecapDetail&, const Options&, EncodeContext&)
{
    return json::value(json::object_kind);
}

} // namespace talvo
