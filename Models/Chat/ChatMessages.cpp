/*
 * Maps run states, sources and roles to their JSON texts, derives the text shown for threads and
 * messages, and reads and writes message parts by hand. Decoding a part settles its type first and
 * then reads only the members that type may have, dropping the rest; encoding writes whatever
 * members are set, whatever the type. ChatSummary and ChatMessageDTO use generated codecs, and
 * afterDecode then corrects the summary's run state.
 */
#include "Models/Chat/ChatMessages.h"

#include "Models/Chat/detail/JsonTree.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

// The unnamed argument only selects the overload. The table is built on the first call and lives
// until the program ends, so the reference stays valid. Its texts differ from those of
// ChatLiveStatuses: "needs_user" here, "needsYou" there.
const EnumTable<ChatRunState>& enumTable(ChatRunState)
{
    using R = ChatRunState;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {{R::running, "running"},
                                                         {R::ready, "ready"},
                                                         {R::needsUser, "needs_user"},
                                                         {R::stopped, "stopped"},
                                                         {R::idle, "idle"},
                                                         {R::unknown, "unknown"}});
    return table;
}

const EnumTable<ChatSource>& enumTable(ChatSource)
{
    using S = ChatSource;
    static const auto table = EnumTable<S>::withUnknown(S::unknown,
                                                        {{S::web, "web"},
                                                         {S::ios, "ios"},
                                                         {S::android, "android"},
                                                         {S::voice, "voice"},
                                                         {S::oggi, "oggi"},
                                                         {S::unknown, "unknown"}});
    return table;
}

const EnumTable<ChatMessageRole>& enumTable(ChatMessageRole)
{
    using R = ChatMessageRole;
    static const auto table = EnumTable<R>::withUnknown(R::unknown,
                                                        {{R::user, "user"},
                                                         {R::assistant, "assistant"},
                                                         {R::system, "system"},
                                                         {R::tool, "tool"},
                                                         {R::unknown, "unknown"}});
    return table;
}

std::optional<QString> ChatMessagePart::toolName() const
{
    if (!type.startsWith(QLatin1String("tool-")))
        return std::nullopt;
    // 5 is the length of "tool-": "tool-search" gives "search", and a bare "tool-" gives an empty
    // name rather than nullopt.
    return type.mid(5);
}

// messageFree reads a null output as absent, so a decoded tool part with "output": null has no
// result yet.
bool ChatMessagePart::hasToolResult() const { return type.startsWith(QLatin1String("tool-")) && toolCallId && output; }

QString ChatSummary::displayTitle() const
{
    const QString trimmed = title.value_or(QString()).trimmed();
    return trimmed.isEmpty() ? QStringLiteral("Senza titolo") : trimmed;
}

QString ChatMessageDTO::plainText() const
{
    QStringList texts;
    // Emptiness is tested without trimming: "a", "" and "b" give two lines, while a text of one
    // space keeps its own line.
    for (const ChatMessagePart& part : parts)
        if (part.type == QLatin1String("text") && part.text && !part.text->isEmpty())
            texts.append(*part.text);
    return texts.join(QLatin1Char('\n'));
}

} // namespace talvo::models

namespace talvo {

using models::ChatMessagePart;
using models::CodableJSON;

namespace {

// A missing member and one that is not a string both give nullopt, so a badly typed member does
// not fail the part.
std::optional<QString> messageText(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || !it->value().is_string())
        return std::nullopt;
    const json::string& s = it->value().get_string();
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

// Null is treated as absent, so encoding the part again leaves the key out.
std::optional<CodableJSON> messageFree(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end() || it->value().is_null())
        return std::nullopt;
    return models::chatjson::fromTree(it->value());
}

json::value messageTextValue(const QString& text)
{
    // Held in a local because the string view below points into its bytes.
    const QByteArray utf8 = text.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

} // namespace

// Hand-written: which members a part has depends on its type.
bool JsonCodec<ChatMessagePart>::decode(const json::value& v, ChatMessagePart& out, const Options&, DecodeContext& ctx)
{
    // The code below counts on wrongType not returning, as get_object needs an object.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    // Clears the target first, since each branch sets only its own members and old values would
    // otherwise remain.
    out = ChatMessagePart();
    // A part without a readable type becomes "unknown" and matches no branch below, but keeps its
    // place in the message.
    out.type = messageText(object, "type").value_or(QStringLiteral("unknown"));
    if (out.type == QLatin1String("text"))
        out.text = messageText(object, "text");
    if (out.type.startsWith(QLatin1String("tool-"))) {
        out.toolCallId = messageText(object, "toolCallId");
        out.state = messageText(object, "state");
        out.input = messageFree(object, "input");
        out.output = messageFree(object, "output");
    }
    if (out.type == QLatin1String("file")) {
        out.url = messageText(object, "url");
        // Only the address is dropped; the media type and file name are still read, so the part
        // remains recognisable as a file.
        if (out.url && out.url->startsWith(QLatin1String("data:")))
            out.url.reset();
        out.mediaType = messageText(object, "mediaType");
        out.filename = messageText(object, "filename");
    }
    if (out.type == QLatin1String("data-activity")) {
        const auto data = object.find("data");
        if (data != object.end() && data->value().is_object()) {
            try {
                // The step's tool call id may have to come from the part's "id", which lies
                // outside "data", so it is passed in here.
                out.activity =
                    decodeJson<models::ChatActivityStep>(data->value()).resolvingToolCallId(messageText(object, "id"));
            } catch (const DecodeError&) {
            }
        }
    }
    return true;
}

json::value JsonCodec<ChatMessagePart>::encode(const ChatMessagePart& value, const Options&, EncodeContext& ctx)
{
    json::value result(json::object_kind);
    json::object& object = result.get_object();
    object["type"] = messageTextValue(value.type);
    // An unset field writes no key at all, rather than null.
    const auto text = [&](const std::optional<QString>& field, const char* key) {
        if (field)
            object[key] = messageTextValue(*field);
    };
    text(value.text, "text");
    text(value.toolCallId, "toolCallId");
    text(value.state, "state");
    if (value.input)
        object["input"] = models::chatjson::toTree(*value.input);
    if (value.output)
        object["output"] = models::chatjson::toTree(*value.output);
    text(value.url, "url");
    text(value.mediaType, "mediaType");
    text(value.filename, "filename");
    if (value.activity) {
        // Puts the step's tool call id back at part level, where decode looks for it.
        object["id"] = messageTextValue(value.activity->toolCallId);
        object["data"] = encodeValue(*value.activity, Options(), ctx);
    }
    return result;
}

} // namespace talvo

namespace talvo::models {

void ChatSummary::afterDecode(const DecodedKeys& keys)
{
    // Separates three cases: a missing key or null leaves runState unset, a value that was read
    // stays, and a present one that could not be read, such as the number 5, becomes unknown.
    // Without this the last would look as if the service had sent no state.
    if (keys.contains("runState") && !keys.isNull("runState") && !keys.wasRead("runState"))
        runState = ChatRunState::unknown;
}

} // namespace talvo::models

// ChatMessagePart is not listed, because its codec is written out above.
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatSummary)
TALVO_DEFINE_JSON_CODEC(talvo::models::ChatMessageDTO)
