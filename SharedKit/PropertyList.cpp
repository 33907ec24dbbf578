/*
 * Turns an XML property list into a SettingValue tree by recursive descent over a
 * QXmlStreamReader. document() checks the frame around one root value, value() picks the
 * conversion by element name, and dictionary() and array() call value() again for their children.
 * The methods share the reader's position, so each must leave it exactly where the next expects
 * it. The first irregularity yields nothing for the whole document, never a partial tree.
 */
#include "SharedKit/PropertyList.h"

#include <QLocale>
#include <QXmlStreamReader>

namespace talvo::sharedkit {

namespace {

// Deeper documents are refused instead of recursing without bound.
constexpr int maxDepth = 128;

// Reads one document, once, as the reader moves forward only. value(), dictionary() and array()
// are entered with the start tag as the current token and, on success, return with the matching
// end tag as the current token. Code added here must keep to that, or the callers' next step reads
// the wrong token.
class Parser {
public:
    // toByteArray() makes a copy, so the parser does not depend on the caller's buffer.
    explicit Parser(QByteArrayView xml) : reader_(xml.toByteArray()) {}

    std::optional<SettingValue> document()
    {
        if (!nextSignificant() || reader_.tokenType() != QXmlStreamReader::StartElement || reader_.name() != u"plist")
            return std::nullopt;
        // An empty <plist/> stops here, because its end tag arrives in place of a value.
        if (!nextSignificant() || reader_.tokenType() != QXmlStreamReader::StartElement)
            return std::nullopt;
        // The root has depth 0, so depths 0 to 128 are accepted and a value at depth 129 is
        // refused.
        std::optional<SettingValue> root = value(0);
        if (!root)
            return std::nullopt;
        // Exactly one root value is allowed: a second one would show up here as a start tag
        // instead of the end of <plist>.
        if (!nextSignificant() || reader_.tokenType() != QXmlStreamReader::EndElement)
            return std::nullopt;
        // Only white space, comments and processing instructions may follow.
        if (!nextSignificant() || reader_.tokenType() != QXmlStreamReader::EndDocument || reader_.hasError())
            return std::nullopt;
        return root;
    }

private:
    // Moves to the next token that carries structure: start and end tags, the
    // end of the document. False at an error, on text between elements, on a
    // DTD that declares entities, or on an entity reference.
    bool nextSignificant()
    {
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::StartDocument:
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                continue;
            case QXmlStreamReader::DTD:
                // The reader would expand entities declared inline; a
                // property list never needs them.
                if (!reader_.entityDeclarations().isEmpty())
                    return false;
                continue;
            case QXmlStreamReader::Characters:
                // Indentation between elements is skipped; real text there, as in
                // <dict>abc</dict>, makes the document invalid.
                if (reader_.isWhitespace())
                    continue;
                return false;
            case QXmlStreamReader::StartElement:
            case QXmlStreamReader::EndElement:
            case QXmlStreamReader::EndDocument:
                return true;
            default:
                return false;
            }
        }
        return reader_.tokenType() == QXmlStreamReader::EndDocument && !reader_.hasError();
    }

    // The text of the current element up to its end tag; nothing if it holds
    // an element or an entity reference.
    std::optional<QString> elementText()
    {
        QString text;
        while (!reader_.atEnd()) {
            switch (reader_.readNext()) {
            case QXmlStreamReader::Characters:
                // Text may arrive in pieces, for example around a comment: ab<!-- x -->cd yields
                // "abcd".
                text += reader_.text();
                continue;
            case QXmlStreamReader::Comment:
            case QXmlStreamReader::ProcessingInstruction:
                continue;
            case QXmlStreamReader::EndElement:
                return text;
            default:
                return std::nullopt;
            }
        }
        return std::nullopt;
    }

