#include "Models/Chat/ChatStreamParser.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/NumberText.h"

#include <QVarLengthArray>

#include <boost/json/basic_parser_impl.hpp>

#include <string>
#include <string_view>
#include <utility>

namespace talvo::models::ChatStreamParser {

namespace {

// Tab and the space separators; below U+0080 that is tab and space alone,
// which spares the category look-up at both ends of every line.
bool isStreamBlank(QChar c)
{
    if (c.unicode() < 0x80)
        return c == QLatin1Char('\t') || c == QLatin1Char(' ');
    return c.category() == QChar::Separator_Space;
}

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

// The members of one line that an event can use. Only the tool's input and
// output and the activity's data become trees; every other member is checked
// by the parser and passed over, so a text delta costs no more than reading it.
enum class StreamSlot { none, type, id, delta, toolCallId, toolName, name, inputTextDelta, input, output, data };

constexpr int streamTextSlots = 7; // type .. inputTextDelta, as texts
constexpr int streamTreeSlots = 3; // input, output, data, as trees

StreamSlot streamSlotOf(std::string_view key)
{
    // By length first: every key of every line comes through here, and most are none of these.
    const auto is = [key](std::string_view name, StreamSlot slot) { return key == name ? slot : StreamSlot::none; };
    switch (key.size()) {
    case 2:
        return is("id", StreamSlot::id);
    case 4:
        if (key == "type")
            return StreamSlot::type;
        if (key == "name")
            return StreamSlot::name;
        return is("data", StreamSlot::data);
    case 5:
        if (key == "delta")
            return StreamSlot::delta;
        return is("input", StreamSlot::input);
    case 6:
        return is("output", StreamSlot::output);
    case 8:
        return is("toolName", StreamSlot::toolName);
    case 10:
        return is("toolCallId", StreamSlot::toolCallId);
    case 14:
        return is("inputTextDelta", StreamSlot::inputTextDelta);
    default:
        return StreamSlot::none;
    }
}

QString streamQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

bool isStreamTreeSlot(StreamSlot slot) { return slot >= StreamSlot::input; }

// The handler of Boost.JSON's parser for one line: the same checks as the
// full tree (depth, sizes, UTF-8, trailing data), but top-level texts are
// kept as texts and only the members named above become trees. Duplicate
// keys keep the last, as the tree does.
class StreamLineScanner {
public:
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    StreamLineScanner(json::storage_ptr storage, unsigned char* buffer, std::size_t bufferSize)
        : storage_(std::move(storage)), stack_(json::storage_ptr(), buffer, bufferSize)
    {
    }

