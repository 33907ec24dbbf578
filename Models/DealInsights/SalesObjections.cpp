#include "Models/DealInsights/SalesObjections.h"

#include "Models/Common/WireEnum.h"
#include "Support/Coding/Json.h"

namespace talvo::models {

QString symbolName(ObjectionCategory category)
{
    using C = ObjectionCategory;
    switch (category) {
    case C::prezzo:
        return QStringLiteral("eurosign.circle");
    case C::decisione:
        return QStringLiteral("person.2");
    case C::budget:
        return QStringLiteral("chart.bar");
    case C::credibilita:
        return QStringLiteral("shield");
    case C::garanzia:
        return QStringLiteral("checkmark.seal");
    case C::competitor:
        return QStringLiteral("arrow.left.arrow.right");
    case C::timing:
        return QStringLiteral("clock");
    case C::complessita:
        return QStringLiteral("gearshape.2");
    case C::unknown:
        break;
    }
    return QStringLiteral("questionmark.circle");
}

QList<ObjectionCategory> selectableCases(ObjectionCategory) { return casesWithoutUnknown<ObjectionCategory>(); }

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Objection)
