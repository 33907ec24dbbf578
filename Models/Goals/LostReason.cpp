/*
 * Turns lost reasons into the text sent to the service and reads back the reason catalog and the
 * outcome of a bulk update. A catalog entry resolves to a built-in choice where it can and
 * otherwise to its label as custom text behind the "altro: " prefix. Bulk bodies carry that text
 * with a list of ids freed of repeats, and the response works out which ids were updated. The
 * afterDecode hooks fill gaps once the fields have been read.
 */
#include "Models/Goals/LostReason.h"

#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"

#include <algorithm>

namespace talvo::models {

namespace {

QString lostReasonWire(LostReasonChoice choice)
{
    const std::string_view wire = wireText(choice);
    return QString::fromLatin1(wire.data(), static_cast<qsizetype>(wire.size()));
}

// The set answers whether an id was seen, the list keeps the order: [b, a, b] gives [b, a].
QStringList firstOccurrences(const QStringList& ids)
{
    QStringList unique;
    QSet<QString> seen;
    for (const QString& id : ids)
        if (!seen.contains(id)) {
            seen.insert(id);
            unique.append(id);
        }
    return unique;
}

} // namespace

std::optional<LostReasonChoice> lostReasonChoiceFromRaw(const QString& raw)
{
    // The bytes need a named variable, since the string_view passed to find() only points into
    // them.
    const QByteArray utf8 = raw.toUtf8();
    return enumTable(LostReasonChoice{})
        .find(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

// `key_` has been moved from by the time the label is set, so the fallback reads the member `key`.
// That needs `key` to be declared before `label` in the class.
LostReasonCatalogEntry::LostReasonCatalogEntry(QString key_, std::optional<QString> label_, bool builtin_,
                                               qint64 count_, std::optional<Date> lastUsedAt_)
    : key(std::move(key_)), label(label_.value_or(key)), builtin(builtin_), count(count_), lastUsedAt(lastUsedAt_)
{
}

void LostReasonCatalogEntry::afterDecode(const DecodedKeys& keys)
{
    if (key.isEmpty())
        throw DecodeFailure(QStringLiteral("empty key"), "key");
    // A label that was read is kept as it came, even when empty; just an unread one takes the key.
    if (!keys.wasRead("label"))
        label = key;
}

std::optional<LostReasonChoice> LostReasonCatalogEntry::choice() const
{
    if (!builtin)
        return std::nullopt;
    const std::optional<LostReasonChoice> found = lostReasonChoiceFromRaw(key);
    // "altro" stands for free text and is no reason by itself, so wireValue() goes on to the label
    // instead.
    if (found == LostReasonChoice::altro)
        return std::nullopt;
    return found;
}

std::optional<QString> LostReasonCatalogEntry::wireValue() const
{
    if (const std::optional<LostReasonChoice> builtIn = choice())
        return lostReasonWire(*builtIn);
    return customReasonValue(label);
}

// Builds "altro: " plus the cleaned reason, or none if the text is too short, too long or just the
// word "altro".
std::optional<QString> LostReasonCatalogEntry::customReasonValue(const QString& text)
{
    static const QString other = QStringLiteral("altro");
    QString working = text.simplified();
    // A prefix already there is removed so it isn't doubled: "Altro : budget cut" is reduced to
    // "budget cut" and returned as "altro: budget cut". Without a colon the text stays whole, so a
    // word such as "altrove" survives.
    if (working.toLower().startsWith(other)) {
        QString rest = working.mid(other.size());
        while (rest.startsWith(u' '))
            rest.remove(0, 1);
        if (rest.startsWith(u':'))
            working = rest.mid(1).trimmed();
    }
    // Measured after the prefix is gone, so the limits apply to the reason itself, counted in
    // graphemes.
    const qsizetype length = graphemeCount(working);
    if (length < LostReasonCatalogView::customReasonMinLength || length > LostReasonCatalogView::customReasonMaxLength
        || working.toLower() == other)
        return std::nullopt;
    return QStringLiteral("altro: ") + working;
}

const LostReasonCatalogView& LostReasonCatalogView::fallback()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. Labels here are the wire texts themselves.
    static const LostReasonCatalogView catalog = [] {
        LostReasonCatalogView view;
        const auto entry = [](LostReasonChoice choice) {
            return LostReasonCatalogEntry(lostReasonWire(choice), lostReasonWire(choice), true);
        };
        view.primary = {entry(LostReasonChoice::prezzo), entry(LostReasonChoice::timing),
                        entry(LostReasonChoice::competitor)};
        view.suggestions = {entry(LostReasonChoice::noResponse), entry(LostReasonChoice::unknown),
                            entry(LostReasonChoice::noFit)};
        return view;
    }();
    return catalog;
}

QList<LostReasonCatalogEntry> LostReasonCatalogView::rankedSuggestions() const
{
    // Sorts a copy, leaving `suggestions` in the order received.
    QList<LostReasonCatalogEntry> ranked = suggestions;
    // Stable: equal count and last use keep their positions.
    std::stable_sort(ranked.begin(), ranked.end(),
                     [](const LostReasonCatalogEntry& a, const LostReasonCatalogEntry& b) {
                         // Higher count first, then the more recent use, then dated before
                         // undated: an entry used 5 times precedes one used 3 times, however
                         // recent the latter.
                         if (a.count != b.count)
                             return a.count > b.count;
                         if (a.lastUsedAt && b.lastUsedAt)
                             return *a.lastUsedAt > *b.lastUsedAt;
                         return a.lastUsedAt.has_value() && !b.lastUsedAt.has_value();
                     });
    if (ranked.size() > suggestionLimit)
        ranked.resize(suggestionLimit);
    return ranked;
}

BulkLostBody::BulkLostBody(const QStringList& ids_, QString lostReason_)
    : ids(firstOccurrences(ids_)), lostReason(std::move(lostReason_))
{
}

// Delegates to the text constructor, so repeated ids are dropped here too.
BulkLostBody::BulkLostBody(const QStringList& ids_, LostReasonChoice choice)
    : BulkLostBody(ids_, lostReasonWire(choice))
{
}

void BulkLostResponse::afterDecode(const DecodedKeys& keys)
{
    // Totals that were read are kept; missing ones come from the results: 5 results with 3 ok give
    // updated 3 and failed 2.
    const auto okCount = std::count_if(results.cbegin(), results.cend(), [](const Result& r) { return r.ok; });
    if (!keys.wasRead("updated"))
        updated = okCount;
    if (!keys.wasRead("failed"))
        failed = results.size() - okCount;
}

// The index fallback looks ids up in `requested`, so that list must have the order the indexes
// count by. BulkLostBody drops repeats: [a, a, b] becomes [a, b], where position 1 is b rather
// than a.
QSet<QString> BulkLostResponse::updatedIds(const QStringList& requested) const
{
    QSet<QString> ids;
    for (const Result& result : results) {
        if (!result.ok)
            continue;
        // An id in the result wins over its index. A result with no id and a missing or
        // out-of-range index adds nothing.
        if (result.id)
            ids.insert(*result.id);
        else if (result.index && *result.index >= 0 && *result.index < requested.size())
            ids.insert(requested[static_cast<qsizetype>(*result.index)]);
    }
    return ids;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::LostReasonCatalogEntry)
TALVO_DEFINE_JSON_CODEC(talvo::models::LostReasonCatalogView)
TALVO_DEFINE_JSON_CODEC(talvo::models::BulkLostBody)
TALVO_DEFINE_JSON_CODEC(talvo::models::BulkLostResponse)

namespace talvo {

// Hand-written around the fields: the deal's id inside "data" wins over the top-level one.
bool JsonCodec<models::BulkLostResponse::Result>::decode(const json::value& v, models::BulkLostResponse::Result& out,
                                                         const Options&, DecodeContext& ctx)
{
    // The plain fields come first so that the nested id can overwrite the top-level one; the
    // reverse order would undo it.
    detail::decodeRecord(v, out, ctx);
    // The deal's own id, when the service sends it inside "data", wins over the top-level one.
    const json::value* data = v.get_object().if_contains("data");
    // If "data" isn't an object or its id isn't a string, the id decoded above stays.
    if (data && data->is_object())
        if (const json::value* id = data->get_object().if_contains("id"); id && id->is_string())
            out.id = QString::fromUtf8(id->get_string().data(), static_cast<qsizetype>(id->get_string().size()));
    return true;
}

// Writes the plain fields only; an id that came from "data" isn't nested again.
json::value JsonCodec<models::BulkLostResponse::Result>::encode(const models::BulkLostResponse::Result& value,
                                                                const Options&, EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo
