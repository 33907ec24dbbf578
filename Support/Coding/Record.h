#pragma once

// What a record header includes to describe its JSON form: field options,
// Patch, enumeration tables, Date and the codec declaration. No Boost.JSON and
// no coding templates: those are compiled once, in the record's own .cpp.
//
// A record is its members and one list of its fields; nothing else. The
// worked example is Models/Interactions/Interaction.h. In short:
//
//     // Where a deal stands. A stage the client does not know reads as `unknown`.
//     enum class DealStage { open, won, lost, unknown };
//
//     inline const EnumTable<DealStage>& enumTable(DealStage)
//     {
//         // Each case once: the case, its wire text, the key of its display label.
//         static const auto table = EnumTable<DealStage>::withUnknown(DealStage::unknown, {
//             {DealStage::open, "open", QT_TRID_NOOP("models.deal.stage.open")},
//             {DealStage::won, "closed_won", QT_TRID_NOOP("models.deal.stage.won")},
//             {DealStage::lost, "closed_lost", QT_TRID_NOOP("models.deal.stage.lost")},
//             {DealStage::unknown, "unknown", QT_TRID_NOOP("models.deal.stage.unknown")},
//         });
//         return table;
//     }
//
//     struct Deal {
//         QString id;
//         std::optional<QString> title;
//         DealStage stage = DealStage::unknown;
//         std::optional<qint64> probability;
//         Date createdAt;
//         QList<DealContact> contacts;
//
//         template <class V>
//         static void fields(V& v, auto& r)
//         {
//             v(r.id, "id");
//             v(r.title, "title", Field::blankIsAbsent);
//             v(r.stage, "stage");
//             v(r.probability, "probability", Field::lenient | IntegerCoding::rounded);
//             v(r.createdAt, "created_at", DateCoding::iso8601);
//             v(r.contacts, "contacts", ListCoding::lossy);
//         }
//         friend bool operator==(const Deal&, const Deal&) = default;
//     };
//
//     } // namespace talvo::models
//
//     TALVO_DECLARE_JSON_CODEC(talvo::models::Deal)
//
// and in Deal.cpp, the only unit that compiles the coding of the record:
//
//     #include "Support/Coding/Json.h"
//
//     TALVO_DEFINE_JSON_CODEC(talvo::models::Deal)
//
// Rules of the shape:
// - Keys are written in the order of `fields`; members are declared in the
//   order of construction, which may differ.
// - A plain member is required: missing or null fails the record, naming the
//   key path. std::optional reads missing or null as absent and leaves the key
//   out when writing (Field::writeNull writes null). Patch<T> is the one
//   three-state field (absent / null / value) of partial updates.
// - Every rule of how a field is read is an option (Options.h): optional with
//   a default, lenient, trimmed, blank as absent, alias keys, list policies,
//   date and integer codings, numbers as text and the reverse. A record never
//   decodes a field by hand. A check across fields goes into `void
//   afterDecode()`, which throws DecodeFailure (naming the key it is about,
//   where there is one); a rule that depends on how a key was sent takes
//   `void afterDecode(const DecodedKeys&)` instead; a record that reads anything
//   but an object as empty says so with `static constexpr NotAnObject
//   notAnObject = NotAnObject::readsAsEmpty;`. Only a type with a shape of its
//   own (a variant chosen by a discriminator key, a free-form value) writes a
//   JsonCodec by hand, in its .cpp.
// - An enumeration is one table: each case with its wire text and the key of
//   its display label (marked with QT_TRID_NOOP, filled in both text tables),
//   and one fallback policy: strict, an `unknown` case, or a named fallback.
//   Wire texts, all cases and labels are read from the table, never from a
//   second list or a switch.
// - Each record in a header has its TALVO_DECLARE_JSON_CODEC there and its
//   TALVO_DEFINE_JSON_CODEC in its .cpp, so the templates of Json.h are
//   instantiated once per record, never in every unit that includes it.
// - The member and its key are both written, `v(r.title, "title")`, on
//   purpose: the key is the wire contract and stays a literal one can search
//   for; a key differs from its member wherever the service uses snake case
//   or a C++ keyword ("deal_id", "template"), so a macro that derives one from
//   the other would leave two spellings in one list and hide what is coded.

#include "Support/Coding/Enum.h"
#include "Support/Coding/Options.h"
#include "Support/Coding/Patch.h"
#include "Support/Date.h"

#include <string_view>
#include <vector>

namespace boost::json {
class value;
class object;
} // namespace boost::json

namespace talvo {

class DecodeContext;
class EncodeContext;

// Custom or out-of-line codec of a type. Records normally need none: their
// `fields` function is enough. Specialise it for a type with a truly custom
// shape, or declare it with TALVO_DECLARE_JSON_CODEC to compile a record's
// coding once in its own .cpp file (with TALVO_DEFINE_JSON_CODEC there).
template <class T>
struct JsonCodec;

// Whether a JSON null is a value of T, handed to T's codec, rather than a
// missing value. Only a free-form JSON value (which reads null as absent) and
// an enumeration that reads any value say so; specialise it beside such a type.
template <class T>
inline constexpr bool nullIsValue = false;

// Whether the enumeration E reads every JSON value as one of its cases: a text
// outside its table, and a value that is no text at all (a number, a Boolean,
// a list, an object, null), read as the table's fallback case, so that such a
// field never fails its record. A null then counts as a value, not as a
// missing key. Declare it after the enumeration's table, outside any namespace,
// with TALVO_ENUM_READS_ANY_VALUE(E); the table has an `unknown` or a named
// fallback.
template <class E>
inline constexpr bool enumReadsAnyValue = false;

// What the payload of a record held, for a check whose rule depends on how a
// key was sent: `void afterDecode(const DecodedKeys&)` in place of the plain
// hook. Only for what the fields cannot say themselves (a default that
// depends on another field, a null that means something, a key sent but
// unreadable); the fields still read every value.
class DecodedKeys {
public:
    DecodedKeys(const boost::json::object& object, const std::vector<std::string_view>& read)
        : object_(object), read_(read)
    {
    }
    // The key is in the payload, null included.
    bool contains(std::string_view key) const;
    bool isNull(std::string_view key) const;
    // A field of that key took its value from the payload: neither missing, nor null, nor
    // set aside as unreadable by a lenient field.
    bool wasRead(std::string_view key) const;

private:
    const boost::json::object& object_;
    const std::vector<std::string_view>& read_;
};

} // namespace talvo

#define TALVO_ENUM_READS_ANY_VALUE(Type)                                                                               \
    template <>                                                                                                        \
    inline constexpr bool talvo::enumReadsAnyValue<Type> = true;                                                       \
    template <>                                                                                                        \
    inline constexpr bool talvo::nullIsValue<Type> = true;

#define TALVO_DECLARE_JSON_CODEC(Type)                                                                                 \
    template <>                                                                                                        \
    struct talvo::JsonCodec<Type> {                                                                                    \
        static bool decode(const boost::json::value& v, Type& out, const talvo::Options& o,                            \
                           talvo::DecodeContext& ctx);                                                                 \
        static boost::json::value encode(const Type& value, const talvo::Options& o, talvo::EncodeContext& ctx);       \
    };
