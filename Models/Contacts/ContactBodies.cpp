/*
 * Puts the event and place of a meeting into one line of text and defines the codecs of the
 * contact bodies.
 */
#include "Models/Contacts/ContactBodies.h"

#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

namespace talvo::models {

bool MetContext::hasEventOrPlace() const { return event.has_value() || location.has_value(); }

std::optional<QString> MetContext::summary() const
{
    QStringList parts;
    // Pointers avoid copying the two optionals; their order puts the event first. "Fair" and
    // "Rome" give "Fair, Rome"; a blank event gives "Rome" with no comma.
    for (const auto* part : {&event, &location}) {
        if (!*part)
            continue;
        // Blanks and tabs only: a line break the user typed is kept.
        const QString trimmed = trimmedOfSpacesAndTabs(**part);
        if (!trimmed.isEmpty())
            parts.append(trimmed);
    }
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(", "));
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::MetContext)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactCardDraft)
TALVO_DEFINE_JSON_CODEC(talvo::models::ContactPatch)
