/*
 * Decodes the source of a suggestion from loosely shaped JSON and finds the stretch of its body to
 * highlight. The codec at the end picks the object to read, then the small lookup helpers try
 * candidate keys in order, so the order of each key list is a ranking. `evidenceRange` later works
 * on the decoded record: it trusts offsets first, through `characterRange`, and otherwise searches
 * for a quote in a folded copy of the body. Both ways return ranges that start and end on whole
 * characters.
 */
#include "Models/Discovery/DiscoverySourceDetail.h"

#include "Models/Common/TextFolding.h"
#include "Support/Coding/Json.h"

#include <QList>
#include <QTextBoundaryFinder>

#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace talvo::models {

namespace {

using SourceKeys = std::initializer_list<std::string_view>;

// A missing key, a value that is not a string and a text of spaces alone all give nothing, which
// lets the callers move on to their next key.
std::optional<QString> sourceTrimmedText(const json::object& object, std::string_view key)
{
    const json::value* value = object.if_contains(key);
    if (!value || !value->is_string())
        return std::nullopt;
    const json::string& s = value->get_string();
    QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed();
    if (text.isEmpty())
        return std::nullopt;
    return text;
}

std::optional<QString> sourceFirstText(const json::object& object, SourceKeys keys)
{
    for (const auto key : keys)
        if (auto text = sourceTrimmedText(object, key))
            return text;
    return std::nullopt;
}

// With both parts the line reads `name <address>`; when the two are equal the text is written
// once, and when one is missing the other stands alone.
std::optional<QString> sourceContactLine(const json::object& object)
{
    const auto name = sourceFirstText(object, {"name", "label"});
    const auto address = sourceFirstText(object, {"email", "address"});
    if (name && address)
        return *name == *address ? *name : *name + QStringLiteral(" <") + *address + QLatin1Char('>');
    return name ? name : address;
}

// Each key may hold a plain text or an object with a name and address. Both shapes are tried
// before the next key, so an earlier key wins whatever its shape.
std::optional<QString> sourceFirstPerson(const json::object& object, SourceKeys keys)
{
    for (const auto key : keys) {
        if (auto text = sourceTrimmedText(object, key))
            return text;
        const json::value* value = object.if_contains(key);
        if (value && value->is_object())
            if (auto line = sourceContactLine(value->get_object()))
                return line;
    }
    return std::nullopt;
}

// The first key that holds an array decides the result, even when the array yields nobody; later
// keys are then not consulted. A key with a single text or object gives a list of one.
QStringList sourcePeople(const json::object& object, SourceKeys keys)
{
    for (const auto key : keys) {
        const json::value* value = object.if_contains(key);
        if (value && value->is_array()) {
            QStringList people;
            for (const json::value& entry : value->get_array()) {
                if (entry.is_object()) {
                    if (auto line = sourceContactLine(entry.get_object()))
                        people.append(*line);
                } else if (entry.is_string()) {
                    const json::string& s = entry.get_string();
                    const QString text = QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())).trimmed();
                    if (!text.isEmpty())
                        people.append(text);
                } else {
                    break;
                }
            }
            return people;
        }
        if (auto person = sourceFirstPerson(object, {key}))
            return {*person};
    }
    return {};
}

