#include "Models/Today/VoiceCommandResult.h"

#include "Support/Coding/Json.h"

#include <QHashFunctions>

namespace talvo::models {

QString VoiceCommandResult::Action::id() const
{
    // Read as a signed value, so the text may hold a second hyphen, as on the other clients.
    const auto hash = static_cast<qint64>(qHash(label));
    return toolName + u'-' + QString::number(hash);
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandResult::Action)
TALVO_DEFINE_JSON_CODEC(talvo::models::VoiceCommandResult)
