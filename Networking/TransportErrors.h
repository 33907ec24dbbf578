#pragma once

// QNetworkAccessManager's failures in the terms of TransportError.

#include "Networking/APIError.h"

#include <QNetworkReply>

namespace talvo::net {

// Whether the error ended the transfer itself, as opposed to an HTTP status
// that QNetworkAccessManager also reports as an error (a 404, a 500).
bool isTransferFailure(QNetworkReply::NetworkError error);

// The meaning of a failed transfer; `description` is Qt's wording.
TransportError transportError(QNetworkReply::NetworkError error, const QString& description);

} // namespace talvo::net
