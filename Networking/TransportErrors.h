#pragma once

// QNetworkAccessManager's failures in the terms of TransportError.

#include "Networking/APIError.h"

#include <QNetworkReply>

namespace talvo::net {

// Whether the error ended the transfer itself, as opposed to an HTTP status
// that QNetworkAccessManager also reports as an error (a 404, a 500).
bool isTransferFailure(QNetworkReply::NetworkError error);

// The meaning of a failed transfer; `description` is Qt's wording. A
// transfer that found no way to its server (the name not looked up, the
// network unreachable) on a machine with no network at all is one made
// while not connected: Qt says only what failed, not why.
TransportError transportError(QNetworkReply::NetworkError error, const QString& description);
// The same, with whether the machine has a network given.
TransportError transportError(QNetworkReply::NetworkError error, const QString& description, bool machineHasNetwork);

// Whether any interface of the machine could carry a connection: up, with
// its link running, not the loopback, and with an address that is more than
// link-local. Read from the system at each call.
bool machineHasNetwork();

} // namespace talvo::net
