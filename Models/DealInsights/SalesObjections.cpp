/*
 * Answers a category's icon and the pickable categories, and defines the objection's JSON codec.
 */
#include "Models/DealInsights/SalesObjections.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

QString symbolName(ObjectionCategory category)
{
    // A row without an icon gives null, which becomes the question mark.
    const char* icon = enumTable(category).icon(category);
    return icon ? QString::fromUtf8(icon) : QStringLiteral("questionmark.circle");
}

QList<ObjectionCategory> selectableCases(ObjectionCategory) { return casesWithoutUnknown<ObjectionCategory>(); }

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::Objection)
