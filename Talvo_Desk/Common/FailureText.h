#pragma once

// The words of a failed request to the CRM service, for whoever reports it:
// the HTTP client's errors and the sign-in's (a token that could not be had)
// in their own sentences, any other error by its what(). The user reads them
// in the interface's language; the log keeps them in Italian, whatever that
// language (pass QLocale::Italian). Any thread.

#include <QLocale>
#include <QString>

#include <exception>
#include <optional>

namespace talvo::desk {

QString failureText(const std::exception& error, std::optional<QLocale::Language> language = std::nullopt);

} // namespace talvo::desk