// Numbers only: a text such as "12" is passed over. A value that does not fit in qint64 is skipped
// and the next key is tried.
std::optional<qint64> sourceFirstInt(const json::object& object, SourceKeys keys)
{
    for (const auto key : keys) {
        const json::value* value = object.if_contains(key);
        if (!value)
            continue;
        if (value->is_int64())
            return value->get_int64();
        if (value->is_uint64()) {
            if (value->get_uint64() <= static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                return static_cast<qint64>(value->get_uint64());
            continue;
        }
        if (value->is_double()) {
            // The fraction is dropped, so 12.9 gives 12. The range is checked before the cast
            // because casting an out-of-range double is undefined; the upper bound is exclusive
            // since 2^63 itself does not fit, while -2^63 does.
            const double truncated = std::trunc(value->get_double());
            if (std::isfinite(truncated) && truncated >= -9223372036854775808.0 && truncated < 9223372036854775808.0)
                return static_cast<qint64>(truncated);
        }
    }
    return std::nullopt;
}

std::optional<Date> sourceFirstDate(const json::object& object, SourceKeys keys)
{
    for (const auto key : keys) {
        const json::value* value = object.if_contains(key);
        if (!value || value->is_null())
            continue;
        // A fresh context for each attempt, and the catch below, keep a date that cannot be read
        // from failing the whole record; the next key is tried instead.
        DecodeContext ctx;
        Date date;
        try {
            if (coding::decodeDate(*value, date, Options{}, ctx))
                return date;
        } catch (const DecodeError&) {
        }
    }
    return std::nullopt;
}

// The pointer refers into the caller's JSON and is valid only as long as that object lives
// unchanged.
const json::object* sourceObjectAt(const json::object& object, std::string_view key)
{
    const json::value* value = object.if_contains(key);
    return value && value->is_object() ? &value->get_object() : nullptr;
}

bool sourceIsQuoteMark(QChar c)
{
    return c.isSpace() || c == QChar(0x00AB) || c == QChar(0x00BB) || c == QChar(0x201C) || c == QChar(0x201D)
        || c == QLatin1Char('"') || c == QChar(0x2026);
}

// Strips spaces, quotation marks and the single-character ellipsis from both ends, leaving those
// inside. A text made only of such marks becomes empty, since the two indices cannot cross.
QString sourceTrimQuoteMarks(const QString& text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && sourceIsQuoteMark(text[start]))
        ++start;
    while (end > start && sourceIsQuoteMark(text[end - 1]))
        --end;
    return text.mid(start, end - start);
}

// The body folded one whole character at a time, with the body index of the
// character each folded unit came from, so a match maps back onto whole characters.
struct SourceFoldedText {
    // The three members have the same length: entry i of both lists belongs to unit i of `folded`.
    QString folded;
    QList<qsizetype> characterStart;
    QList<qsizetype> characterEnd;
};

SourceFoldedText sourceFolded(const QString& text)
{
    SourceFoldedText out;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = 0;
    while (start < text.size()) {
        // The finder returns -1 when it has no further boundary; taking the rest of the text then
        // guarantees that the loop advances and ends.
        qsizetype end = finder.toNextBoundary();
        if (end <= start)
            end = text.size();
        const QString piece = foldedCaseAndAccents(text.mid(start, end - start));
        // Folding may change a character's length, so the bounds are stored per folded unit: if
        // one character folds to two units, both carry the same start and end.
        for (qsizetype i = 0; i < piece.size(); ++i) {
            out.characterStart.append(start);
            out.characterEnd.append(end);
        }
        out.folded += piece;
        start = end;
    }
    return out;
}

} // namespace

std::optional<DiscoverySourceDetail::TextRange>
DiscoverySourceDetail::characterRange(qint64 utf16Start, qint64 utf16End, const QString& text)
{
    const qint64 n = text.size();
    // Offsets outside the text are cut to it: in a text of 10 units, -3 to 50 becomes 0 to 10.
    const qint64 lower = std::clamp<qint64>(utf16Start, 0, n);
    const qint64 upper = utf16End <= 0 ? 0 : std::min(utf16End, n);
    if (lower >= upper)
        return std::nullopt;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype characterStart = 0;
    std::optional<qsizetype> begin;
    while (characterStart < n) {
        qsizetype characterEnd = finder.toNextBoundary();
        if (characterEnd <= characterStart)
            characterEnd = text.size();
        // Example: a letter, an emoji of two units and a letter, with offsets 2 to 3. The emoji
        // spans 1 to 3, the first character to end after 2, so `begin` is 1; its end also reaches
        // 3, and the result is 1 to 3.
        if (!begin && characterEnd > lower)
            begin = characterStart;
        // `begin` is set by now, because `upper` is greater than `lower`: a character that reaches
        // `upper` also ends after `lower`.
        if (characterEnd >= upper)
            return TextRange{*begin, characterEnd};
        characterStart = characterEnd;
    }
    return std::nullopt;
}

