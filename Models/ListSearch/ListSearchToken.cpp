#include "Models/ListSearch/ListSearchToken.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Json.h"

#include <QHashFunctions>

#include <charconv>
#include <cmath>

namespace talvo::models {

std::optional<QString> ListSearchTokenValue::textValue() const
{
    if (const QString* text = std::get_if<QString>(&value_))
        return *text;
    return std::nullopt;
}

std::optional<double> ListSearchTokenValue::numberValue() const
{
    if (const double* number = std::get_if<double>(&value_))
        return *number;
    return ListSearch::readNumber(std::get<QString>(value_));
}

size_t qHash(const ListSearchTokenValue& value, size_t seed) noexcept
{
    if (const auto text = value.textValue())
        return hashing::combine(hashing::combine(seed, 1), ::qHash(*text));
    // Equal doubles hash alike: 0.0 and -0.0 compare equal.
    const double number = *value.numberValue();
    return hashing::combine(hashing::combine(seed, 2), ::qHash(number == 0.0 ? 0.0 : number));
}

namespace ListSearch {

std::optional<double> readNumber(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    const char* begin = utf8.constData();
    const char* end = begin + utf8.size();
    if (begin == end)
        return std::nullopt;
    // from_chars takes no plus sign and no "0x": both are read here, the rest by it.
    bool negative = false;
    if (*begin == '+' || *begin == '-') {
        negative = *begin == '-';
        ++begin;
    }
    std::chars_format format = std::chars_format::general;
    if (end - begin > 2 && begin[0] == '0' && (begin[1] == 'x' || begin[1] == 'X')) {
        begin += 2;
        format = std::chars_format::hex;
    }
    if (begin == end || *begin == '+' || *begin == '-')
        return std::nullopt;
    double value = 0.0;
    const auto [stop, error] = std::from_chars(begin, end, value, format);
    if (stop != end || (error != std::errc() && error != std::errc::result_out_of_range))
        return std::nullopt;
    if (error == std::errc::result_out_of_range) {
        // Too large reads as infinity, too small as zero, as a parser of doubles gives them.
        const QByteArray digits(begin, static_cast<qsizetype>(end - begin));
        const bool tiny =
            digits.contains("e-") || digits.contains("E-") || digits.contains("p-") || digits.contains("P-");
        value = tiny ? 0.0 : HUGE_VAL;
    }
    return negative ? -value : value;
}

QString numberText(double number)
{
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, number);
    QString text = QString::fromLatin1(buffer, error == std::errc() ? end - buffer : 0);
    if (std::isfinite(number) && !text.contains(u'.') && !text.contains(u'e'))
        text += QStringLiteral(".0");
    return text;
}

} // namespace ListSearch

namespace {

QString listSearchDays(qint64 days) { return QString::number(days); }

ListSearchToken listSearchFlagToken(ListSearchTokenKind kind, const QString& italian, const QString& english)
{
    return ListSearchToken(kind, ModelLocalization::text(italian, english), ListSearchTokenValue::number(1));
}

} // namespace

ListSearchToken ListSearchToken::mine()
{
    return listSearchFlagToken(ListSearchTokenKind::mine, QStringLiteral("Miei"), QStringLiteral("Mine"));
}

ListSearchToken ListSearchToken::dueThisWeek()
{
    return listSearchFlagToken(ListSearchTokenKind::dueThisWeek, QStringLiteral("Questa settimana"),
                               QStringLiteral("This week"));
}

ListSearchToken ListSearchToken::staleDays(qint64 days)
{
    const QString n = listSearchDays(days);
    return ListSearchToken(ListSearchTokenKind::staleDays,
                           ModelLocalization::text(QStringLiteral("Fermi da più di ") + n + QStringLiteral(" giorni"),
                                                   QStringLiteral("Stalled for over ") + n + QStringLiteral(" days")),
                           ListSearchTokenValue::number(static_cast<double>(days)));
}

ListSearchToken ListSearchToken::notContactedDays(qint64 days)
{
    const QString n = listSearchDays(days);
    return ListSearchToken(
        ListSearchTokenKind::notContactedDays,
        ModelLocalization::text(QStringLiteral("Non sentiti da più di ") + n + QStringLiteral(" giorni"),
                                QStringLiteral("Not contacted for over ") + n + QStringLiteral(" days")),
        ListSearchTokenValue::number(static_cast<double>(days)));
}

ListSearchToken ListSearchToken::city(const QString& city)
{
    return ListSearchToken(ListSearchTokenKind::city,
                           ModelLocalization::text(QStringLiteral("Città: "), QStringLiteral("City: ")) + city,
                           ListSearchTokenValue::text(city));
}

