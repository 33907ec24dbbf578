/*
 * Parses JSON text into a Boost.JSON tree, writes such a tree back as text, and converts single
 * JSON values to and from numbers, texts, dates, identifiers and other scalars. On the way in,
 * parseJson drives TreeBuilder, the tree may live in a DecodeArena, DecodeVisitor finds the
 * members, and the decode functions convert them. A decode function returns true with its output
 * set, false where the options let the value count as absent, and throws DecodeError through the
 * context otherwise. The coding path grows and shrinks with the recursion, so that an error can
 * name its place. The arena is kept per thread, so a DecodeArena has to be destroyed on the thread
 * that made it, after the trees it holds.
 */
#include "Support/Coding/Json.h"

#include "Support/Coding/NumberText.h"

#include <QLocale>
#include <QLoggingCategory>
#include <QRegularExpression>

#include <boost/json/basic_parser_impl.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>

Q_LOGGING_CATEGORY(lcJsonCoding, "JsonCoding")

namespace talvo {

// ---------------------------------------------------------------- errors

namespace {
// Gives "path: message", or the message alone at the root, where the path is empty.
std::string composeWhat(const QString& path, const QString& message)
{
    return (path.isEmpty() ? message : path + QStringLiteral(": ") + message).toStdString();
}

// The phrase completes "atteso ..., trovato ..." in wrongType, hence the article. The three number
// kinds share one phrase, so a message does not tell an integer from a double.
const char* typeName(const json::value& v)
{
    switch (v.kind()) {
    case json::kind::null:
        return "null";
    case json::kind::bool_:
        return "un booleano";
    case json::kind::int64:
    case json::kind::uint64:
    case json::kind::double_:
        return "un numero";
    case json::kind::string:
        return "un testo";
    case json::kind::array:
        return "una lista";
    case json::kind::object:
        return "un oggetto";
    }
    // Reached only if kind() holds none of the listed values.
    return "un valore sconosciuto";
}
} // namespace

// The base class is initialised before the members, so composeWhat still reads path and message
// before they are moved from. The other error constructors below rely on the same order.
DecodeError::DecodeError(Kind kind, QString path, QString message)
    : std::runtime_error(composeWhat(path, message)), kind_(kind), path_(std::move(path)), message_(std::move(message))
{
}

EncodeError::EncodeError(QString path, QString message)
    : std::runtime_error(composeWhat(path, message)), path_(std::move(path))
{
}

// Carries at most a key, not a path: the code that throws it need not know where it stands in the
// document. DecodeContext::failed turns it into a DecodeError with the full path.
DecodeFailure::DecodeFailure(QString message, std::string key)
    : std::runtime_error(message.toStdString()), message_(std::move(message)), key_(std::move(key))
{
}

// The kind given here takes precedence over the one that the catching side passes to
// DecodeContext::failed.
DecodeFailure::DecodeFailure(QString message, std::string key, DecodeError::Kind kind)
    : std::runtime_error(message.toStdString()), message_(std::move(message)), key_(std::move(key)), kind_(kind)
{
}

// ---------------------------------------------------------------- contexts

QString CodingPath::toString() const
{
    // An element with an index of zero or more is a list position, any other is a key. Key "a",
    // index 2, key "b" give "a[2].b"; the dot goes only before a key that has something in front
    // of it, so a list at the root starts with "[0]".
    QString out;
    for (const Element& e : elements_) {
        if (e.index >= 0) {
            out += QLatin1Char('[') + QString::number(e.index) + QLatin1Char(']');
        } else {
            if (!out.isEmpty())
                out += QLatin1Char('.');
            out += QString::fromUtf8(e.key.data(), static_cast<qsizetype>(e.key.size()));
        }
    }
    return out;
}

// Throws in every case. Functions such as finiteNumber and readDouble end on a call that leads
// here and have no return after it, so this must not come back to its caller.
void DecodeContext::fail(DecodeError::Kind kind, const QString& message) const
{
    throw DecodeError(kind, path.toString(), message);
}

void DecodeContext::wrongType(const char* expected, const json::value& found) const
{
    // The message names the kind of the value found, not its content.
    fail(DecodeError::Kind::wrongType,
         QStringLiteral("atteso %1, trovato %2").arg(QLatin1String(expected), QLatin1String(typeName(found))));
}

void DecodeContext::missing() const { fail(DecodeError::Kind::missing, QStringLiteral("valore mancante")); }

void DecodeContext::failed(DecodeError::Kind kind, const DecodeFailure& failure)
{
    // A kind carried by the failure wins; the caller's is the default.
    kind = failure.kind().value_or(kind);
    if (failure.key().empty())
        fail(kind, failure.message());
    // The key is on the path just while fail builds the path text; the guard takes it off again as
    // the exception leaves.
    KeyGuard guard(path, failure.key());
    fail(kind, failure.message());
}

bool DecodedKeys::contains(std::string_view key) const
{
    // True also for a member whose value is null; isNull tells the two apart.
    return object_.contains(json::string_view(key.data(), key.size()));
}

bool DecodedKeys::isNull(std::string_view key) const
{
    // False for a missing key as well as for a value other than null.
    const json::value* found = object_.if_contains(json::string_view(key.data(), key.size()));
    return found && found->is_null();
}

bool DecodedKeys::wasRead(std::string_view key) const
{
    return std::find(read_.begin(), read_.end(), key) != read_.end();
}

void DecodeContext::skipped(const DecodeError& error) const
{
    // Logs and returns normally, so the caller can drop the element and carry on.
    qCDebug(lcJsonCoding, "Elemento scartato: %s", error.what());
}

// Tries the key, then its aliases in their order, and returns the first value that is not null. A
// null is passed over but noted in sawNull, so that null and missing can be told apart: with the
// key null and an alias holding 5, the 5 is returned and sawNull is true. usedKey is set only when
// a value is returned.
const json::value* DecodeVisitor::find(const char* key, const Options& o, bool& sawNull, std::string_view& usedKey)
{
    sawNull = false;
    // -1 stands for the key itself, 0 and up for the aliases. The count is cast to int because -1
    // compared with an unsigned count would turn into a huge number, and the loop would not run at
    // all.
    for (int i = -1; i < static_cast<int>(o.aliasCount); ++i) {
        const char* candidate = i < 0 ? key : o.aliases[static_cast<std::size_t>(i)];
        const std::string_view wanted(candidate);
        // Senders mostly write keys in the order the record lists them: try the
        // entry after the last one found before searching the whole object.
        auto it = object_.end();
        // After the last entry was found cursor_ equals the size, and there is no next entry to
        // look at.
        if (cursor_ < object_.size()) {
            const auto expected = object_.begin() + static_cast<std::ptrdiff_t>(cursor_);
            if (std::string_view(expected->key().data(), expected->key().size()) == wanted)
                it = expected;
        }
        if (it == object_.end())
            it = object_.find(json::string_view(wanted.data(), wanted.size()));
        if (it == object_.end())
            continue;
        // Moved on for a null as well, since the next member probably follows it too. Reading a,
        // b, c from an object in that order finds each one at the cursor; reading c first leaves
        // the cursor at the end, and a is then searched for.
        cursor_ = static_cast<std::size_t>(it - object_.begin()) + 1;
        if (it->value().is_null()) {
            sawNull = true;
            continue;
        }
        usedKey = wanted;
        return &it->value();
    }
    return nullptr;
}

void EncodeContext::fail(const QString& message) const { throw EncodeError(path.toString(), message); }

const json::value& nullJson()
{
    // A single null with static lifetime: a reference to it stays valid for as long as the callers
    // run.
    static const json::value null;
    return null;
}

// ---------------------------------------------------------------- text

namespace {

// Builds the tree as Boost.JSON's own parser does, with one difference: a
// fractional number is the nearest double to its text (NumberText).
class TreeBuilder {
public:
    // The parser reads these four limits from its handler and reports an error for whatever
    // exceeds them.
    static constexpr std::size_t max_object_size = json::object::max_size();
    static constexpr std::size_t max_array_size = json::array::max_size();
    static constexpr std::size_t max_key_size = json::string::max_size();
    static constexpr std::size_t max_string_size = json::string::max_size();

