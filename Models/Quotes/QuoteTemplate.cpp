/*
 * Turns the workspace template sent by the service into an editor draft, and an edited draft into
 * a patch. The draft replaces raw strings with enums and swaps values it cannot represent for
 * defaults; patch then compares two drafts and fills in only what differs. merging stacks two
 * patches field by field. patch does not consult isValid, so a caller that wants only valid values
 * sent asks it first.
 */
#include "Models/Quotes/QuoteTemplate.h"

#include "Models/Common/Graphemes.h"
#include "Models/Common/RecordHash.h"
#include "Models/Quotes/QuoteAccent.h"
#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

namespace talvo::models {

namespace {

// Both comparisons are false for NaN, which rejects it; testing for "below minimum or above
// maximum" and negating would let it through.
bool templateSideIsValid(double side) { return side >= QuoteMarginsMm::minimum && side <= QuoteMarginsMm::maximum; }

// The later of two patch fields: anything but `keep` replaces the earlier one.
template <class T>
QuotePatchField<T> templateLaterField(const QuotePatchField<T>& earlier, const QuotePatchField<T>& later)
{
    return later.isAbsent() ? earlier : later;
}

// Tests presence, not content: a later text that is set but empty still replaces the earlier one.
template <class T>
std::optional<T> templateLaterOptional(const std::optional<T>& earlier, const std::optional<T>& later)
{
    return later ? later : earlier;
}

} // namespace

QuoteMarginsMm::QuoteMarginsMm(Preset preset) { top = right = bottom = left = millimetres(preset); }

double QuoteMarginsMm::millimetres(Preset preset)
{
    switch (preset) {
    case Preset::narrow:
        return 12;
    case Preset::normal:
        return 20;
    case Preset::wide:
        return 28;
    }
    // Reached only by a value outside the enumerators, which then measures the same as normal.
    return 20;
}

// Exact comparison works because presets are whole numbers: four sides of 12 give narrow, while
// 20, 20, 20, 21 give nothing.
std::optional<QuoteMarginsMm::Preset> QuoteMarginsMm::preset() const
{
    for (const Preset preset : allCases<Preset>())
        if (*this == QuoteMarginsMm(preset))
            return preset;
    return std::nullopt;
}

bool QuoteMarginsMm::isValid() const
{
    return templateSideIsValid(top) && templateSideIsValid(right) && templateSideIsValid(bottom)
        && templateSideIsValid(left);
}

// Font and style are stored as wire strings, the form in which decoding leaves them, so one type
// can also hold values the enums do not know.
QuoteTemplateView::QuoteTemplateView(QString accentColor, bool isDefaultAccent, QString layout, QuoteDesignFont font,
                                     QuoteMarginsMm margins, QString headerText, QString footerText,
                                     qint64 defaultBlocksCount, bool hasLogo, std::optional<QString> logoUrl,
                                     QuoteDesignStyle style, QuoteCover cover,
                                     std::optional<QList<QuoteDesignElement>> elements)
    : accentColor(std::move(accentColor))
    , isDefaultAccent(isDefaultAccent)
    , layout(std::move(layout))
    , fontRaw(wireString(font))
    , margins(margins)
    , headerText(std::move(headerText))
    , footerText(std::move(footerText))
    , defaultBlocksCount(defaultBlocksCount)
    , hasLogo(hasLogo)
    , logoUrl(std::move(logoUrl))
    , styleRaw(wireString(style))
    , cover(std::move(cover))
    , elements(std::move(elements))
{
}

// A null field counts as content, since it asks for a reset. A field added to the patch has to be
// added here and in merging, or it would be dropped silently.
bool QuoteTemplatePatch::isEmpty() const
{
    return accentColor.isAbsent() && !font && !margins && !headerText && !footerText && style.isAbsent()
        && cover.isAbsent() && elements.isAbsent();
}

QuoteTemplatePatch QuoteTemplatePatch::merging(const QuoteTemplatePatch& other) const
{
    QuoteTemplatePatch merged;
    merged.accentColor = templateLaterField(accentColor, other.accentColor);
    merged.font = templateLaterOptional(font, other.font);
    merged.margins = templateLaterOptional(margins, other.margins);
    merged.headerText = templateLaterOptional(headerText, other.headerText);
    merged.footerText = templateLaterOptional(footerText, other.footerText);
    merged.style = templateLaterField(style, other.style);
    merged.cover = templateLaterField(cover, other.cover);
    // The section list is replaced as a whole, not combined entry by entry.
    merged.elements = templateLaterField(elements, other.elements);
    return merged;
}

// Build the starting draft from the same view with this constructor too: an unknown cover or
// unreadable accent is then replaced in both drafts, and patch does not mistake the replacement
// for an edit.
QuoteTemplateDraft::QuoteTemplateDraft(const QuoteTemplateView& view)
    : accentHex(QuoteAccent::normalized(view.accentColor).value_or(QString::fromLatin1(QuoteAccent::defaultHex)))
    , font(view.fontRaw == QLatin1String("serif") ? QuoteDesignFont::serif : QuoteDesignFont::sans)
    , margins(view.margins)
    , headerText(view.headerText)
    , footerText(view.footerText)
    , style(caseFromWire<QuoteDesignStyle>(view.styleRaw).value_or(QuoteDesignStyle::classic))
    , cover(view.cover.kind() == QuoteCover::Kind::unknown ? QuoteCover::none() : view.cover)
    , elements(view.elements)
{
}

bool QuoteTemplateDraft::isValid() const
{
    // The accent is checked again because the user may have typed it. Texts are counted in
    // graphemes, so an emoji made of several code units counts once, and exactly maxTextLength is
    // accepted.
    return QuoteAccent::normalized(accentHex).has_value() && margins.isValid()
        && graphemeCount(headerText) <= maxTextLength && graphemeCount(footerText) <= maxTextLength;
}

QuoteTemplatePatch QuoteTemplateDraft::patch(const QuoteTemplateDraft& start) const
{
    QuoteTemplatePatch patch;
    // The draft holds bare digits, so the sign is added on the way out: "112233" is sent as
    // "#112233".
    if (accentHex != start.accentHex) {
        // Choosing the default accent hands the template back to the inherited one.
        patch.accentColor = accentHex == QLatin1String(QuoteAccent::defaultHex)
            ? QuotePatchField<QString>::null()
            : QuotePatchField<QString>(QLatin1Char('#') + accentHex);
    }
    if (font != start.font)
        patch.font = wireString(font);
    // A side that is no number equals nothing, so such margins are always sent.
    if (!(margins == start.margins))
        patch.margins = margins;
    // A cleared text is sent as an empty string; leaving it out would keep the stored one.
    if (headerText != start.headerText)
        patch.headerText = headerText;
    if (footerText != start.footerText)
        patch.footerText = footerText;
    if (style != start.style)
        patch.style = wireString(style);
    // Removing the cover sends none as a value; only the accent is ever reset with null here.
    if (cover != start.cover)
        patch.cover = cover;
    // Normalising both sides makes an absent list equal to the spelled-out defaults, and keeps a
    // repaired order or switch from looking like an edit.
    const QList<QuoteDesignElement> sections = QuoteDesignElements::normalized(elements);
    if (sections != QuoteDesignElements::normalized(start.elements))
        patch.elements = sections;
    return patch;
}

// Each result seeds the next field, so the same text in header or footer enters at a different
// stage. Every field hashed here also takes part in equality, which keeps equal drafts on equal
// hashes.
size_t qHash(const QuoteTemplateDraft& draft, size_t seed) noexcept
{
    using hashing::hashValue;
    seed = hashValue(draft.accentHex, seed);
    seed = hashValue(draft.font, seed);
    seed = hashValue(draft.margins, seed);
    seed = hashValue(draft.headerText, seed);
    seed = hashValue(draft.footerText, seed);
    seed = hashValue(draft.style, seed);
    seed = hashValue(draft.cover, seed);
    return hashValue(draft.elements, seed);
}

} // namespace talvo::models

namespace talvo {

// Hand-written around the fields: the default blocks are only counted.
bool JsonCodec<models::QuoteTemplateView>::decode(const json::value& v, models::QuoteTemplateView& out, const Options&,
                                                  DecodeContext& ctx)
{
    detail::decodeRecord(v, out, ctx);
    const json::value* blocks = v.get_object().if_contains("defaultBlocks");
    // Entries are not looked into: [1, null, {}] counts as 3, and a missing key or a non-array as
    // 0.
    out.defaultBlocksCount = (blocks && blocks->is_array()) ? static_cast<qint64>(blocks->get_array().size()) : 0;
    return true;
}

// The block count is not among the fields, so it is not written, and decoding this output gives 0.
json::value JsonCodec<models::QuoteTemplateView>::encode(const models::QuoteTemplateView& value, const Options&,
                                                         EncodeContext& ctx)
{
    return detail::encodeRecord(value, ctx);
}

} // namespace talvo

TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteMarginsMm)
TALVO_DEFINE_JSON_CODEC(talvo::models::QuoteTemplatePatch)
