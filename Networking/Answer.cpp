/*
 * Parses the bytes of an answer and hands the JSON value to the reader that the header's template
 * picked for the result type. A DecodeError raised on the way is logged and rethrown as an
 * APIError.
 */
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

void detail::decodeWholeAnswer(const QByteArray& bytes, bool nullIsValue, void* result, AnswerValueReader read)
{
    try {
        // Declared before the tree, which is built in its storage and so has to be destroyed
        // first.
        DecodeArena arena;
        const json::value tree =
            parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), arena.storage());
        DecodeContext context;
        if ((tree.is_null() && !nullIsValue) || !read(tree, result, context))
            context.missing();
    } catch (const DecodeError& error) {
        answerDoesNotDecode(error);
    }
}

void detail::decodeMemberAnswer(const QByteArray& bytes, const char* key, void* result, AnswerValueReader read)
{
    try {
        DecodeArena arena;
        const json::value tree =
            parseJson(std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())), arena.storage());
        DecodeContext context;
        if (!tree.is_object())
            context.wrongType("un oggetto", tree);
        // Entered before the lookup, so that an absent member is reported under its key.
        KeyGuard guard(context.path, std::string_view(key));
        const json::value* member = tree.get_object().if_contains(key);
        // A null member counts as missing whatever T is; only a whole answer can take null as a
        // value.
        if (!member || member->is_null() || !read(*member, result, context))
            context.missing();
    } catch (const DecodeError& error) {
        answerDoesNotDecode(error);
    }
}

} // namespace talvo::net
