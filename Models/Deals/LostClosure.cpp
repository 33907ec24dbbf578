/*
 * Cleans and checks the reason, competitor and reopen date of a deal closed as lost, then turns
 * them into the update body or a provisional display state. Text passes through normalizedReason
 * and normalizedCompetitor, both measured in grapheme clusters; dates are judged by calendar day
 * in the caller's zone. DealLostClosurePatch::make builds the patch, which LostOverlay::fromPatch
 * resolves into a concrete date and the JSON codec writes out. The codecs at the end keep the
 * three reopen choices apart by a missing key, a null or a number. Nothing changes shared state,
 * so the functions can be called in any order.
 */
#include "Models/Deals/LostClosure.h"

#include "Support/Coding/Checked.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QTextBoundaryFinder>

namespace talvo::models {

namespace {

// The first `count` user-perceived characters; the whole text when it is shorter.
QString firstCharacters(const QString& text, int count)
{
    // The finder starts at 0 and position() is an index in UTF-16 units, which is what left()
    // takes. Running out of boundaries leaves seen below count, and the text comes back whole; a
    // count of 0 gives an empty text.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int seen = 0;
    while (seen < count && finder.toNextBoundary() != -1)
        ++seen;
    return seen < count || finder.position() < 0 ? text : text.left(finder.position());
}

int characterCount(const QString& text)
{
    // Each boundary found after the start closes one character, so an empty text counts 0 and "e"
    // followed by a combining accent counts 1, although its size() is 2.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    int count = 0;
    while (finder.toNextBoundary() != -1)
        ++count;
    return count;
}

const QString otherPrefix = QString::fromLatin1(LostClosureRules::otherReasonPrefix);

// The match is with the wire texts of the enum table, so "no_response" is a code and "noResponse"
// is not.
bool isReasonCode(const QString& text) { return caseFromWire<LostReasonChoice>(text).has_value(); }

QDateTime inZone(Date date, const QTimeZone& zone) { return date.toQDateTime().toTimeZone(zone); }

} // namespace

const QSet<QString>& LostClosureRules::wonStatuses()
{
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid for callers.
    static const QSet<QString> statuses = {QStringLiteral("signed"), QStringLiteral("delivered"),
                                           QStringLiteral("closed_won")};
    return statuses;
}

std::optional<QString> LostClosureRules::normalizedReason(const QString& raw)
{
    const QString trimmed = raw.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Codes are tested before the prefix: plain "altro" is a code and passes unchanged, while
    // "altro:" with a colon must bring its own text.
    if (isReasonCode(trimmed))
        return trimmed;
    if (!trimmed.startsWith(otherPrefix))
        return std::nullopt;
    // Blanks after the colon are dropped before counting and one is put back below, so "altro:
    // troppo caro" becomes "altro: troppo caro". "altro: ok" is refused, as its text has only 2
    // characters.
    const QString rest = trimmed.mid(otherPrefix.size()).trimmed();
    const int length = characterCount(rest);
    if (length < 3 || length > 180)
        return std::nullopt;
    return firstCharacters(QStringLiteral("altro: ") + rest, 200);
}

std::optional<QString> LostClosureRules::otherReason(const QString& freeText)
{
    // Adding the prefix first means a typed "prezzo" becomes "altro: prezzo" and is never taken
    // for the code. Blank input leaves just "altro:", whose text has length 0, so nothing comes
    // back.
    return normalizedReason(QStringLiteral("altro: ") + freeText.trimmed());
}

std::optional<QString> LostClosureRules::otherReasonText(const std::optional<QString>& stored)
{
    if (!stored)
        return std::nullopt;
    // Reads stored values more loosely than normalizedReason accepts them: the length is not
    // checked, and a text that is neither prefixed nor a code is returned as free text. A bare
    // "altro:" gives an empty string, not nothing.
    if (stored->startsWith(otherPrefix))
        return stored->mid(otherPrefix.size()).trimmed();
    if (isReasonCode(*stored))
        return std::nullopt;
    return stored->trimmed();
}

std::optional<LostReasonChoice> LostClosureRules::reasonChoice(const std::optional<QString>& stored)
{
    if (!stored || stored->startsWith(otherPrefix))
        return std::nullopt;
    return caseFromWire<LostReasonChoice>(*stored);
}

std::optional<QString> LostClosureRules::normalizedCompetitor(const std::optional<QString>& name)
{
    if (!name)
        return std::nullopt;
    // simplified() trims the ends and turns each run of whitespace, line breaks included, into one
    // blank, so names that differ only in spacing become equal.
    const QString words = name->simplified();
    if (words.isEmpty())
        return std::nullopt;
    return firstCharacters(words, competitorMaxLength);
}

std::optional<QString> LostClosureRules::competitorName(const QString& memoryPath)
{
    static const QString prefix = QStringLiteral("competitors/");
    static const QString suffix = QStringLiteral(".md");
    if (!memoryPath.startsWith(prefix) || !memoryPath.endsWith(suffix)
        || memoryPath.size() < prefix.size() + suffix.size())
        return std::nullopt;
    // Only the part between folder and extension is kept. For "competitors/.md" it is empty, the
    // split yields no words and the result is nothing.
    const QString slug = memoryPath.mid(prefix.size(), memoryPath.size() - prefix.size() - suffix.size());
    static const QRegularExpression separators(QStringLiteral("[-_\\s]+"));
    QStringList words = slug.split(separators, Qt::SkipEmptyParts);
    if (words.isEmpty())
        return std::nullopt;
    // Only the first character changes: "acme" becomes "Acme" and "ACME" stays. The rest is cut by
    // the size of the original first character, because toUpper() can lengthen it, as "ß" becomes
    // "SS".
    for (QString& word : words)
        word = firstCharacters(word, 1).toUpper() + word.mid(firstCharacters(word, 1).size());
    return words.join(QLatin1Char(' '));
}

QStringList LostClosureRules::competitorSuggestions(const QString& query, const QList<std::optional<QString>>& known,
                                                    int limit)
{
    QStringList names;
    QSet<QString> seen;
    // Duplicates are found by lower-case text; the first spelling wins and the order of `known` is
    // kept. "Acme", "acme " and "Beta" give "Acme" and "Beta".
    for (const auto& entry : known) {
        const auto name = normalizedCompetitor(entry);
        if (!name || seen.contains(name->toLower()))
            continue;
        seen.insert(name->toLower());
        names.append(*name);
    }
    const QString needle = normalizedCompetitor(query).value_or(QString()).toLower();
    QStringList candidates;
    // An empty query or one equal to a known name offers the full list; other queries filter by
    // substring. With "Acme" and "Beta" known, "ac" gives "Acme" alone, but "ACME" gives both.
    if (needle.isEmpty() || seen.contains(needle)) {
        candidates = names;
    } else {
        for (const QString& name : names)
            if (name.toLower().contains(needle))
                candidates.append(name);
    }
    // A negative limit becomes 0 and gives an empty list; QList::mid would read -1 as "up to the
    // end".
    return candidates.mid(0, std::max(limit, 0));
}

bool LostClosureRules::isWonStatus(const DealStatus& status) { return wonStatuses().contains(status.rawValue()); }

// The factor is a double, so the product cannot overflow int, which would happen beyond 24,855
// days. 30 days add 2,592,000 seconds, and the local clock time may shift when daylight saving
// changes in between.
Date LostClosureRules::reopenDate(int afterDays, Date now) { return now.addingSeconds(afterDays * 86400.0); }

Date LostClosureRules::startOfDay(Date date, const QTimeZone& zone)
{
    // The day is chosen in the given zone, and startOfDay(zone) also copes with days whose
    // midnight is skipped by a clock change.
    return Date::fromQDateTime(inZone(date, zone).date().startOfDay(zone));
}

ReopenDateRange LostClosureRules::reopenDateRange(Date now, const QTimeZone& zone)
{
    const QDate today = inZone(now, zone).date();
    const Date tomorrow = Date::fromQDateTime(today.addDays(1).startOfDay(zone));
    // The upper limit is one millisecond before the day after the last allowed one. If today is 10
    // March 2025, the range runs from 11 March 2025 00:00 to 10 March 2026 23:59:59.999. Adding
    // calendar days keeps both ends on day starts across clock changes.
    const Date beyond = Date::fromQDateTime(today.addDays(maxReopenDays + 1).startOfDay(zone));
    return {tomorrow, beyond.addingSeconds(-0.001)};
}

bool LostClosureRules::isValidReopenDate(const std::optional<Date>& date, Date now, const QTimeZone& zone)
{
    // No date is invalid, and so is a later hour of today, since the range starts tomorrow.
    return date && reopenDateRange(now, zone).contains(*date);
}

std::optional<int> LostClosureRules::daysUntil(Date date, Date now, const QTimeZone& zone)
{
    // Both moments are reduced to dates in the same zone before subtracting: 23:30 today to 00:30
    // tomorrow is 1 day, and a past date gives a negative number.
    const QDate from = inZone(now, zone).date();
    const QDate to = inZone(date, zone).date();
    if (!from.isValid() || !to.isValid())
        return std::nullopt;
    return checkedInteger<int>(static_cast<double>(from.daysTo(to)));
}

std::optional<int> LostClosureRules::selectedPresetDays(const std::optional<Date>& date, Date now,
                                                        const QTimeZone& zone)
{
    if (!date)
        return std::nullopt;
    const auto days = daysUntil(*date, now, zone);
    // Compares whole days, so the hour of the date does not matter; a date 45 days away matches no
    // preset.
    if (days && reopenPresetDays.contains(*days))
        return days;
    return std::nullopt;
}

DealLostClosurePatch DealLostClosurePatch::make(const QString& lostReason, const std::optional<QString>& lostCompetitor,
                                                ReopenChoice reopen)
{
    // The comparison is exact and the reason is copied as given, without passing through
    // normalizedReason here.
    const bool keepsCompetitor = lostReason == QLatin1String("competitor");
    return {lostReason, keepsCompetitor ? LostClosureRules::normalizedCompetitor(lostCompetitor) : std::nullopt,
            reopen};
}

LostOverlay LostOverlay::fromPatch(const DealLostClosurePatch& patch, Date now, int reopenAfterDays)
{
    std::optional<Date> reopenAt;
    // Only serverDefault uses reopenAfterDays, to estimate the date the service will set. `never`
    // leaves reopenAt empty, so the overlay no longer tells why there is no date.
    switch (patch.reopen.kind()) {
    case ReopenChoice::Kind::date:
        reopenAt = patch.reopen.date();
        break;
    case ReopenChoice::Kind::serverDefault:
        reopenAt = LostClosureRules::reopenDate(reopenAfterDays, now);
        break;
    case ReopenChoice::Kind::never:
        break;
    }
    return {patch.lostReason, patch.lostCompetitor, reopenAt};
}

} // namespace talvo::models

