#pragma once

// The workspace's business lines: the vertical as the service returns it, the
// bodies that create and change one, and the palette of colour names offered.
// Strict records: a present value of the wrong type fails the whole record.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// Names offered for a vertical's colour; a vertical may carry any other text.
enum class VerticalColor { neutral, blue, violet, amber, green, red, pink, teal, orange, cyan };

inline const EnumTable<VerticalColor>& enumTable(VerticalColor)
{
    static const auto table = EnumTable<VerticalColor>::strict({
        {VerticalColor::neutral, "neutral"},
        {VerticalColor::blue, "blue"},
        {VerticalColor::violet, "violet"},
        {VerticalColor::amber, "amber"},
        {VerticalColor::green, "green"},
        {VerticalColor::red, "red"},
        {VerticalColor::pink, "pink"},
        {VerticalColor::teal, "teal"},
        {VerticalColor::orange, "orange"},
        {VerticalColor::cyan, "cyan"},
    });
    return table;
}

struct Vertical {
    QString id;
    QString label;
    QString color; // stored and sent unchanged, a VerticalColor name or not
    QString icon;
    qint64 sortOrder = 0;
    bool archived = false;
    std::optional<Date> createdAt;
    std::optional<Date> updatedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label");
        v(r.color, "color");
        v(r.icon, "icon");
        v(r.sortOrder, "sortOrder");
        v(r.archived, "archived");
        v(r.createdAt, "createdAt");
        v(r.updatedAt, "updatedAt");
    }
    friend bool operator==(const Vertical&, const Vertical&) = default;
};

struct VerticalInsert {
    QString label;
    QString color;
    QString icon;
    std::optional<qint64> sortOrder; // absent: the service places it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.color, "color");
        v(r.icon, "icon");
        v(r.sortOrder, "sortOrder");
    }
    friend bool operator==(const VerticalInsert&, const VerticalInsert&) = default;
};

// An absent field keeps the vertical's value.
struct VerticalPatch {
    std::optional<QString> label;
    std::optional<QString> color;
    std::optional<QString> icon;
    std::optional<qint64> sortOrder;
    std::optional<bool> archived;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.label, "label");
        v(r.color, "color");
        v(r.icon, "icon");
        v(r.sortOrder, "sortOrder");
        v(r.archived, "archived");
    }
    friend bool operator==(const VerticalPatch&, const VerticalPatch&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Vertical)
TALVO_DECLARE_JSON_CODEC(talvo::models::VerticalInsert)
TALVO_DECLARE_JSON_CODEC(talvo::models::VerticalPatch)
