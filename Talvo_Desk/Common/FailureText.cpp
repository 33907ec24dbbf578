/*
 * Picks the words by the error's run-time type: the two known types are asked for a sentence in
 * the given language, any other ignores it.
 */
#include "Talvo_Desk/Common/FailureText.h"

#include "DesktopAuth/AuthError.h"
#include "Networking/APIError.h"

namespace talvo::desk {

QString failureText(const std::exception& error, std::optional<QLocale::Language> language)
{
    if (const auto* api = dynamic_cast<const net::APIError*>(&error))
        return api->errorDescription(language);
    if (const auto* signIn = dynamic_cast<const auth::AuthError*>(&error))
        return signIn->description(language);
    return QString::fromUtf8(error.what());
}

} // namespace talvo::desk
