/*
 * Rebuilds a JSON value with its object keys in byte order and turns that copy into text, compact
 * or indented. Both writers sort the whole tree first and format afterwards, so the indenting step
 * relies on the order it is handed and does no sorting itself. Keys, scalars and empty containers
 * go through writeJson in both forms.
 */
#include "Support/Coding/SortedJson.h"

#include "Support/Coding/Json.h"

#include <algorithm>
#include <vector>

namespace talvo {

json::value withSortedKeys(const json::value& value)
{
    switch (value.kind()) {
    case json::kind::object: {
        const json::object& object = value.get_object();
        // Pointers are sorted so that no entry is copied twice; they stay valid because the source
        // object is not changed here.
        std::vector<const json::key_value_pair*> entries;
        entries.reserve(object.size());
        for (const auto& entry : object)
            entries.push_back(&entry);
        // std::string_view compares as unsigned bytes: UTF-8 byte order.
        std::sort(entries.begin(), entries.end(), [](const auto* a, const auto* b) {
            return std::string_view(a->key().data(), a->key().size())
                < std::string_view(b->key().data(), b->key().size());
        });
        json::value result(json::object_kind);
        json::object& sorted = result.get_object();
        sorted.reserve(entries.size());
        // Boost.JSON objects iterate in insertion order, so inserting in sorted order is what
        // orders the copy.
        for (const auto* entry : entries)
            sorted.emplace(entry->key(), withSortedKeys(entry->value()));
        return result;
    }
    case json::kind::array: {
        json::value result(json::array_kind);
        json::array& array = result.get_array();
        array.reserve(value.get_array().size());
        for (const auto& element : value.get_array())
            array.push_back(withSortedKeys(element));
        return result;
    }
    default:
        return value;
    }
}

QByteArray writeSortedJson(const json::value& value) { return writeJson(withSortedKeys(value)); }

namespace {

// `depth` is the level of the value's own closing bracket; its children sit one level deeper. The
// caller has already written any indent before the value.
void writePretty(QByteArray& out, const json::value& value, int depth)
{
    const auto indent = [&out](int level) { out.append(QByteArray(level * 2, ' ')); };
    if (value.is_object() && !value.get_object().empty()) {
        out += "{\n";
        bool first = true;
        for (const auto& entry : value.get_object()) {
            if (!first)
                out += ",\n";
            first = false;
            indent(depth + 1);
            // Wrapped in a JSON value so that the key gets its quotes and escapes from writeJson.
            json::value key(entry.key());
            out += writeJson(key);
            out += " : ";
            writePretty(out, entry.value(), depth + 1);
        }
        out += '\n';
        indent(depth);
        out += '}';
    } else if (value.is_array() && !value.get_array().empty()) {
        out += "[\n";
        bool first = true;
        for (const auto& element : value.get_array()) {
            if (!first)
                out += ",\n";
            first = false;
            indent(depth + 1);
            writePretty(out, element, depth + 1);
        }
        out += '\n';
        indent(depth);
        out += ']';
    } else {
        // Empty objects and arrays end up here with the scalars, which keeps them free of line
        // breaks.
        out += writeJson(value);
    }
}

} // namespace

QByteArray writeSortedPrettyJson(const json::value& value)
{
    QByteArray out;
    writePretty(out, withSortedKeys(value), 0);
    return out;
}

} // namespace talvo