    // Two storages are at work. The one given to the constructor of the stack serves its temporary
    // memory, which starts in `buffer`; the one given to reset is where the finished values are
    // allocated. The buffer belongs to the caller and must outlive the stack.
    TreeBuilder(json::storage_ptr storage, unsigned char* buffer, std::size_t bufferSize)
        : stack(json::storage_ptr(), buffer, bufferSize)
    {
        stack.reset(std::move(storage));
    }

    json::value_stack stack;

    // Returning true tells the parser to go on. None of the handlers here stops it; errors come
    // from the parser itself.
    bool on_document_begin(json::error_code&) { return true; }
    bool on_document_end(json::error_code&) { return true; }
    bool on_object_begin(json::error_code&) { return true; }
    bool on_object_end(std::size_t n, json::error_code&)
    {
        // The n members lie on top of the stack as keys and values and are replaced by one object.
        // Arrays work the same way with their n elements.
        stack.push_object(n);
        return true;
    }
    bool on_array_begin(json::error_code&) { return true; }
    bool on_array_end(std::size_t n, json::error_code&)
    {
        stack.push_array(n);
        return true;
    }
    bool on_key_part(json::string_view s, std::size_t, json::error_code&)
    {
        // A key or a text can arrive in pieces, for instance around an escape sequence. push_chars
        // gathers them, and push_key or push_string adds the last piece and closes the text.
        stack.push_chars(s);
        return true;
    }
    bool on_key(json::string_view s, std::size_t, json::error_code&)
    {
        stack.push_key(s);
        return true;
    }
    bool on_string_part(json::string_view s, std::size_t, json::error_code&)
    {
        stack.push_chars(s);
        return true;
    }
    bool on_string(json::string_view s, std::size_t, json::error_code&)
    {
        stack.push_string(s);
        return true;
    }
    bool on_number_part(json::string_view s, json::error_code&)
    {
        number_.append({s.data(), s.size()});
        return true;
    }
    bool on_int64(std::int64_t i, json::string_view, json::error_code&)
    {
        // An integer is exact as parsed and needs no text. Pieces left in number_ would otherwise
        // stay in front of the text of a later number.
        number_.clear();
        stack.push_int64(i);
        return true;
    }
    bool on_uint64(std::uint64_t u, json::string_view, json::error_code&)
    {
        number_.clear();
        stack.push_uint64(u);
        return true;
    }
    bool on_double(double d, json::string_view s, json::error_code&)
    {
        // nearest gets the parser's own result and the last piece of the text, to go with the
        // pieces gathered in number_ before.
        stack.push_double(number_.nearest(d, {s.data(), s.size()}));
        return true;
    }
    bool on_bool(bool b, json::error_code&)
    {
        stack.push_bool(b);
        return true;
    }
    bool on_null(json::error_code&)
    {
        stack.push_null();
        return true;
    }
    // The parse options used below leave comments disabled, so the parser rejects them; the
    // handler interface still asks for these two.
    bool on_comment_part(json::string_view, json::error_code&) { return true; }
    bool on_comment(json::string_view, json::error_code&) { return true; }

private:
    NumberText number_; // a number split across buffers
};

} // namespace

// Parses exactly one document. The tree is allocated from `storage`, so with an arena behind it
// the tree must be gone before the arena is. Throws DecodeError with kind syntax and an empty
// path, since no member has been reached yet.
json::value parseJson(std::string_view text, json::storage_ptr storage)
{
    json::parse_options options;
    // The limit also bounds the depth to which writeValue and copyValue recurse over a parsed
    // tree.
    options.max_depth = maximumJsonDepth;
    // Declared before the parser, whose stack works in it, and so destroyed after it.
    unsigned char buffer[BOOST_JSON_STACK_BUFFER_SIZE];
    json::basic_parser<TreeBuilder> parser(options, std::move(storage), buffer, sizeof buffer);
    json::error_code ec;
    // `false` says that no more text follows. An empty text or one cut short is therefore an error
    // at once, rather than a parser left waiting for the rest.
    const std::size_t used = parser.write_some(false, text.data(), text.size(), ec);
    // The parser stops after one complete document without an error. For "{} x" it leaves the x
    // unread, and that remainder is made an error here; white space at the end is consumed and
    // does no harm.
    if (!ec && used < text.size())
        ec = json::error::extra_data;
    if (ec)
        throw DecodeError(DecodeError::Kind::syntax, QString(),
                          QStringLiteral("JSON non valido: %1").arg(QString::fromStdString(ec.message())));
    return parser.handler().stack.release();
}

json::value parseJson(std::string_view text) { return parseJson(text, json::storage_ptr()); }

// A bump allocator whose blocks survive a reset: after the first large answer
// the next ones are parsed into memory that is already there.
class DecodeArena::Resource final : public json::memory_resource {
public:
    // Makes the kept blocks usable again from the start without running a destructor, so
    // everything handed out before becomes invalid.
    void reset()
    {
        // Hold on to a sensible amount only; one huge answer must not pin its memory for good.
        constexpr std::size_t keep = 64u << 20;
        std::size_t kept = 0;
        std::size_t n = 0;
        // Each new block is at least twice the one before it, so the blocks cut off at the end are
        // the largest. Blocks of 64, 128 and 256 KiB all stay; if the first alone is larger than
        // 64 MiB, none does.
        while (n < blocks_.size() && kept + blocks_[n].size <= keep)
            kept += blocks_[n++].size;
        blocks_.resize(n);
        current_ = 0;
        offset_ = 0;
    }

private:
    struct Block {
        std::unique_ptr<std::byte[]> data;
        std::size_t size;
    };

