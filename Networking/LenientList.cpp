#include "Networking/LenientList.h"

#include "Networking/DecodeReport.h"
#include "Networking/NetworkingLog.h"

namespace talvo::net::detail {

void lenientElementSkipped(const DecodeError& error)
{
    // The summary starts with the element's position ("[2].startsAt: ...").
    qCWarning(lcResilientDecode).noquote()
        << QStringLiteral("[ResilientDecode] ⚠️ Skipping invalid item: ") + decodeErrorSummary(error);
}

void lenientListDecoded(qsizetype kept, qsizetype skipped)
{
    qCInfo(lcResilientDecode).noquote()
        << QStringLiteral("[ResilientDecode] Decoded %1 items, skipped %2 invalid items").arg(kept).arg(skipped);
}

} // namespace talvo::net::detail