namespace {

// Whole milliseconds since 1970, truncated toward zero as the service reads them.
boost::json::value reopenMilliseconds(talvo::Date date, talvo::EncodeContext& ctx)
{
    const auto ms = talvo::checkedInteger<std::int64_t>(date.milliseconds());
    // The dereference below relies on ctx.fail not returning.
    if (!ms)
        ctx.fail(QStringLiteral("data di riapertura fuori dall'intervallo ammesso"));
    return boost::json::value(*ms);
}

// The wire form of the closing body: "reopenAt" left out, null or a date.
struct LostClosureWire {
    // Optional, so a body without a status can be read; decode does not pass its value on.
    QString status;
    QString lostReason;
    std::optional<QString> lostCompetitor;
    talvo::Patch<talvo::Date> reopenAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.status, "status", talvo::Field::optional);
        v(r.lostReason, "lostReason");
        v(r.lostCompetitor, "lostCompetitor");
        v(r.reopenAt, "reopenAt");
    }
};

} // namespace

// Hand-written: the reopening is a choice of three (the service's default, never, a date), and the body
// carries its fixed status.
bool talvo::JsonCodec<talvo::models::DealLostClosurePatch>::decode(const boost::json::value& v,
                                                                   talvo::models::DealLostClosurePatch& out,
                                                                   const talvo::Options&, talvo::DecodeContext& ctx)
{
    LostClosureWire wire;
    detail::decodeRecord(v, wire, ctx);
    out.lostReason = wire.lostReason;
    out.lostCompetitor = wire.lostCompetitor;
    // Absence must be tested apart from null, because the two mean opposite things: the service's
    // delay or no reopening.
    if (wire.reopenAt.isAbsent())
        out.reopen = models::ReopenChoice::serverDefault();
    else if (wire.reopenAt.isNull())
        out.reopen = models::ReopenChoice::never();
    else
        out.reopen = models::ReopenChoice::on(wire.reopenAt.value());
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::DealLostClosurePatch>::encode(const talvo::models::DealLostClosurePatch& value,
                                                              const talvo::Options&, talvo::EncodeContext& ctx)
{
    boost::json::object object;
    object.emplace("status", "closed_lost");
    object.emplace("lostReason", coding::encodeString(value.lostReason));
    if (value.lostCompetitor)
        object.emplace("lostCompetitor", coding::encodeString(*value.lostCompetitor));
    switch (value.reopen.kind()) {
    case models::ReopenChoice::Kind::date:
        // The date is present here, since ReopenChoice::on is the only way to get Kind::date and
        // it takes a Date.
        object.emplace("reopenAt", reopenMilliseconds(*value.reopen.date(), ctx));
        break;
    case models::ReopenChoice::Kind::never:
        object.emplace("reopenAt", nullptr);
        break;
    // Writing no key is what asks for the service's delay; a null here would read back as never.
    case models::ReopenChoice::Kind::serverDefault:
        break;
    }
    return object;
}

// Hand-written: the reopening date is always written, as null when there is none, in truncated milliseconds.
bool talvo::JsonCodec<talvo::models::DealReopenAtPatch>::decode(const boost::json::value& v,
                                                                talvo::models::DealReopenAtPatch& out,
                                                                const talvo::Options&, talvo::DecodeContext& ctx)
{
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const boost::json::value* reopenAt = v.get_object().if_contains("reopenAt");
    // Here a missing key and a null both mean no date, unlike in the closing body, where a missing
    // key stands for the service's delay.
    if (!reopenAt || reopenAt->is_null()) {
        out.reopenAt.reset();
        return true;
    }
    KeyGuard guard(ctx.path, "reopenAt");
    Date date;
    coding::decodeDate(*reopenAt, date, Options(), ctx);
    out.reopenAt = date;
    return true;
}

boost::json::value
talvo::JsonCodec<talvo::models::DealReopenAtPatch>::encode(const talvo::models::DealReopenAtPatch& value,
                                                           const talvo::Options&, talvo::EncodeContext& ctx)
{
    boost::json::object object;
    object.emplace("reopenAt", value.reopenAt ? reopenMilliseconds(*value.reopenAt, ctx) : boost::json::value(nullptr));
    return object;
}

// These records describe themselves through `fields`, so the macro is enough; the two patches
// above have no `fields` and need the code written out.
TALVO_DEFINE_JSON_CODEC(talvo::models::DealReopenNewDeal)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealReopenResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealKickoffResult)