    // A member that was a text, with its text; absent when missing or of another kind.
    const std::optional<QString>& text(StreamSlot slot) const { return texts_[int(slot) - 1]; }
    // The type's text in UTF-8, under the same rule.
    std::optional<std::string_view> type() const
    {
        if (!hasType_)
            return std::nullopt;
        return std::string_view(type_.constData(), static_cast<std::size_t>(type_.size()));
    }
    // A member captured as a tree; null when missing.
    const json::value* tree(StreamSlot slot) const
    {
        const auto& tree = trees_[int(slot) - int(StreamSlot::input)];
        return tree ? &*tree : nullptr;
    }

    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&)
    {
        if (depth_ == 1)
            memberValueStarts();
        ++depth_;
        return true;
    }
    bool on_object_end(std::size_t n, json::error_code&)
    {
        --depth_;
        if (capturing_ && depth_ >= 1) {
            stack_.push_object(n);
            if (depth_ == 1)
                finishCapture();
        }
        return true;
    }
    bool on_array_begin(json::error_code&)
    {
        if (depth_ == 1)
            memberValueStarts();
        ++depth_;
        return true;
    }
    bool on_array_end(std::size_t n, json::error_code&)
    {
        --depth_;
        if (capturing_ && depth_ >= 1) {
            stack_.push_array(n);
            if (depth_ == 1)
                finishCapture();
        }
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, json::error_code&)
    {
        if (depth_ == 1)
            pending_.append(s.data(), s.size());
        else if (capturing_)
            stack_.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code&)
    {
        if (depth_ == 1) {
            if (pending_.empty()) {
                current_ = streamSlotOf(std::string_view(s.data(), s.size()));
            } else {
                pending_.append(s.data(), s.size());
                current_ = streamSlotOf(pending_);
                pending_.clear();
            }
        } else if (capturing_) {
            stack_.push_key(s);
        }
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code&)
    {
        if (depth_ == 1) {
            if (!inString_)
                memberValueStarts();
            inString_ = true;
            if (capturing_)
                stack_.push_chars(s);
            else if (current_ != StreamSlot::none)
                pending_.append(s.data(), s.size());
        } else if (capturing_) {
            stack_.push_chars(s);
        }
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code&)
    {
        if (depth_ != 1) {
            if (capturing_)
                stack_.push_string(s);
            return true;
        }
        if (!inString_)
            memberValueStarts();
        inString_ = false;
        if (capturing_) {
            stack_.push_string(s);
            finishCapture();
        } else if (current_ == StreamSlot::type) {
            // Kept as it came: the type is only compared, and a text is made of it for an unknown one.
            type_.clear();
            type_.append(pending_.data(), static_cast<qsizetype>(pending_.size()));
            type_.append(s.data(), static_cast<qsizetype>(s.size()));
            pending_.clear();
            hasType_ = true;
        } else if (current_ != StreamSlot::none) {
            auto& slot = texts_[int(current_) - 1];
            if (pending_.empty()) {
                slot = streamQString(std::string_view(s.data(), s.size()));
            } else {
                pending_.append(s.data(), s.size());
                slot = streamQString(pending_);
                pending_.clear();
            }
        }
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code&)
    {
        if (capturing_ || depth_ == 1)
            number_.append({s.data(), s.size()});
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, json::error_code&)
    {
        number_.clear();
        if (scalarStarts())
            stack_.push_int64(i);
        scalarEnds();
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code&)
    {
        number_.clear();
        if (scalarStarts())
            stack_.push_uint64(u);
        scalarEnds();
        return true;
    }
    bool on_double(double d, json::string_view s, json::error_code&)
    {
        // As the tree reader does, so the output writes back what came in.
        if (scalarStarts())
            stack_.push_double(number_.nearest(d, {s.data(), s.size()}));
        number_.clear();
        scalarEnds();
        return true;
    }
    bool on_bool(bool b, json::error_code&)
    {
        if (scalarStarts())
            stack_.push_bool(b);
        scalarEnds();
        return true;
    }
    bool on_null(json::error_code&)
    {
        if (scalarStarts())
            stack_.push_null();
        scalarEnds();
        return true;
    }
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

private:
    // A top-level member's value begins: a tree member starts its capture, a
    // text member forgets an earlier value (the last of duplicate keys holds).
    void memberValueStarts()
    {
        if (isStreamTreeSlot(current_)) {
            stack_.reset(storage_);
            capturing_ = true;
        } else if (current_ == StreamSlot::type) {
            hasType_ = false;
        } else if (current_ != StreamSlot::none) {
            texts_[int(current_) - 1].reset();
        }
    }
    // True when the scalar goes into a captured tree.
    bool scalarStarts()
    {
        if (depth_ == 1)
            memberValueStarts();
        return capturing_;
    }
    void scalarEnds()
    {
        if (capturing_ && depth_ == 1)
            finishCapture();
    }
    void finishCapture()
    {
        // Emplaced, not assigned: assignment would copy the tree out of the arena.
        trees_[int(current_) - int(StreamSlot::input)].emplace(stack_.release());
        capturing_ = false;
    }

