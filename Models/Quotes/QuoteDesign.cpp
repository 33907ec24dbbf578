/*
 * Holds the rules for partial quote designs and for the resolved design the service returns.
 * Reading goes through the shared record decoder, after which the afterDecode hooks tidy the
 * values: accents are cleaned, unrecognised covers dropped, and a level left with no values
 * becomes absent. Style and font are stored as wire text and translated to enums on access, so a
 * text this client does not know survives a read and a write. Editing helpers return changed
 * copies and leave the original alone.
 */
#include "Models/Quotes/QuoteDesign.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

namespace {

// A cover that a level sets: `unknown` sets nothing.
bool designSetsCover(const std::optional<QuoteCover>& cover)
{
    return cover && cover->kind() != QuoteCover::Kind::unknown;
}

} // namespace

QuoteDesign::QuoteDesign(std::optional<QuoteDesignStyle> style, std::optional<QString> accentColor,
                         std::optional<QuoteDesignFont> font, Patch<QString> logoKey, std::optional<QString> headerText,
                         std::optional<QString> footerText, std::optional<QuoteCover> cover,
                         std::optional<QList<QuoteDesignElement>> elements)
    : logoKey(std::move(logoKey))
    , headerText(std::move(headerText))
    , footerText(std::move(footerText))
    , cover(std::move(cover))
    , elements(std::move(elements))
{
    // Style and font go through their setters because the members hold wire text, not enums. The
    // parameter accentColor hides the member of that name, hence the explicit this below.
    setStyle(style);
    setFont(font);
    if (accentColor)
        this->accentColor = cleanedAccent(*accentColor);
}

std::optional<QuoteDesignStyle> QuoteDesign::style() const
{
    // Nothing is returned both when no style is set and when the text names no known style; isSet
    // tells the two apart, because it looks at the raw text.
    return styleRaw ? caseFromWire<QuoteDesignStyle>(*styleRaw) : std::nullopt;
}

void QuoteDesign::setStyle(std::optional<QuoteDesignStyle> style)
{
    styleRaw = style ? std::optional(wireString(*style)) : std::nullopt;
}

std::optional<QuoteDesignFont> QuoteDesign::font() const
{
    return fontRaw ? caseFromWire<QuoteDesignFont>(*fontRaw) : std::nullopt;
}

void QuoteDesign::setFont(std::optional<QuoteDesignFont> font)
{
    fontRaw = font ? std::optional(wireString(*font)) : std::nullopt;
}

QString QuoteDesign::cleanedAccent(const QString& text)
{
    // The blanks go after the "#": trimmed first, "# 3bcc8" left a blank in
    // front that the next read took away, so a design read back changed.
    QString cleaned = text;
    cleaned.remove(QLatin1Char('#'));
    // " #3b4cc8 " becomes "3B4CC8". A lone "#" becomes an empty text, which still counts as a set
    // accent because the optional keeps a value.
    return cleaned.trimmed().toUpper();
}

bool QuoteDesign::isEmpty() const
{
    // Any cover counts here, even an unknown one, whereas isSet ignores that kind. After decoding
    // the two agree, since afterDecode has removed unknown covers.
    return !styleRaw && !accentColor && !fontRaw && logoKey.isAbsent() && !headerText && !footerText && !cover
        && !elements;
}

bool QuoteDesign::isSet(QuoteDesignField field) const
{
    switch (field) {
    case QuoteDesignField::style:
        return styleRaw.has_value();
    case QuoteDesignField::accentColor:
        return accentColor.has_value();
    case QuoteDesignField::font:
        return fontRaw.has_value();
    case QuoteDesignField::logoKey:
        // An explicit null counts as set: it is this level's decision to show no logo.
        return !logoKey.isAbsent();
    case QuoteDesignField::headerText:
        return headerText.has_value();
    case QuoteDesignField::footerText:
        return footerText.has_value();
    case QuoteDesignField::cover:
        return designSetsCover(cover);
    case QuoteDesignField::elements:
        return elements.has_value();
    }
    // Reached only by a value outside the enumerators. The switch has no default, so compilers can
    // warn when a new field is not handled.
    return false;
}

