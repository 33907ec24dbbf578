#pragma once

// The workspace's library of typical sales objections: each with its
// category, a response, the technique of the response and when not to use
// it. Every field is required.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

namespace talvo::models {

// The wire texts are Italian words; two carry an accented final letter, and
// the same words without it are not recognised.
enum class ObjectionCategory {
    prezzo,
    decisione,
    budget,
    credibilita,
    garanzia,
    competitor,
    timing,
    complessita,
    unknown
};

inline const EnumTable<ObjectionCategory>& enumTable(ObjectionCategory)
{
    using C = ObjectionCategory;
    static const auto table = EnumTable<C>::withUnknown(
        C::unknown,
        {{C::prezzo, "prezzo", QT_TRID_NOOP("models.dealInsight.objection.prezzo"), "eurosign.circle"},
         {C::decisione, "decisione", QT_TRID_NOOP("models.dealInsight.objection.decisione"), "person.2"},
         {C::budget, "budget", QT_TRID_NOOP("models.dealInsight.objection.budget"), "chart.bar"},
         {C::credibilita, "credibilit\xc3\xa0", QT_TRID_NOOP("models.dealInsight.objection.credibilita"), "shield"},
         {C::garanzia, "garanzia", QT_TRID_NOOP("models.dealInsight.objection.garanzia"), "checkmark.seal"},
         {C::competitor, "competitor", QT_TRID_NOOP("models.dealInsight.objection.competitor"),
          "arrow.left.arrow.right"},
         {C::timing, "timing", QT_TRID_NOOP("models.dealInsight.objection.timing"), "clock"},
         {C::complessita, "complessit\xc3\xa0", QT_TRID_NOOP("models.dealInsight.objection.complessita"),
          "gearshape.2"},
         {C::unknown, "unknown", QT_TRID_NOOP("models.dealInsight.objection.unknown")}});
    return table;
}

QString symbolName(ObjectionCategory category);
// The categories a user can pick or filter by: all but `unknown`.
QList<ObjectionCategory> selectableCases(ObjectionCategory);

struct Objection {
    QString id;
    QString title;
    ObjectionCategory category = ObjectionCategory::unknown;
    QString response;
    QString technique;
    QString whenNotToUse;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
        v(r.category, "category");
        v(r.response, "response");
        v(r.technique, "technique");
        v(r.whenNotToUse, "whenNotToUse");
    }
    friend bool operator==(const Objection&, const Objection&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::Objection)