std::optional<DiscoverySourceDetail::TextRange>
DiscoverySourceDetail::evidenceRange(const std::optional<QString>& fallbackQuote) const
{
    // Both offsets are needed. If they give no range, the quotes below still get their turn.
    if (evidenceStart && evidenceEnd)
        if (auto range = characterRange(*evidenceStart, *evidenceEnd, body))
            return range;
    // Folding the body walks all of it, so it is done once, and only when a quote is worth
    // searching for.
    std::optional<SourceFoldedText> folded;
    for (const auto& candidate : {evidenceQuote, fallbackQuote}) {
        if (!candidate)
            continue;
        // Trimmed twice because the marks can be nested: `"... some words ..."` first loses its
        // quotation marks, then the dots, and the second pass removes the spaces the dots leave
        // behind.
        QString quote = sourceTrimQuoteMarks(*candidate);
        quote.remove(QStringLiteral("..."));
        quote = sourceTrimQuoteMarks(quote);
        // A quote of fewer than four units could match almost anywhere in the body, so it is not
        // searched for.
        if (quote.size() < 4)
            continue;
        if (!folded)
            folded = sourceFolded(body);
        const QString needle = foldedCaseAndAccents(quote);
        // An empty needle would match at 0 and make the end index below -1.
        if (needle.isEmpty())
            continue;
        const qsizetype at = folded->folded.indexOf(needle);
        if (at < 0)
            continue;
        return TextRange{folded->characterStart[at], folded->characterEnd[at + needle.size() - 1]};
    }
    return std::nullopt;
}

} // namespace talvo::models

namespace talvo {

// Hand-written: the source may be nested under "source", and each value has several candidate keys.
bool JsonCodec<models::DiscoverySourceDetail>::decode(const json::value& v, models::DiscoverySourceDetail& out,
                                                      const Options&, DecodeContext& ctx)
{
    // `get_object` below requires an object, so control must not pass `wrongType` for any other
    // value.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& top = v.get_object();
    // A "source" that is not an object is ignored and the top level is read. When it is an object,
    // the fields below come from it alone; the top is consulted again only for the evidence.
    const json::object* nested = models::sourceObjectAt(top, "source");
    const json::object& source = nested ? *nested : top;

    out = models::DiscoverySourceDetail{};
    out.kind = models::sourceFirstText(source, {"kind", "type", "sourceType"}).value_or(QStringLiteral("email"));
    out.title = models::sourceFirstText(source, {"subject", "title", "label"});
    out.from = models::sourceFirstPerson(source, {"from", "sender"});
    out.to = models::sourcePeople(source, {"to", "recipients"}) + models::sourcePeople(source, {"cc"});
    out.occurredAt = models::sourceFirstDate(source, {"occurredAt", "date", "sentAt"});
    out.body = models::sourceFirstText(source, {"body", "text", "bodyText", "excerpt", "content"}).value_or(QString());

    const json::object* evidence = nullptr;
    // The first holder that is an object is used alone, with no merging: an "evidenceRange" inside
    // the source hides an "evidence" beside it, even if only the latter has a quote.
    for (const auto& [holder, key] :
         {std::pair{&source, "evidenceRange"}, std::pair{&top, "evidenceRange"}, std::pair{&source, "evidence"},
          std::pair{&top, "evidence"}, std::pair{&source, "highlight"}}) {
        if ((evidence = models::sourceObjectAt(*holder, key)))
            break;
    }
    if (evidence) {
        // Start and end are read independently, so one may be present without the other;
        // `evidenceRange` then turns to the quotes.
        out.evidenceStart = models::sourceFirstInt(*evidence, {"start", "from", "startOffset"});
        out.evidenceEnd = models::sourceFirstInt(*evidence, {"end", "to", "endOffset"});
        out.evidenceQuote = models::sourceFirstText(*evidence, {"quote", "text"});
    }
    return true;
}

json::value JsonCodec<models::DiscoverySourceDetail>::encode(const models::DiscoverySourceDetail&, const Options&,
                                                             EncodeContext& ctx)
{
    // The service sends it; the client never sends it back.
    ctx.fail(QStringLiteral("il dettaglio della fonte non si codifica"));
}

} // namespace talvo
