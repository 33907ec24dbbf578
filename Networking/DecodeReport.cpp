/*
 * Joins the error's path and reason, with fixed wording for two kinds and the error's own message
 * for the rest.
 */
#include "Networking/DecodeReport.h"

#include "Support/Coding/Json.h"

namespace talvo::net {

QString decodeErrorSummary(const DecodeError& error)
{
    QString reason;
    switch (error.kind()) {
    case DecodeError::Kind::unknownCase:
        reason = QStringLiteral("valore sconosciuto");
        break;
    case DecodeError::Kind::custom:
        reason = QStringLiteral("valore non accettato");
        break;
    default:
        reason = error.message();
        break;
    }
    // An error without a path gives the reason alone, with no leading colon.
    return error.path().isEmpty() ? reason : error.path() + QStringLiteral(": ") + reason;
}

} // namespace talvo::net