    // Takes the next aligned stretch of the current block and moves on to the following block when
    // the request does not fit. The rest of a block passed over stays unused until the next reset.
    void* do_allocate(std::size_t bytes, std::size_t alignment) override
    {
        while (current_ < blocks_.size()) {
            Block& block = blocks_[current_];
            // Rounds the offset up to a multiple of the alignment, which must be a power of two:
            // offset 13 with alignment 8 gives (13 + 7) & ~7 = 16.
            const std::size_t start = (offset_ + alignment - 1) & ~(alignment - 1);
            if (start + bytes <= block.size) {
                offset_ = start + bytes;
                return block.data.get() + start;
            }
            ++current_;
            offset_ = 0;
        }
        const std::size_t last = blocks_.empty() ? 0 : blocks_.back().size;
        // At least 64 KiB, then doubling, so that a large tree needs few blocks. Counting `bytes`
        // in makes sure that the request fits the new block, which ends the recursion below after
        // one step.
        const std::size_t size = std::max({bytes + alignment, last * 2, std::size_t(64u << 10)});
        // Not value-initialised: zeroing would touch every page of a block before it is needed.
        blocks_.push_back({std::unique_ptr<std::byte[]>(new std::byte[size]), size});
        current_ = blocks_.size() - 1;
        offset_ = 0;
        return do_allocate(bytes, alignment);
    }
    void do_deallocate(void*, std::size_t, std::size_t) override {}
    bool do_is_equal(const json::memory_resource& other) const noexcept override { return this == &other; }

    std::vector<Block> blocks_;
    // The block being filled and its first free byte. Blocks after the current one are empty ones
    // kept from before a reset.
    std::size_t current_ = 0;
    std::size_t offset_ = 0;
};

} // namespace talvo

// Nothing is ever given back to the arena one allocation at a time, so a tree
// in it is dropped without walking it: its memory goes with the next reset.
template <>
struct boost::json::is_deallocate_trivial<talvo::DecodeArena::Resource> {
    // Read at compile time when a storage_ptr is made from a Resource. The specialisation must
    // therefore come before DecodeArena::storage, which is why the namespace is closed and opened
    // again around it.
    static constexpr bool value = true;
};

namespace talvo {

namespace {
// Made by the first DecodeArena on the thread and kept until the thread ends, so that later
// decodes find its blocks in place.
thread_local std::unique_ptr<DecodeArena::Resource> threadArena;
// True while a DecodeArena on this thread is using threadArena.
thread_local bool threadArenaBusy = false;
} // namespace

DecodeArena::DecodeArena()
{
    // A decode nested in another one on the same thread finds the arena taken and gets a resource
    // of its own. Sharing would let the inner one's reset reclaim the memory of the outer tree
    // while it is still being read.
    if (!threadArenaBusy) {
        if (!threadArena)
            threadArena = std::make_unique<Resource>();
        threadArenaBusy = true;
        resource_ = threadArena.get();
        owned_ = false;
    } else {
        resource_ = new Resource();
        owned_ = true;
    }
}

DecodeArena::~DecodeArena()
{
    // A resource of its own is freed with all its blocks; the thread's is reset and marked free
    // for the next decode. Trees allocated from either must no longer be used.
    if (owned_) {
        delete resource_;
    } else {
        resource_->reset();
        threadArenaBusy = false;
    }
}

// Made from a plain pointer, a storage_ptr does not keep the resource alive. Values that use it
// must not outlive this DecodeArena; copyValue makes a copy that may.
json::storage_ptr DecodeArena::storage() const { return json::storage_ptr(resource_); }

json::value parseJson(const QByteArray& text)
{
    return parseJson(std::string_view(text.constData(), static_cast<std::size_t>(text.size())));
}

namespace {

// Whether any of the eight bytes in `word` must be escaped: a control
// character, a quote, a backslash, or a slash when slashes are escaped.
// Bytes of multi-byte characters (0x80 and up) never are.
bool wordNeedsEscape(std::uint64_t word, bool escapeSlash)
{
    constexpr std::uint64_t ones = 0x0101010101010101u;
    constexpr std::uint64_t highs = 0x8080808080808080u;
    // Subtracting 1 from a zero byte borrows and sets its top bit, and ~x discards the bytes that
    // had that bit already. XOR with a repeated character turns matching bytes into zero, so the
    // same test finds a quote: 0x22 ^ 0x22 = 0.
    const auto hasZeroByte = [](std::uint64_t x) { return (x - ones) & ~x & highs; };
    // The same idea for bytes under 0x20: 0x0A - 0x20 gives 0xEA with the top bit set, 0x41 - 0x20
    // gives 0x21 without it. A borrow can make the next byte look like a match too, but it starts
    // at a byte that truly is one, so the answer for the whole word stays right.
    const std::uint64_t below20 = (word - 0x20 * ones) & ~word & highs;
    return below20 || hasZeroByte(word ^ ('"' * ones)) || hasZeroByte(word ^ ('\\' * ones))
        || (escapeSlash && hasZeroByte(word ^ ('/' * ones)));
}

// `run` marks the start of the text not yet copied. It is copied in one piece before an escape and
// once more at the end: for ab"c the output receives ab, then \", then c.
void writeString(std::string& out, json::string_view s, bool escapeSlash = false)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    const char* run = s.data();
    const char* end = s.data() + s.size();
    for (const char* p = s.data(); p != end; ++p) {
        // Most texts hold nothing to escape: eight bytes are passed over at once.
        while (end - p >= 8) {
            std::uint64_t word;
            // memcpy reads the eight bytes at any alignment. Their order in the word does not
            // matter, since the question is just whether one of them needs an escape.
            std::memcpy(&word, p, sizeof word);
            // The word holds something to escape; the code below finds it byte by byte.
            if (wordNeedsEscape(word, escapeSlash))
                break;
            p += 8;
        }
        // The steps of eight can land exactly on the end, where there is no byte left to read.
        if (p == end)
            break;
        // Where char is signed, bytes from 0x80 up would be negative and would be taken for
        // control characters.
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c >= 0x20 && c != '"' && c != '\\' && (c != '/' || !escapeSlash))
            continue;
        // Copies what lies before the character and lets the next run begin after it, so the
        // character itself goes out only in its escaped form.
        out.append(run, static_cast<std::size_t>(p - run));
        run = p + 1;
        switch (c) {
        case '/':
            out += "\\/";
            break;
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            out += "\\u00";
            out += hex[c >> 4];
            out += hex[c & 0xF];
        }
    }
    out.append(run, static_cast<std::size_t>(end - run));
    out += '"';
}

void writeDouble(std::string& out, double d, const CodingPath& path)
{
    // JSON has no notation for NaN or infinity. The path is needed for this message alone.
    if (!std::isfinite(d))
        throw EncodeError(path.toString(), QStringLiteral("numero non finito"));
    // The shortest text that reads back as the same double: fixed notation
    // where that is no longer (so whole values keep their integer form), an
    // exponent otherwise. Fixed notation alone wrote 1e58 as 59 digits that
    // claimed a precision the double does not have.
    // Negative zero keeps a fraction: "-0" reads back as the integer 0, and
    // the sign would be lost on the next read.
    if (d == 0 && std::signbit(d)) {
        out += "-0.0";
        return;
    }
    char buffer[32];
    // The shortest form of a double takes at most 24 characters, as in -1.7976931348623157e+308,
    // so the buffer suffices.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, d);
    out.append(buffer, static_cast<std::size_t>(result.ptr - buffer));
}

// Appends the value and, by recursion, all it holds. `path` follows the position for the error
// writeDouble may throw; each guard covers one element. After a throw `out` holds an unfinished
// text.
void writeValue(std::string& out, const json::value& v, CodingPath& path, const JsonWriteOptions& options)
{
    switch (v.kind()) {
    case json::kind::null:
        out += "null";
        return;
    case json::kind::bool_:
        out += v.get_bool() ? "true" : "false";
        return;
    case json::kind::int64: {
        // The longest 64-bit integers, signed or not, take 20 characters.
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.get_int64());
        out.append(buffer, static_cast<std::size_t>(r.ptr - buffer));
        return;
    }
    case json::kind::uint64: {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, v.get_uint64());
        out.append(buffer, static_cast<std::size_t>(r.ptr - buffer));
        return;
    }
    case json::kind::double_:
        writeDouble(out, v.get_double(), path);
        return;
    case json::kind::string:
        writeString(out, v.get_string(), options.escapedSlashes);
        return;
    case json::kind::array: {
        out += '[';
        const json::array& array = v.get_array();
        for (std::size_t i = 0; i < array.size(); ++i) {
            if (i)
                out += ',';
            KeyGuard guard(path, i);
            writeValue(out, array[i], path, options);
        }
        out += ']';
        return;
    }
    case json::kind::object: {
        out += '{';
        const json::object& object = v.get_object();
        // Shared by both orders below, so that they differ in nothing but the sequence of the
        // members.
        const auto writeMember = [&](const json::key_value_pair& entry, bool first) {
            if (!first)
                out += ',';
            writeString(out, entry.key(), options.escapedSlashes);
            out += ':';
            KeyGuard guard(path, std::string_view(entry.key().data(), entry.key().size()));
            writeValue(out, entry.value(), path, options);
        };
        if (options.sortedKeys) {
            // Pointers are sorted, so the object stays as it is and no member is copied. The
            // options are passed down, so nested objects are sorted as well.
            std::vector<const json::key_value_pair*> entries;
            entries.reserve(object.size());
            for (const auto& entry : object)
                entries.push_back(&entry);
            // std::string_view compares as unsigned bytes: UTF-8 byte order.
            std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
                return std::string_view(a->key().data(), a->key().size())
                    < std::string_view(b->key().data(), b->key().size());
            });
            for (std::size_t i = 0; i < entries.size(); ++i)
                writeMember(*entries[i], i == 0);
        } else {
            // Boost.JSON keeps members in the order of insertion, so a parsed object is written in
            // the order of its text.
            bool first = true;
            for (const auto& entry : object) {
                writeMember(entry, first);
                first = false;
            }
        }
        out += '}';
        return;
    }
    }
}

} // namespace

QByteArray writeJson(const json::value& value) { return writeJson(value, JsonWriteOptions{}); }

QByteArray writeJson(const json::value& value, const JsonWriteOptions& options)
{
    // Written into the thread's own buffer, grown once and reused, and copied
    // out whole: appending piece by piece to the QByteArray cost more than the
    // writing itself.
    thread_local std::string out;
    // Keeps the capacity for reuse and also drops what an earlier call left behind when it threw.
    out.clear();
    CodingPath path;
    writeValue(out, value, path, options);
    QByteArray written(out.data(), static_cast<qsizetype>(out.size()));
    // One huge text must not pin its memory for good.
    if (out.capacity() > (1u << 20))
        std::string().swap(out);
    return written;
}

// ---------------------------------------------------------------- scalars

namespace coding {

namespace {

QString toQString(json::string_view s) { return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())); }

// A number written as text: optional white space around a JSON-like number.
bool parseNumberText(json::string_view text, double& out)
{
    // from_chars skips no white space and takes no leading "+", so both are removed first.
    std::string_view s(text.data(), text.size());
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.front() == '\n' || s.front() == '\r'))
        s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\n' || s.back() == '\r'))
        s.remove_suffix(1);
    if (s.empty())
        return false;
    if (s.front() == '+')
        s.remove_prefix(1);
    const auto result = std::from_chars(s.data(), s.data() + s.size(), out, std::chars_format::general);
    // Each condition refuses something else: the error code catches 1e999, the end pointer catches
    // "12abc", and isfinite catches "nan" and "inf", which from_chars accepts. `out` may have been
    // written even when the result is false.
    return result.ec == std::errc() && result.ptr == s.data() + s.size() && std::isfinite(out);
}

bool isBlank(json::string_view s)
{
    // An empty text is blank. At the first byte that is not ASCII white space Qt judges the whole
    // text, so one made of no-break spaces counts as blank too.
    for (char c : s)
        if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f')
            return toQString(s).trimmed().isEmpty(); // other Unicode white space, rarely reached
    return true;
}

} // namespace

double finiteNumber(const json::value& v, const DecodeContext& ctx)
{
    // An integer beyond 2^53 is rounded to the nearest double: 9007199254740993 becomes
    // 9007199254740992. decodeInt64 and decodeUInt64 therefore take integers directly and do not
    // come through here.
    switch (v.kind()) {
    case json::kind::int64:
        return static_cast<double>(v.get_int64());
    case json::kind::uint64:
        return static_cast<double>(v.get_uint64());
    case json::kind::double_:
        if (!std::isfinite(v.get_double()))
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
        return v.get_double();
    default:
        ctx.wrongType("un numero", v);
    }
}

namespace {

// A number, or with numberAsText also a number written as text; no sign check.
bool readDouble(const json::value& v, double& out, const Options& o, const DecodeContext& ctx)
{
    // Returns false in one case only, a blank text with both numberAsText and blankIsAbsent. Any
    // other text that is no number is an error, and without numberAsText every text is of the
    // wrong type.
    if (v.is_number()) {
        out = finiteNumber(v, ctx);
        return true;
    }
    if (v.is_string() && o.has(Field::numberAsText)) {
        if (o.has(Field::blankIsAbsent) && isBlank(v.get_string()))
            return false;
        if (parseNumberText(v.get_string(), out))
            return true;
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("testo non numerico"));
    }
    ctx.wrongType("un numero", v);
}

// A number with a fraction as an integer, by the member's integer coding.
template <class I>
I wholeNumber(double d, const Options& o, const DecodeContext& ctx)
{
    // For 2.5 the exact coding fails, the rounded one gives 3 and the truncated one 2; -2.5 gives
    // -3 and -2. An empty result means that the number does not fit I.
    std::optional<I> whole;
    switch (o.integer) {
    case IntegerCoding::exact:
        whole = exactInteger<I>(d);
        // A fraction gets a message of its own. 1e300 is a whole number and falls through to the
        // range message below.
        if (!whole && std::trunc(d) != d)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("atteso un numero intero"));
        break;
    case IntegerCoding::rounded:
        whole = roundedInteger<I>(d);
        break;
    case IntegerCoding::truncated:
        whole = checkedInteger<I>(d);
        break;
    }
    if (!whole)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
    return *whole;
}

// Whole milliseconds, the fraction of a millisecond dropped. Rounded to the microsecond
// first, so that the binary noise of a decimal fraction (".001") never costs a millisecond.
std::optional<long long> wholeMillis(double ms) { return checkedInteger<long long>(std::round(ms * 1000.0) / 1000.0); }

// The epochMillis reading: a number, or ISO 8601 text that names its zone.
long long epochMillis(const json::value& v, const DecodeContext& ctx)
{
    std::optional<long long> ms;
    switch (v.kind()) {
    case json::kind::int64:
        // Returned as it is: by way of a double, digits beyond 2^53 would be lost.
        return v.get_int64();
    case json::kind::uint64:
    case json::kind::double_:
        // The fraction is dropped, so 1500.7 gives 1500. An unsigned value of 2^63 or more lies
        // outside the range and leaves ms empty.
        ms = checkedInteger<long long>(finiteNumber(v, ctx));
        break;
    case json::kind::string: {
        const json::string& s = v.get_string();
        // The date and time take the first 19 characters. Looking for the zone from there on keeps
        // the hyphens of the date itself from passing for the sign of an offset.
        const std::string_view text(s.data(), s.size());
        // The zone follows the seconds ("2024-05-01T10:00:00"): a "Z" or the sign of an offset.
        if (text.size() <= 19 || text.find_first_of("Zz+-", 19) == std::string_view::npos)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data ISO 8601 senza fuso orario"));
        const auto date = Date::fromIso8601(text);
        if (!date)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data ISO 8601 non valida"));
        // A binary fraction that comes out as 1000.9999999999999 ms gives 1001 here; plain
        // truncation would give 1000.
        ms = wholeMillis(date->milliseconds());
        break;
    }
    default:
        ctx.wrongType("una data", v);
    }
    if (!ms)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data fuori dall'intervallo ammesso"));
    return *ms;
}

// A base-10 integer text: an optional sign, then one or more ASCII digits, within the 64-bit range.
std::optional<long long> integerText(json::string_view text)
{
    // Stricter than parseNumberText: blanks, a fraction or an exponent are refused. "+42" gives
    // 42, while "4.0", " 42" and a lone "-" give nothing.
    std::string_view s(text.data(), text.size());
    const bool signed_ = !s.empty() && (s.front() == '+' || s.front() == '-');
    const std::string_view digits = signed_ ? s.substr(1) : s;
    if (digits.empty() || !std::all_of(digits.begin(), digits.end(), [](char c) { return c >= '0' && c <= '9'; }))
        return std::nullopt;
    // from_chars takes a "-" but no "+".
    if (s.front() == '+')
        s.remove_prefix(1);
    long long value = 0;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
    // All characters are known to be digits by now, so what fails here is a number too large, such
    // as 9223372036854775808.
    if (error != std::errc() || end != s.data() + s.size())
        return std::nullopt;
    return value;
}

void refuseNegative(bool negative, const Options& o, const DecodeContext& ctx)
{
    // nonNegative makes a negative number an error, whereas positive makes the callers return
    // false for zero and below. With both set, -1 throws and 0 counts as absent; with positive
    // alone, both count as absent.
    if (negative && o.has(Field::nonNegative))
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero negativo"));
}

} // namespace

bool decodeBool(const json::value& v, bool& out, const Options& o, const DecodeContext& ctx)
{
    if (v.is_bool()) {
        out = v.get_bool();
        return true;
    }
    // Numbers need boolOrInteger; zero is then false and any other whole number true. A text such
    // as "true" is refused under every option.
    if (!v.is_number() || !o.has(Field::boolOrInteger))
        ctx.wrongType("un booleano", v);
    switch (v.kind()) {
    case json::kind::int64:
        out = v.get_int64() != 0;
        return true;
    case json::kind::uint64:
        out = v.get_uint64() != 0;
        return true;
    default:
        // A whole number written with a fraction (2.0) still is one; 0.5 is not.
        out = wholeNumber<qint64>(finiteNumber(v, ctx), Options(), ctx) != 0;
        return true;
    }
}

bool decodeDouble(const json::value& v, double& out, const Options& o, const DecodeContext& ctx)
{
    if (!readDouble(v, out, o, ctx))
        return false;
    refuseNegative(out < 0, o, ctx);
    // `out` is already written when this returns false, so callers must go by the result.
    return !(o.has(Field::positive) && out <= 0);
}

bool decodeInt64(const json::value& v, long long& out, const Options& o, const DecodeContext& ctx)
{
    // Leaves before the sign checks at the end: moments before 1970 are negative milliseconds and
    // come through whatever those options say.
    if (o.dateSet && o.date == DateCoding::epochMillis) {
        out = epochMillis(v, ctx);
        return true;
    }
    // Comes before the reading through a double, so that a text keeps all its digits:
    // "9007199254740993" would lose its last one there. With integerText set, numberAsText no
    // longer has a say for texts.
    if (v.is_string() && o.has(Field::integerText)) {
        const auto whole = integerText(v.get_string());
        if (!whole)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("testo non intero"));
        out = *whole;
        refuseNegative(out < 0, o, ctx);
        return !(o.has(Field::positive) && out <= 0);
    }
    switch (v.kind()) {
    case json::kind::int64:
        out = v.get_int64();
        break;
    case json::kind::uint64:
        // Without this check the cast would turn the upper half of the unsigned range into
        // negative numbers.
        if (v.get_uint64() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
        out = static_cast<long long>(v.get_uint64());
        break;
    // Doubles, texts and all other kinds. readDouble sorts them out and throws for those that the
    // options do not allow.
    default: {
        double d = 0;
        if (!readDouble(v, d, o, ctx))
            return false;
        out = wholeNumber<long long>(d, o, ctx);
    }
    }
    refuseNegative(out < 0, o, ctx);
    return !(o.has(Field::positive) && out <= 0);
}

bool decodeUInt64(const json::value& v, unsigned long long& out, const Options& o, const DecodeContext& ctx)
{
    // The unsigned range decides about the sign, not the options: -1 is out of range as an integer
    // and as a double alike. Zero is accepted, since the positive option is not consulted here.
    switch (v.kind()) {
    case json::kind::uint64:
        out = v.get_uint64();
        return true;
    case json::kind::int64:
        if (v.get_int64() < 0)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
        out = static_cast<unsigned long long>(v.get_int64());
        return true;
    default:
        break;
    }
    double d = 0;
    if (!readDouble(v, d, o, ctx))
        return false;
    out = wholeNumber<unsigned long long>(d, o, ctx);
    return true;
}

bool decodeString(const json::value& v, QString& out, const Options& o, const DecodeContext& ctx)
{
    if (v.is_number() && o.has(Field::textOrNumber)) {
        switch (v.kind()) {
        case json::kind::int64:
            out = QString::number(v.get_int64());
            return true;
        case json::kind::uint64:
            // The digits of a whole number beyond the signed range have no meaning here: as any unreadable value.
            if (v.get_uint64() > static_cast<std::uint64_t>(std::numeric_limits<qint64>::max()))
                ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("numero fuori dall'intervallo ammesso"));
            out = QString::number(static_cast<qint64>(v.get_uint64()));
            return true;
        default:
            // A fraction is cut off rather than refused: 12.7 gives "12".
            out = QString::number(wholeNumber<qint64>(finiteNumber(v, ctx), IntegerCoding::truncated, ctx));
            return true;
        }
    }
    if (!v.is_string())
        ctx.wrongType("un testo", v);
    const json::string& s = v.get_string();
    // This test and the next look at the text as it was sent, before any trimming. With trim and
    // emptyIsAbsent but without blankIsAbsent, a text of three spaces comes out as present and
    // empty.
    if (o.has(Field::blankIsAbsent) && isBlank(s))
        return false;
    if (o.has(Field::emptyIsAbsent) && s.empty())
        return false;
    out = toQString(s);
    if (o.has(Field::trim))
        out = out.trimmed();
    return true;
}

bool decodeBytes(const json::value& v, QByteArray& out, const DecodeContext& ctx)
{
    if (!v.is_string())
        ctx.wrongType("un testo in base64", v);
    const json::string& s = v.get_string();
    // Padded base64 only, as every sender writes it; Qt alone would take a stray character.
    if (s.size() % 4 != 0)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("base64 non valido"));
    // fromRawData wraps the text without copying it, which holds as long as the value lives
    // through this call. Aborting on errors matters because Qt would by default skip characters
    // outside the alphabet.
    auto result = QByteArray::fromBase64Encoding(QByteArray::fromRawData(s.data(), static_cast<qsizetype>(s.size())),
                                                 QByteArray::AbortOnBase64DecodingErrors);
    if (!result)
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("base64 non valido"));
    out = std::move(*result);
    return true;
}

bool decodeUrl(const json::value& v, QUrl& out, const Options& o, const DecodeContext& ctx)
{
    if (!v.is_string())
        ctx.wrongType("un indirizzo", v);
    QString text = toQString(v.get_string());
    if (o.has(Field::trim))
        text = text.trimmed();
    // Looks at a trimmed copy, so that the text keeps its blanks unless trim is set; strict
    // parsing then judges them.
    if (o.has(Field::blankIsAbsent) && text.trimmed().isEmpty())
        return false;
    // Strict parsing refuses a malformed address, where Qt's tolerant default would try to correct
    // it.
    QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || text.isEmpty())
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("indirizzo non valido"));
    out = std::move(url);
    return true;
}

bool decodeUuid(const json::value& v, QUuid& out, const DecodeContext& ctx)
{
    if (!v.is_string())
        ctx.wrongType("un identificativo", v);
    const json::string& s = v.get_string();
    // Only the bare 8-4-4-4-12 form; QUuid alone would also take braces.
    QUuid uuid =
        s.size() == 36 ? QUuid::fromString(QLatin1String(s.data(), static_cast<qsizetype>(s.size()))) : QUuid();
    // A null QUuid results both from a text that could not be read and from the written form of
    // the null identifier. The comparison lets the second through and refuses the first.
    if (uuid.isNull() && s != "00000000-0000-0000-0000-000000000000")
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("identificativo non valido"));
    out = uuid;
    return true;
}