QuoteDesign QuoteDesign::clearing(QuoteDesignField field) const
{
    QuoteDesign copy = *this;
    switch (field) {
    case QuoteDesignField::style:
        copy.styleRaw.reset();
        break;
    case QuoteDesignField::accentColor:
        copy.accentColor.reset();
        break;
    case QuoteDesignField::font:
        copy.fontRaw.reset();
        break;
    case QuoteDesignField::logoKey:
        // Absent, not null: null would remove the logo instead of inheriting it.
        copy.logoKey = Patch<QString>::absent();
        break;
    case QuoteDesignField::headerText:
        copy.headerText.reset();
        break;
    case QuoteDesignField::footerText:
        copy.footerText.reset();
        break;
    case QuoteDesignField::cover:
        copy.cover.reset();
        break;
    case QuoteDesignField::elements:
        copy.elements.reset();
        break;
    }
    return copy;
}

QuoteDesign QuoteDesign::applying(const QuoteDesign& other) const
{
    // Starting from a full copy is what keeps the logo, texts and sections. If this design has
    // style "classic" and font "serif", and the other sets only "modern", the result is "modern"
    // with "serif".
    QuoteDesign result = *this;
    if (other.styleRaw)
        result.styleRaw = other.styleRaw;
    if (other.accentColor)
        result.accentColor = other.accentColor;
    if (other.fontRaw)
        result.fontRaw = other.fontRaw;
    // A cover of kind none passes this test and replaces the current one, so a suggestion can take
    // a cover away; an unknown cover leaves it in place.
    if (designSetsCover(other.cover))
        result.cover = other.cover;
    return result;
}

void QuoteDesign::afterDecode()
{
    if (accentColor)
        accentColor = cleanedAccent(*accentColor);
    // Dropping the cover here matters to the level view: a design that held nothing but an
    // unrecognised cover is then empty, and its level reports no own values.
    if (!designSetsCover(cover))
        cover.reset();
}

QuoteDesignEffective::QuoteDesignEffective(QuoteDesignStyle style, QString accentColor, QuoteDesignFont font,
                                           std::optional<QString> logoKey, QString headerText, QString footerText,
                                           QuoteCover cover, QList<QuoteDesignElement> elements)
    : styleRaw(wireString(style))
    , accentColor(std::move(accentColor))
    , fontRaw(wireString(font))
    , logoKey(std::move(logoKey))
    , headerText(std::move(headerText))
    , footerText(std::move(footerText))
    , cover(std::move(cover))
    , elements(std::move(elements))
{
}

QuoteDesignStyle QuoteDesignEffective::style() const
{
    // The fallback affects only this answer; styleRaw keeps the text that was received.
    return caseFromWire<QuoteDesignStyle>(styleRaw).value_or(QuoteDesignStyle::classic);
}

QuoteDesignFont QuoteDesignEffective::font() const
{
    // Any text other than exactly "serif" gives sans, so unfamiliar fonts need no separate case.
    return fontRaw == QLatin1String("serif") ? QuoteDesignFont::serif : QuoteDesignFont::sans;
}

void QuoteDesignEffective::afterDecode() { elements = QuoteDesignElements::normalized(elements); }

QuoteDesignLevelKind QuoteDesignLevelView::source(QuoteDesignField field) const
{
    // The map is keyed by the field's wire text. A missing key and a level text that is not
    // recognised both end as unknown.
    const auto it = sources.constFind(wireString(field));
    if (it == sources.cend())
        return QuoteDesignLevelKind::unknown;
    return caseFromWire<QuoteDesignLevelKind>(*it).value_or(QuoteDesignLevelKind::unknown);
}

void QuoteDesignLevelView::afterDecode()
{
    // The nested design has already been through its own afterDecode here, so isEmpty sees the
    // tidied values.
    if (own && own->isEmpty())
        own.reset();
}

} // namespace talvo::models

namespace talvo {

// Hand-written writer: a cover this client does not know is not sent.
bool JsonCodec<models::QuoteDesign>::decode(const json::value& v, models::QuoteDesign& out, const Options&,
                                            DecodeContext& ctx)
{
    return detail::decodeRecord(v, out, ctx);
}

json::value JsonCodec<models::QuoteDesign>::encode(const models::QuoteDesign& value, const Options&, EncodeContext& ctx)
{
    // The record is encoded whole first and the key removed afterwards. A cover of kind none stays
    // in, because that is a real choice which overrides the level below.
    json::value encoded = detail::encodeRecord(value, ctx);
    // An unrecognised cover sets nothing at this level, so it is not sent as "no cover".
    if (value.cover && value.cover->kind() == models::QuoteCover::Kind::unknown)
        encoded.get_object().erase("cover");
    return encoded;
}

} // namespace talvo

// QuoteDesign is not listed because its codec is written out above.
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignEffective)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteDesignLevelView)