    json::storage_ptr storage_;
    json::value_stack stack_;
    int depth_ = 0;
    StreamSlot current_ = StreamSlot::none;
    bool capturing_ = false;
    bool inString_ = false;
    std::string pending_;                           // a key or text that came in parts
    NumberText number_;                             // a number that came in parts
    std::optional<QString> texts_[streamTextSlots]; // all but the type's
    std::optional<json::value> trees_[streamTreeSlots];
    QVarLengthArray<char, 32> type_; // the type's UTF-8, when hasType_
    bool hasType_ = false;
};

QString streamText(const StreamLineScanner& line, StreamSlot slot, const QString& fallback = {})
{
    const auto& text = line.text(slot);
    return text ? *text : fallback;
}

std::optional<QString> streamOptionalText(const StreamLineScanner& line, StreamSlot slot) { return line.text(slot); }

// A text is taken as it is; any other value is written back compactly, in the
// order it arrived, with "/" escaped as the service's own writer does.
QString streamJsonText(const StreamLineScanner& line, StreamSlot slot)
{
    const json::value* value = line.tree(slot);
    if (!value)
        return QStringLiteral("{}");
    if (value->is_string()) {
        const json::string& s = value->get_string();
        return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
    }
    try {
        return QString::fromUtf8(writeJson(*value, {.escapedSlashes = true}));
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
    const QByteArray utf8 = payload.toUtf8();
    json::parse_options options;
    options.max_depth = maximumJsonDepth;
    unsigned char buffer[BOOST_JSON_STACK_BUFFER_SIZE];
    json::basic_parser<StreamLineScanner> parser(options, arena.storage(), buffer, sizeof buffer);
    json::error_code ec;
    const std::size_t used = parser.write_some(false, utf8.constData(), static_cast<std::size_t>(utf8.size()), ec);
    if (ec || used < static_cast<std::size_t>(utf8.size()))
        return std::nullopt;
    const StreamLineScanner& object = parser.handler();
    const auto typeText = object.type();
    if (!typeText)
        return std::nullopt;
    const std::string_view type = *typeText;
    using S = StreamSlot;

    if (type == "text-delta") {
        Event event = streamEvent(Event::Kind::textDelta);
        event.text = streamText(object, S::delta);
        event.id = streamOptionalText(object, S::id);
        return event;
    }
    if (type == "text-start" || type == "text-end") {
        Event event = streamEvent(type == "text-start" ? Event::Kind::textStart : Event::Kind::textEnd);
        event.id = streamOptionalText(object, S::id);
        return event;
    }
    if (type == "tool-input-start") {
        Event event = streamEvent(Event::Kind::toolInputStart);
        event.toolCallId = streamText(object, S::toolCallId);
        event.name = streamText(object, S::toolName, QStringLiteral("unknown"));
        return event;
    }
    if (type == "tool-input-delta") {
        Event event = streamEvent(Event::Kind::toolInputDelta);
        event.toolCallId = streamText(object, S::toolCallId);
        event.text = streamText(object, S::inputTextDelta);
        return event;
    }
    if (type == "tool-input-available" || type == "tool-call") {
        Event event = streamEvent(Event::Kind::toolInputAvailable);
        event.toolCallId = streamText(object, S::toolCallId);
        event.name = streamText(object, S::toolName, streamText(object, S::name, QStringLiteral("unknown")));
        event.text = streamJsonText(object, S::input);
        return event;
    }
    if (type == "tool-output-available") {
        Event event = streamEvent(Event::Kind::toolOutputAvailable);
        event.toolCallId = streamText(object, S::toolCallId);
        event.text = streamJsonText(object, S::output);
        return event;
    }
    if (type == "data-activity") {
        const json::value* data = object.tree(S::data);
        if (data && data->is_object()) {
            try {
                const auto step =
                    decodeJson<ChatActivityStep>(*data).resolvingToolCallId(streamOptionalText(object, S::id));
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
    event.text = streamQString(type);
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
