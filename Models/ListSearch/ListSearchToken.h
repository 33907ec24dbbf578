#pragma once

// Filters of the list search: a token has a kind, a label in the user's
// language and a value (a text or a number). Two tokens are the same filter
// when their kind and folded value agree; the label plays no part.

#include "Models/ListSearch/ListSearch.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>
#include <variant>

namespace talvo::models {

// The list a search runs over. No catch-all case: an unknown text fails.
enum class ListSearchScope { deals, people };

inline const EnumTable<ListSearchScope>& enumTable(ListSearchScope)
{
    static const auto table = EnumTable<ListSearchScope>::strict({
        {ListSearchScope::deals, "deals"},
        {ListSearchScope::people, "people"},
    });
    return table;
}

// What a token filters on. No catch-all case: an unknown text fails.
enum class ListSearchTokenKind {
    city,
    stage,
    owner,
    staleDays,
    minValue,
    maxValue,
    mine,
    tag,
    notContactedDays,
    dueThisWeek,
};

inline const EnumTable<ListSearchTokenKind>& enumTable(ListSearchTokenKind)
{
    static const auto table = EnumTable<ListSearchTokenKind>::strict({
        {ListSearchTokenKind::city, "city"},
        {ListSearchTokenKind::stage, "stage"},
        {ListSearchTokenKind::owner, "owner"},
        {ListSearchTokenKind::staleDays, "staleDays"},
        {ListSearchTokenKind::minValue, "minValue"},
        {ListSearchTokenKind::maxValue, "maxValue"},
        {ListSearchTokenKind::mine, "mine"},
        {ListSearchTokenKind::tag, "tag"},
        {ListSearchTokenKind::notContactedDays, "notContactedDays"},
        {ListSearchTokenKind::dueThisWeek, "dueThisWeek"},
    });
    return table;
}

// A token's argument: a name, key or tag as text, or a count, an amount or the flag 1 as a number.
// On the wire one JSON value: a number reads as a number, a string as text, anything else fails.
class ListSearchTokenValue {
public:
    ListSearchTokenValue() : value_(0.0) {}
    static ListSearchTokenValue text(QString text) { return ListSearchTokenValue(std::move(text)); }
    static ListSearchTokenValue number(double number) { return ListSearchTokenValue(number); }

    bool isText() const { return std::holds_alternative<QString>(value_); }
    std::optional<QString> textValue() const;
    // The number, or the text read as a number: plain, locale-independent syntax, nothing
    // before or after it; absent when the text does not read.
    std::optional<double> numberValue() const;

    friend bool operator==(const ListSearchTokenValue&, const ListSearchTokenValue&) = default;

private:
    explicit ListSearchTokenValue(QString text) : value_(std::move(text)) {}
    explicit ListSearchTokenValue(double number) : value_(number) {}
    std::variant<QString, double> value_;
};

size_t qHash(const ListSearchTokenValue& value, size_t seed = 0) noexcept;

namespace ListSearch {
// A number read from text by the token rule: optional sign, decimal digits with a period,
// optional exponent, or a hexadecimal, infinite or not-a-number form; nothing else around it.
std::optional<double> readNumber(const QString& text);
// A double as the token identity writes it: the shortest form that reads back, "14.0" for 14.
QString numberText(double number);
} // namespace ListSearch

class ListSearchToken {
public:
    ListSearchToken() = default;
    ListSearchToken(ListSearchTokenKind kind, QString label, ListSearchTokenValue value)
        : kind(kind), label(std::move(label)), value(std::move(value))
    {
    }

    // Built with their label in the workspace language of the moment.
    static ListSearchToken mine();
    static ListSearchToken dueThisWeek();
    static ListSearchToken staleDays(qint64 days);
    static ListSearchToken notContactedDays(qint64 days);
    static ListSearchToken city(const QString& city);
    static ListSearchToken owner(const QString& owner);
    static ListSearchToken tag(const QString& tag);
    static ListSearchToken stage(const QString& key, const QString& label);

    // "staleDays:14.0", "city:citta": the kind and the folded text or the written number.
    static QString makeId(ListSearchTokenKind kind, const ListSearchTokenValue& value);
    QString id() const { return makeId(kind, value); }

    // Whether the token lets the candidate through.
    bool matches(const ListSearchCandidate& candidate) const;

    ListSearchTokenKind kind = ListSearchTokenKind::mine;
    QString label;
    ListSearchTokenValue value;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kind, "kind");
        v(r.label, "label");
        v(r.value, "value");
    }

    friend bool operator==(const ListSearchToken& a, const ListSearchToken& b) { return a.id() == b.id(); }
};

size_t qHash(const ListSearchToken& token, size_t seed = 0) noexcept;

namespace ListSearch {

// The default tokens a list offers.
QList<ListSearchToken> suggestedTokens(ListSearchScope scope);

// Whether a token with the identity of this kind and value is in the list.
bool containsEquivalentToken(ListSearchTokenKind kind, const ListSearchTokenValue& value,
                             const QList<ListSearchToken>& tokens);

} // namespace ListSearch

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ListSearchTokenValue)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListSearchToken)
