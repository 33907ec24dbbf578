#pragma once

// What the windows say where this installation can never sign in (a build
// without a client id, a registration that cannot be used): at once, not
// after a press of a sign-in button, and that recording still works without
// an account.

#include <QString>

#include <optional>

namespace talvo::desk {

// Empty when there is no reason (the installation can sign in). The reason
// is left out where the window already shows the registration's own error.
QString signInUnavailableNote(const std::optional<QString>& reason, bool registrationErrorShown = false);

} // namespace talvo::desk
