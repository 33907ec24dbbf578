/*
 * Walks a parsed JSON array and hands each element to a callback, which appends to a list known
 * here only as a void pointer. A DecodeError from one element is caught inside the loop and
 * logged, while one from parsing or from a root that is not an array escapes to the caller.
 */
#include "Networking/LenientList.h"

#include "Networking/DecodeReport.h"
#include "Networking/NetworkingLog.h"

namespace talvo::net::detail {

namespace {

// Logs one element left out: its position and the reason.
void lenientElementSkipped(const DecodeError& error)
{
    // The summary starts with the element's position ("[2].startsAt: ...").
    qCWarning(lcResilientDecode).noquote()
        << QStringLiteral("[ResilientDecode] ⚠️ Skipping invalid item: ") + decodeErrorSummary(error);
}

// Logs the count when anything was left out.
void lenientListDecoded(qsizetype kept, qsizetype skipped)
{
    qCInfo(lcResilientDecode).noquote()
        << QStringLiteral("[ResilientDecode] Decoded %1 items, skipped %2 invalid items").arg(kept).arg(skipped);
}

} // namespace

void decodeLenientElements(const QByteArray& bytes, void* list, LenientListReserve reserve, LenientElementReader read)
{
    // Declared before the tree, so the storage it lends outlives the tree built in it.
    DecodeArena arena;
    const json::value tree =
        parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), arena.storage());
    if (!tree.is_array()) {
        DecodeContext context;
        context.wrongType("una lista", tree);
    }
    const json::array& array = tree.get_array();
    reserve(list, static_cast<qsizetype>(array.size()));
    qsizetype kept = 0;
    for (std::size_t i = 0; i < array.size(); ++i) {
        DecodeContext context;
        KeyGuard guard(context.path, i);
        try {
            read(array[i], list, context);
            // Reached only when read() returned: with three elements and the second bad, kept ends
            // at 2 and skipped at 1.
            ++kept;
        } catch (const DecodeError& error) {
            lenientElementSkipped(error);
        }
    }
    const qsizetype skipped = static_cast<qsizetype>(array.size()) - kept;
    if (skipped > 0)
        lenientListDecoded(kept, skipped);
}

} // namespace talvo::net::detail
