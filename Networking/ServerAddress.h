#pragma once

#include <QUrl>

namespace talvo::net {

// Whether an address that the build configuration names may be contacted (a
// service's base address, the identity provider's issuer, the update
// manifests): https, or plain http to this machine's own loopback address
// ("localhost", 127.0.0.0/8, ::1), so that a build can be run against a
// service on this machine. No file or other scheme is ever opened.
bool isAcceptableServerAddress(const QUrl& url);

// What a server may hand out differs between the app as it ships and a
// developer's build.
enum class AddressPolicy { debugBuild, releaseBuild };
#ifdef NDEBUG
inline constexpr AddressPolicy thisBuildPolicy = AddressPolicy::releaseBuild;
#else
inline constexpr AddressPolicy thisBuildPolicy = AddressPolicy::debugBuild;
#endif

// Whether an address that a server handed out may be contacted or handed to
// the browser (a presigned upload, a discovered sign-in endpoint, an update's
// download page): https; or plain http on the very origin (scheme, host and
// port) of `handedOutBy` when that is itself acceptable, since it reaches
// nothing the configuration did not name; and, in a debug build only, plain
// http to any loopback address (a developer's storage beside a local
// service). The app as it ships never sends a meeting in the clear to an
// address it was told.
bool isAcceptableHandedOutAddress(const QUrl& url, const QUrl& handedOutBy, AddressPolicy policy = thisBuildPolicy);

} // namespace talvo::net
