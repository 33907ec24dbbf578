#include "Networking/Answer.h"

#include "Networking/DecodeReport.h"
#include "Networking/NetworkingLog.h"

namespace talvo::net {

void detail::answerDoesNotDecode(const DecodeError& error)
{
    const QString detail = decodeErrorSummary(error);
    qCWarning(lcAPIClient).noquote() << "Risposta non decodificabile:" << detail;
    throw APIError::decoding(detail);
}

} // namespace talvo::net