    // The value whose start tag is the current token.
    std::optional<SettingValue> value(int depth)
    {
        if (depth > maxDepth)
            return std::nullopt;
        // A copy, because reader_.name() changes as soon as elementText() moves on, and the name
        // is still compared after that.
        const QString name = reader_.name().toString();
        if (name == u"dict")
            return dictionary(depth);
        if (name == u"array")
            return array(depth);
        // Everything but the two containers holds plain text. This also consumes the end tag, so
        // the branches below merely convert; an unknown element name falls through to the last
        // return.
        const std::optional<QString> text = elementText();
        if (!text)
            return std::nullopt;
        // Strings keep their surrounding white space, unlike the trimmed numbers and dates below.
        if (name == u"string")
            return SettingValue(*text);
        if (name == u"true" || name == u"false") {
            // <true/> and <true></true> both give empty text; a Boolean with content is refused.
            if (!text->trimmed().isEmpty())
                return std::nullopt;
            return SettingValue(name == u"true");
        }
        if (name == u"integer") {
            bool ok = false;
            // Base 10 is explicit, so "0x10" is refused. A number beyond 64 signed bits, such as
            // 9223372036854775808, clears `ok` and is refused too, not clamped.
            const qint64 integer = text->trimmed().toLongLong(&ok, 10);
            return ok ? std::optional<SettingValue>(SettingValue(integer)) : std::nullopt;
        }
        if (name == u"real") {
            bool ok = false;
            // The C locale keeps "1.5" readable whatever the user's language settings are.
            const double real = QLocale::c().toDouble(text->trimmed(), &ok);
            return ok ? std::optional<SettingValue>(SettingValue(real)) : std::nullopt;
        }
        if (name == u"date") {
            const std::optional<Date> date = Date::fromIso8601(text->trimmed());
            return date ? std::optional<SettingValue>(SettingValue(*date)) : std::nullopt;
        }
        if (name == u"data") {
            // A character outside Latin-1 becomes "?", which is not in the Base64 alphabet, so
            // decoding fails instead of dropping it.
            QByteArray base64 = text->toLatin1();
            // Data is usually wrapped and indented, and the strict decoding below would stop at a
            // line break. "SGVs", a newline and "bG8=" become "SGVsbG8=", the bytes of "Hello".
            base64.removeIf([](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; });
            auto decoded = QByteArray::fromBase64Encoding(base64, QByteArray::AbortOnBase64DecodingErrors);
            return decoded ? std::optional<SettingValue>(SettingValue(*decoded)) : std::nullopt;
        }
        return std::nullopt;
    }

    std::optional<SettingValue> dictionary(int depth)
    {
        SettingValue::Dictionary entries;
        while (nextSignificant()) {
            // This can only be the end of the dictionary itself, since keys and values consume
            // their own end tags.
            if (reader_.tokenType() == QXmlStreamReader::EndElement)
                return SettingValue(entries);
            if (reader_.tokenType() != QXmlStreamReader::StartElement || reader_.name() != u"key")
                return std::nullopt;
            const std::optional<QString> key = elementText();
            if (!key)
                return std::nullopt;
            // A key with no value after it meets the dictionary's end tag here and is refused.
            if (!nextSignificant() || reader_.tokenType() != QXmlStreamReader::StartElement)
                return std::nullopt;
            std::optional<SettingValue> entry = value(depth + 1);
            if (!entry)
                return std::nullopt;
            entries.insert(*key, *entry);
        }
        // Reached when the input breaks off or contains stray text; the entries read so far are
        // discarded.
        return std::nullopt;
    }

    std::optional<SettingValue> array(int depth)
    {
        SettingValue::Array elements;
        while (nextSignificant()) {
            if (reader_.tokenType() == QXmlStreamReader::EndElement)
                return SettingValue(elements);
            if (reader_.tokenType() != QXmlStreamReader::StartElement)
                return std::nullopt;
            // The depth grows by one per container, which is what bounds the recursion between
            // value(), array() and dictionary().
            std::optional<SettingValue> element = value(depth + 1);
            if (!element)
                return std::nullopt;
            elements.append(*element);
        }
        return std::nullopt;
    }

    QXmlStreamReader reader_;
};

} // namespace

std::optional<SettingValue> parseXmlPropertyList(QByteArrayView xml) { return Parser(xml).document(); }

} // namespace talvo::sharedkit
