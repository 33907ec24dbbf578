#pragma once

#include <QUrl>

namespace talvo::net {

// Whether an address may be contacted: https, or plain http to this machine's
// own loopback address ("localhost", 127.0.0.0/8, ::1). The client applies it
// to its base address and to every address a server hands out (presigned
// uploads, discovered endpoints, update links), so that nothing travels in the
// clear over the network and no file or other scheme is ever opened.
bool isAcceptableServerAddress(const QUrl& url);

} // namespace talvo::net