ListSearchToken ListSearchToken::owner(const QString& owner)
{
    return ListSearchToken(ListSearchTokenKind::owner,
                           ModelLocalization::text(QStringLiteral("Di: "), QStringLiteral("By: ")) + owner,
                           ListSearchTokenValue::text(owner));
}

ListSearchToken ListSearchToken::tag(const QString& tag)
{
    return ListSearchToken(ListSearchTokenKind::tag, QStringLiteral("Tag: ") + tag, ListSearchTokenValue::text(tag));
}

ListSearchToken ListSearchToken::stage(const QString& key, const QString& label)
{
    return ListSearchToken(ListSearchTokenKind::stage,
                           ModelLocalization::text(QStringLiteral("Fase: "), QStringLiteral("Stage: ")) + label,
                           ListSearchTokenValue::text(key));
}

QString ListSearchToken::makeId(ListSearchTokenKind kind, const ListSearchTokenValue& value)
{
    const QString prefix = QString::fromLatin1(wireText(kind)) + u':';
    if (const auto text = value.textValue())
        return prefix + ListSearch::normalize(*text);
    return prefix + ListSearch::numberText(*value.numberValue());
}

bool ListSearchToken::matches(const ListSearchCandidate& candidate) const
{
    const std::optional<QString> text = value.textValue();
    switch (kind) {
    case ListSearchTokenKind::mine:
        return candidate.isMine;
    case ListSearchTokenKind::dueThisWeek:
        return candidate.dueThisWeek;
    case ListSearchTokenKind::city:
        return text && ListSearch::normalize(candidate.city.value_or(QString())) == ListSearch::normalize(*text);
    case ListSearchTokenKind::stage:
        // Keys are identifiers: compared as they stand.
        return text && candidate.stageKey && *candidate.stageKey == *text;
    case ListSearchTokenKind::owner: {
        if (!text)
            return false;
        const QString wanted = ListSearch::normalize(*text);
        return !wanted.isEmpty() && ListSearch::normalize(candidate.ownerName.value_or(QString())).contains(wanted);
    }
    case ListSearchTokenKind::tag: {
        if (!text)
            return false;
        const QString wanted = ListSearch::normalize(*text);
        for (const QString& tag : candidate.tags)
            if (ListSearch::normalize(tag) == wanted)
                return true;
        return false;
    }
    case ListSearchTokenKind::staleDays: {
        const auto n = value.numberValue();
        return n && static_cast<double>(candidate.staleDays.value_or(0)) > *n;
    }
    case ListSearchTokenKind::minValue: {
        const auto n = value.numberValue();
        return n && candidate.amount.value_or(0.0) >= *n;
    }
    case ListSearchTokenKind::maxValue: {
        const auto n = value.numberValue();
        return n && candidate.amount && *candidate.amount <= *n;
    }
    case ListSearchTokenKind::notContactedDays: {
        const auto n = value.numberValue();
        return n && (!candidate.notContactedDays || static_cast<double>(*candidate.notContactedDays) > *n);
    }
    }
    return false;
}

size_t qHash(const ListSearchToken& token, size_t seed) noexcept { return ::qHash(token.id(), seed); }

namespace ListSearch {

QList<ListSearchToken> suggestedTokens(ListSearchScope scope)
{
    if (scope == ListSearchScope::people)
        return {ListSearchToken::mine(), ListSearchToken::notContactedDays(30)};
    return {ListSearchToken::mine(), ListSearchToken::staleDays(14), ListSearchToken::dueThisWeek()};
}

bool containsEquivalentToken(ListSearchTokenKind kind, const ListSearchTokenValue& value,
                             const QList<ListSearchToken>& tokens)
{
    const QString id = ListSearchToken::makeId(kind, value);
    for (const ListSearchToken& token : tokens)
        if (token.id() == id)
            return true;
    return false;
}

} // namespace ListSearch

} // namespace talvo::models

namespace talvo {

using models::ListSearchTokenValue;

// Hand-written: a token's value is a number or a text.
bool JsonCodec<ListSearchTokenValue>::decode(const json::value& v, ListSearchTokenValue& out, const Options&,
                                             DecodeContext& ctx)
{
    if (v.is_number()) {
        out = ListSearchTokenValue::number(coding::finiteNumber(v, ctx));
        return true;
    }
    if (v.is_string()) {
        const json::string& s = v.get_string();
        out = ListSearchTokenValue::text(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
        return true;
    }
    ctx.wrongType("un numero o un testo", v);
}

json::value JsonCodec<ListSearchTokenValue>::encode(const ListSearchTokenValue& value, const Options& o,
                                                    EncodeContext& ctx)
{
    if (const auto text = value.textValue())
        return coding::encodeString(*text);
    return coding::encodeDouble(*value.numberValue(), o, ctx);
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::ListSearchToken)