// An internet date-time (date, time and zone) with or without fraction; a text
// without a zone is refused rather than taken as UTC.
static std::optional<Date> zonedInternetDate(const json::string& s)
{
    const std::string_view text(s.data(), s.size());
    const auto date = Date::fromIso8601(text);
    if (!date)
        return std::nullopt;
    // fromIso8601 alone does not settle whether the text named a zone, so its end is examined
    // here.
    const char last = text.back();
    if (last == 'Z' || last == 'z')
        return date;
    // "2024-05-01T10:00:00+02:00" has 25 characters: the sign is at 25 - 6 = 19 and the colon at
    // 25 - 3 = 22. Counting from the end lets a fraction of any length stand before the offset.
    const std::size_t n = text.size();
    // Past the seconds (19 characters) a numeric offset reads "+hh:mm".
    if (n >= 25 && (text[n - 6] == '+' || text[n - 6] == '-') && text[n - 3] == ':')
        return date;
    return std::nullopt;
}

namespace {

std::optional<Date> dateFromWideMillis(double millis)
{
    // The widest range that integer milliseconds can write back.
    constexpr double limit = 9.2e18;
    // The limit lies just under 2^63, about 9.223e18, so a value that passes still fits a signed
    // 64-bit integer.
    if (!std::isfinite(millis) || millis > limit || millis < -limit)
        return std::nullopt;
    return Date::fromMilliseconds(millis);
}

// The millisOrZonedIsoSeconds reading.
std::optional<Date> millisOrZonedIsoSeconds(const json::value& v)
{
    if (v.is_number())
        return dateFromWideMillis(v.to_number<double>());
    if (!v.is_string())
        return std::nullopt;
    const QString text = toQString(v.get_string());
    if (text.isEmpty())
        return std::nullopt;
    // A number as text, read whole: no blank on either side.
    if (!text.front().isSpace() && !text.back().isSpace()) {
        // Read in the C locale, so the user's decimal comma plays no part. A text that reads as a
        // number is treated as milliseconds for good; the date pattern is not tried after it.
        bool ok = false;
        const double millis = QLocale::c().toDouble(text, &ok);
        if (ok)
            return dateFromWideMillis(millis);
    }
    // Takes whole seconds only: "2024-05-01T10:00:00.5Z" does not match, though zonedInternetDate
    // allows a fraction. Being static, the pattern is compiled once. Ignoring case admits a small
    // "t" and "z".
    static const QRegularExpression internetDateTime(
        QStringLiteral("^\\d{4}-\\d{2}-\\d{2}T\\d{2}:\\d{2}:\\d{2}(Z|[+-]\\d{2}:\\d{2})$"),
        QRegularExpression::CaseInsensitiveOption);
    if (!internetDateTime.match(text).hasMatch())
        return std::nullopt;
    return Date::fromIso8601(text);
}

} // namespace

bool decodeDate(const json::value& v, Date& out, const Options& o, const DecodeContext& ctx)
{
    // Complete in itself: the flags positive and blankIsAbsent have no effect in this coding.
    if (o.date == DateCoding::millisOrZonedIsoSeconds) {
        if (!v.is_number() && !v.is_string())
            ctx.wrongType("una data", v);
        const auto date = millisOrZonedIsoSeconds(v);
        if (!date)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data non riconoscibile"));
        out = *date;
        return true;
    }
    if (o.date == DateCoding::epochMillis) {
        out = Date::fromMilliseconds(static_cast<double>(epochMillis(v, ctx)));
        return true;
    }
    // The two pure ISO codings take no numbers. Codings missing from acceptsText, such as the two
    // that count seconds, take no texts.
    const bool acceptsNumber = o.date != DateCoding::iso8601 && o.date != DateCoding::iso8601Fraction;
    const bool acceptsText = o.date == DateCoding::millisOrIso || o.date == DateCoding::isoOrMillis
        || o.date == DateCoding::iso8601 || o.date == DateCoding::iso8601Fraction
        || o.date == DateCoding::millisOrZonedIso;
    // Numbers in this coding go on to the general branch below. Anything that is not a text gets
    // the same message as a text that cannot be read.
    if (o.date == DateCoding::millisOrZonedIso && !v.is_number()) {
        const auto date = v.is_string() ? zonedInternetDate(v.get_string()) : std::nullopt;
        if (!date)
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("Date non riconoscibile (atteso ms o ISO8601)"));
        out = *date;
        return true;
    }
    if (v.is_number() && acceptsNumber) {
        const double n = finiteNumber(v, ctx);
        // Zero and below then mean "no date", not a moment in or before 1970.
        if (o.has(Field::positive) && n <= 0)
            return false;
        Date date;
        switch (o.date) {
        case DateCoding::secondsSince1970:
            date = Date::fromSecondsSince1970(n);
            break;
        case DateCoding::secondsSince2001:
            date = Date::fromSecondsSince2001(n);
            break;
        default:
            date = Date::fromMilliseconds(n);
            break;
        }
        // The same measure that encodeDate applies to whole milliseconds, so a date accepted here
        // can be written back that way.
        if (!roundedInteger<std::int64_t>(date.milliseconds()))
            ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data fuori dall'intervallo ammesso"));
        out = date;
        return true;
    }
    if (v.is_string() && acceptsText) {
        const json::string& s = v.get_string();
        if (o.has(Field::blankIsAbsent) && isBlank(s))
            return false;
        // Four-digit years only: always within the range above.
        if (auto date = Date::fromIso8601(std::string_view(s.data(), s.size()))) {
            out = *date;
            return true;
        }
        ctx.fail(DecodeError::Kind::invalidValue, QStringLiteral("data ISO 8601 non valida"));
    }
    // The expected type follows what the coding accepts, so the message does not ask for a form
    // that would be refused as well.
    ctx.wrongType(acceptsText ? (acceptsNumber ? "una data" : "una data ISO 8601") : "un numero", v);
}

json::value copyValue(const json::value& v, DecodeContext& ctx)
{
    // Makes a deep copy in the default storage, so that the result can outlive the arena `v` may
    // sit in. The path follows the recursion and names the place of a number that is not finite.
    switch (v.kind()) {
    case json::kind::double_:
        // Called for its check alone, which throws; the value is copied as it is.
        finiteNumber(v, ctx);
        return json::value(v.get_double());
    case json::kind::array: {
        json::value result(json::array_kind);
        json::array& copy = result.get_array();
        const json::array& array = v.get_array();
        copy.reserve(array.size());
        for (std::size_t i = 0; i < array.size(); ++i) {
            KeyGuard guard(ctx.path, i);
            // Both sides use the default storage, so the copied element is moved in rather than
            // copied a second time.
            copy.push_back(copyValue(array[i], ctx));
        }
        return result;
    }
    case json::kind::object: {
        json::value result(json::object_kind);
        json::object& copy = result.get_object();
        copy.reserve(v.get_object().size());
        for (const auto& entry : v.get_object()) {
            KeyGuard guard(ctx.path, std::string_view(entry.key().data(), entry.key().size()));
            copy.emplace(entry.key(), copyValue(entry.value(), ctx));
        }
        return result;
    }
    default:
        // Names the default storage outright, so that a text does not stay tied to the memory of
        // the tree it came from.
        return json::value(v, json::storage_ptr());
    }
}

