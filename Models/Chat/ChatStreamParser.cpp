#include "Models/Chat/ChatStreamParser.h"

#include "Support/Coding/Json.h"

namespace talvo::models::ChatStreamParser {

namespace {

bool isStreamBlank(QChar c) { return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space; }

QStringView trimmedStreamLine(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isStreamBlank(text[begin]))
        ++begin;
    while (end > begin && isStreamBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

const json::string* streamString(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    return it != object.end() && it->value().is_string() ? &it->value().get_string() : nullptr;
}

QString streamText(const json::object& object, std::string_view key, const QString& fallback = {})
{
    const json::string* s = streamString(object, key);
    return s ? QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size())) : fallback;
}

std::optional<QString> streamOptionalText(const json::object& object, std::string_view key)
{
    const json::string* s = streamString(object, key);
    if (!s)
        return std::nullopt;
    return QString::fromUtf8(s->data(), static_cast<qsizetype>(s->size()));
}

// A text is taken as it is; any other value is written back compactly, in the
// order it arrived, with "/" escaped as the service's own writer does.
QString streamJsonText(const json::object& object, std::string_view key)
{
    const auto it = object.find(key);
    if (it == object.end())
        return QStringLiteral("{}");
    if (it->value().is_string()) {
        const json::string& s = it->value().get_string();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    try {
        return QString::fromUtf8(writeJson(it->value(), {.escapedSlashes = true}));
    } catch (const EncodeError&) {
        return QStringLiteral("{}");
    }
}

Event streamEvent(Event::Kind kind)
{
    Event event;
    event.kind = kind;
    return event;
}

} // namespace

std::optional<Event> parse(const QString& line)
{
    const QStringView trimmed = trimmedStreamLine(line);
    if (trimmed.isEmpty() || !trimmed.startsWith(QLatin1String("data:")))
        return std::nullopt;
    const QStringView payload = trimmedStreamLine(trimmed.sliced(5));
    if (payload == QLatin1String("[DONE]"))
        return streamEvent(Event::Kind::finish);
    if (!payload.startsWith(QLatin1Char('{')))
        return std::nullopt;

    DecodeArena arena;
    json::value tree;
    try {
        const QByteArray utf8 = payload.toUtf8();
        tree = parseJson(std::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), arena.storage());
    } catch (const DecodeError&) {
        return std::nullopt;
    }
    if (!tree.is_object())
        return std::nullopt;
    const json::object& object = tree.get_object();
    const json::string* typeText = streamString(object, "type");
    if (!typeText)
        return std::nullopt;
    const std::string_view type(typeText->data(), typeText->size());

    if (type == "text-delta") {
        Event event = streamEvent(Event::Kind::textDelta);
        event.text = streamText(object, "delta");
        event.id = streamOptionalText(object, "id");
        return event;
    }
    if (type == "text-start" || type == "text-end") {
        Event event = streamEvent(type == "text-start" ? Event::Kind::textStart : Event::Kind::textEnd);
        event.id = streamOptionalText(object, "id");
        return event;
    }
    if (type == "tool-input-start") {
        Event event = streamEvent(Event::Kind::toolInputStart);
        event.toolCallId = streamText(object, "toolCallId");
        event.name = streamText(object, "toolName", QStringLiteral("unknown"));
        return event;
    }
    if (type == "tool-input-delta") {
        Event event = streamEvent(Event::Kind::toolInputDelta);
        event.toolCallId = streamText(object, "toolCallId");
        event.text = streamText(object, "inputTextDelta");
        return event;
    }
    if (type == "tool-input-available" || type == "tool-call") {
        Event event = streamEvent(Event::Kind::toolInputAvailable);
        event.toolCallId = streamText(object, "toolCallId");
        event.name = streamText(object, "toolName", streamText(object, "name", QStringLiteral("unknown")));
        event.text = streamJsonText(object, "input");
        return event;
    }
    if (type == "tool-output-available") {
        Event event = streamEvent(Event::Kind::toolOutputAvailable);
        event.toolCallId = streamText(object, "toolCallId");
        event.text = streamJsonText(object, "output");
        return event;
    }
    if (type == "data-activity") {
        const auto data = object.find("data");
        if (data != object.end() && data->value().is_object()) {
            try {
                const auto step =
                    decodeJson<ChatActivityStep>(data->value()).resolvingToolCallId(streamOptionalText(object, "id"));
                if (step) {
                    Event event = streamEvent(Event::Kind::activity);
                    event.step = step;
                    return event;
                }
            } catch (const DecodeError&) {
            }
        }
        Event event = streamEvent(Event::Kind::other);
        event.text = QStringLiteral("data-activity");
        return event;
    }
    if (type == "finish" || type == "finish-step")
        return streamEvent(Event::Kind::finish);
    Event event = streamEvent(Event::Kind::other);
    event.text = QString::fromUtf8(type.data(), static_cast<qsizetype>(type.size()));
    return event;
}

std::optional<QString> textDelta(const QString& line)
{
    auto event = parse(line);
    if (!event || event->kind != Event::Kind::textDelta)
        return std::nullopt;
    return std::move(event->text);
}

bool isDone(const QString& line)
{
    const QStringView trimmed = trimmedStreamLine(line);
    return trimmed == QLatin1String("data: [DONE]") || trimmed == QLatin1String("[DONE]");
}

} // namespace talvo::models::ChatStreamParser
