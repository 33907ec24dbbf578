#include "Models/Common/TextList.h"

#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

namespace talvo::models {

namespace {

// Only a list whose every element is a text; anything else is no list of texts.
std::optional<QStringList> textListOfJson(const boost::json::value& v)
{
    if (!v.is_array())
        return std::nullopt;
    QStringList out;
    for (const auto& element : v.get_array()) {
        if (!element.is_string())
            return std::nullopt;
        const auto& s = element.get_string();
        out.append(QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size())));
    }
    return out;
}

bool isTextListSeparator(QChar c) { return c == u',' || c == u';' || isLineBreak(c); }

} // namespace

TextList TextList::fromText(const QString& text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return {};
    if (trimmed.startsWith(u'[')) {
        boost::system::error_code error;
        const QByteArray utf8 = trimmed.toUtf8();
        const boost::json::value parsed = boost::json::parse(
            boost::json::string_view(utf8.constData(), static_cast<std::size_t>(utf8.size())), error);
        if (!error)
            if (auto list = textListOfJson(parsed))
                return *list;
    }
    // A carriage return and line feed give an empty piece between them, dropped like any other.
    TextList out;
    qsizetype start = 0;
    for (qsizetype i = 0; i <= trimmed.size(); ++i) {
        if (i < trimmed.size() && !isTextListSeparator(trimmed.at(i)))
            continue;
        const QString piece = trimmed.mid(start, i - start).trimmed();
        if (!piece.isEmpty())
            out.append(piece);
        start = i + 1;
    }
    return out;
}

} // namespace talvo::models

// Hand-written: a list is read from a JSON list or from a text of separated items.
bool talvo::JsonCodec<talvo::models::TextList>::decode(const boost::json::value& v, talvo::models::TextList& out,
                                                       const talvo::Options&, talvo::DecodeContext&)
{
    if (auto list = talvo::models::textListOfJson(v))
        out = *list;
    else if (v.is_string())
        out = talvo::models::TextList::fromText(
            QString::fromUtf8(v.get_string().data(), static_cast<qsizetype>(v.get_string().size())));
    else
        out = {};
    return true;
}

boost::json::value talvo::JsonCodec<talvo::models::TextList>::encode(const talvo::models::TextList& value,
                                                                     const talvo::Options&, talvo::EncodeContext&)
{
    boost::json::array out;
    for (const QString& item : value)
        out.push_back(talvo::coding::encodeString(item));
    return out;
}