std::string_view enumWire(const json::value& v, const DecodeContext& ctx)
{
    if (!v.is_string())
        ctx.wrongType("un testo", v);
    const json::string& s = v.get_string();
    // Points into `v`, so it is valid only while that value lives unchanged.
    return std::string_view(s.data(), s.size());
}

std::string_view enumWire(const json::value& v, const Options& o, std::string& folded, const DecodeContext& ctx)
{
    const std::string_view wire = enumWire(v, ctx);
    // Nothing to fold: the view points into `v`, and `folded` is left alone.
    if (!o.has(Field::trimmedWire) && !o.has(Field::anyCase))
        return wire;
    const json::string& s = v.get_string();
    QString text = toQString(s);
    if (o.has(Field::trimmedWire))
        text = text.trimmed();
    if (o.has(Field::anyCase))
        text = text.toLower();
    // From here on the view points into `folded`, which the caller must keep unchanged while using
    // it. " Open " with both options gives "open"; since EnumTable::find compares exactly, the
    // table needs lower-case wire texts for anyCase to match.
    folded = text.toStdString();
    return folded;
}

void unknownCase(std::string_view wire, const DecodeContext& ctx)
{
    ctx.fail(DecodeError::Kind::unknownCase,
             QStringLiteral("valore sconosciuto \"%1\"")
                 .arg(QString::fromUtf8(wire.data(), static_cast<qsizetype>(wire.size()))));
}

namespace {
json::value numberText(const char* begin, const char* end)
{
    return json::value(json::string_view(begin, static_cast<std::size_t>(end - begin)));
}
} // namespace

json::value encodeDouble(double d, const Options& o, const EncodeContext& ctx)
{
    if (!std::isfinite(d))
        ctx.fail(QStringLiteral("numero non finito"));
    if (o.has(Field::numberAsText)) {
        // Fixed notation: the text is read as a decimal, where an exponent is not expected.
        char buffer[400];
        // The longest results need about 327 characters: a sign, "0." and digits down to the 324th
        // decimal place.
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, d, std::chars_format::fixed);
        return numberText(buffer, r.ptr);
    }
    return json::value(d);
}

json::value encodeInt64(long long i, const Options& o)
{
    if (o.has(Field::numberAsText)) {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, i);
        return numberText(buffer, r.ptr);
    }
    return json::value(static_cast<std::int64_t>(i));
}

json::value encodeUInt64(unsigned long long i, const Options& o)
{
    if (o.has(Field::numberAsText)) {
        char buffer[24];
        const auto r = std::to_chars(buffer, buffer + sizeof buffer, i);
        return numberText(buffer, r.ptr);
    }
    return json::value(static_cast<std::uint64_t>(i));
}

json::value encodeString(const QString& s)
{
    const QByteArray utf8 = s.toUtf8();
    return json::value(json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())));
}

json::value encodeBytes(const QByteArray& b)
{
    // Qt pads the text by default, which gives it the length divisible by four that decodeBytes
    // requires.
    const QByteArray base64 = b.toBase64();
    return json::value(json::string_view(base64.constData(), static_cast<std::size_t>(base64.size())));
}

// Fully percent-encoded, so that the strict parsing in decodeUrl accepts the result.
json::value encodeUrl(const QUrl& u) { return encodeString(u.toString(QUrl::FullyEncoded)); }

// Without braces the text has the 36 characters that decodeUuid asks for; reading does not depend
// on the case of the digits.
json::value encodeUuid(const QUuid& u) { return encodeString(u.toString(QUuid::WithoutBraces).toUpper()); }

json::value encodeDate(const Date& d, const Options& o, const EncodeContext& ctx)
{
    // Comes before the finite check because this coding does not fail: a moment outside the 64-bit
    // range, infinity included, goes to the nearer end. NaN is not less than zero and so gets the
    // maximum.
    if (o.date == DateCoding::millisOrZonedIsoSeconds) {
        if (const auto ms = roundedInteger<std::int64_t>(d.milliseconds()))
            return json::value(*ms);
        return json::value(d.milliseconds() < 0 ? std::numeric_limits<std::int64_t>::min()
                                                : std::numeric_limits<std::int64_t>::max());
    }
    if (!std::isfinite(d.secondsSince1970))
        ctx.fail(QStringLiteral("data non finita"));
    switch (o.date) {
    case DateCoding::millis:
    case DateCoding::millisOrIso:
    case DateCoding::millisOrZonedIso:
    case DateCoding::millisOrZonedIsoSeconds: {
        // Passes the coding alone as new options. Without keepsFraction among them, the nested
        // call goes straight to the millisFractional case.
        if (o.has(Field::keepsFraction))
            return encodeDate(d, DateCoding::millisFractional, ctx);
        // Rounds to the nearest millisecond, so 1500.7 gives 1501; the epochMillis coding below
        // drops the fraction and gives 1500.
        const auto ms = roundedInteger<std::int64_t>(d.milliseconds());
        if (!ms)
            ctx.fail(QStringLiteral("data fuori dall'intervallo ammesso"));
        return json::value(*ms);
    }
    case DateCoding::epochMillis: {
        const auto ms = wholeMillis(d.milliseconds());
        if (!ms)
            ctx.fail(QStringLiteral("data fuori dall'intervallo ammesso"));
        return json::value(*ms);
    }
    case DateCoding::millisFractional: {
        const double ms = d.milliseconds();
        // A whole value goes out as an integer: as a double, 1700000000000 would be written
        // 1.7e+12, the shorter form that writeDouble picks.
        if (const auto whole = exactInteger<std::int64_t>(ms))
            return json::value(*whole);
        return json::value(ms);
    }
    case DateCoding::iso8601:
    case DateCoding::isoOrMillis:
        return encodeString(d.iso8601(false));
    case DateCoding::iso8601Fraction:
        return encodeString(d.iso8601(true));
    case DateCoding::secondsSince1970:
        return json::value(d.secondsSince1970);
    case DateCoding::secondsSince2001:
        return json::value(d.secondsSince2001());
    }
    // Reached only if the coding is none of those listed above.
    return json::value(nullptr);
}

} // namespace coding

} // namespace talvo
