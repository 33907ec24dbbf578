#pragma once

// The definition of a dynamic CRM list: groups of conditions on the members'
// fields, and groups that exclude. The service evaluates it; the client reads,
// holds and sends it back whole, so nothing it received may change on the way.

#include "Support/Coding/Record.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <optional>
#include <variant>

namespace talvo::models {

// The value of a condition, written bare: the JSON kind tells the form. A
// value of any other kind (a Boolean, an object, an array holding more than
// texts) is kept as the JSON it arrived as, so that saving a definition read
// from the service sends it back unchanged; it counts as no value in the
// client's own rules.
class ListConditionValue {
public:
    struct Unrecognised {
        QByteArray json; // compact JSON text, members in the order received
        friend bool operator==(const Unrecognised&, const Unrecognised&) = default;
    };
    using Payload = std::variant<QString, double, QStringList, Unrecognised>;

    ListConditionValue() = default;
    ListConditionValue(QString text) : payload_(std::move(text)) {}
    ListConditionValue(double number) : payload_(number) {}
    ListConditionValue(QStringList texts) : payload_(std::move(texts)) {}
    ListConditionValue(Unrecognised raw) : payload_(std::move(raw)) {}

    const Payload& payload() const { return payload_; }
    const QString* text() const { return std::get_if<QString>(&payload_); }
    const double* number() const { return std::get_if<double>(&payload_); }
    const QStringList* texts() const { return std::get_if<QStringList>(&payload_); }
    const Unrecognised* unrecognised() const { return std::get_if<Unrecognised>(&payload_); }

    // Same form, equal payloads: numbers as numbers (0 equals -0), lists element by element.
    friend bool operator==(const ListConditionValue&, const ListConditionValue&) = default;

private:
    Payload payload_{QString()};
};

size_t qHash(const ListConditionValue& value, size_t seed = 0) noexcept;

struct ListCondition {
    QString field;
    QString op;
    std::optional<ListConditionValue> value;

    // The non-empty texts of the value, in order (duplicates and blanks kept);
    // a number or no value gives none.
    QStringList textValues() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.field, "field");
        v(r.op, "op");
        v(r.value, "value", Field::lenient);
    }
    friend bool operator==(const ListCondition&, const ListCondition&) = default;
};

struct ListConditionGroup {
    QList<ListCondition> conditions;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.conditions, "conditions", Field::optional);
    }
    friend bool operator==(const ListConditionGroup&, const ListConditionGroup&) = default;
};

struct ListDefinition {
    // The condition of membership in other lists, by id.
    static constexpr char inListField[] = "inList";

    QList<ListConditionGroup> groups;
    QList<ListConditionGroup> exclude;

    bool isEmpty() const { return groups.isEmpty() && exclude.isEmpty(); }
    // The lists named by "inList" conditions, included and excluded, each
    // once, in order of first appearance.
    QStringList referencedListIds() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.groups, "groups", Field::optional);
        v(r.exclude, "exclude", Field::optional);
    }
    friend bool operator==(const ListDefinition&, const ListDefinition&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ListConditionValue)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListCondition)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListConditionGroup)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListDefinition)
