#pragma once

// The design of a quote document, stored in levels: each level holds only the
// values set at that level, and the service resolves them into one effective
// design, telling for every field which level supplied it. The client never
// merges levels itself.

#include "Models/Common/RecordHash.h"
#include "Models/Quotes/QuoteAccent.h"
#include "Models/Quotes/QuoteCover.h"
#include "Models/Quotes/QuoteSections.h"

#include <QHashFunctions>
#include <QList>
#include <QMap>
#include <QString>

#include <optional>

namespace talvo::models {

enum class QuoteDesignStyle { classic, modern, minimal, quenta };

inline const EnumTable<QuoteDesignStyle>& enumTable(QuoteDesignStyle)
{
    static const auto table = EnumTable<QuoteDesignStyle>::strict({
        {QuoteDesignStyle::classic, "classic"},
        {QuoteDesignStyle::modern, "modern"},
        {QuoteDesignStyle::minimal, "minimal"},
        {QuoteDesignStyle::quenta, "quenta"},
    });
    return table;
}

enum class QuoteDesignFont { sans, serif };

inline const EnumTable<QuoteDesignFont>& enumTable(QuoteDesignFont)
{
    static const auto table = EnumTable<QuoteDesignFont>::strict({
        {QuoteDesignFont::sans, "sans"},
        {QuoteDesignFont::serif, "serif"},
    });
    return table;
}

// The fields a level can set; the wire texts are the keys of a level view's sources.
enum class QuoteDesignField { style, accentColor, font, logoKey, headerText, footerText, cover, elements };

inline const EnumTable<QuoteDesignField>& enumTable(QuoteDesignField)
{
    static const auto table = EnumTable<QuoteDesignField>::strict({
        {QuoteDesignField::style, "style"},
        {QuoteDesignField::accentColor, "accentColor"},
        {QuoteDesignField::font, "font"},
        {QuoteDesignField::logoKey, "logoKey"},
        {QuoteDesignField::headerText, "headerText"},
        {QuoteDesignField::footerText, "footerText"},
        {QuoteDesignField::cover, "cover"},
        {QuoteDesignField::elements, "elements"},
    });
    return table;
}

// The levels of a design, from the built-in default up to one quote.
enum class QuoteDesignLevelKind { defaultLevel, workspace, issuer, quote, unknown };

inline const EnumTable<QuoteDesignLevelKind>& enumTable(QuoteDesignLevelKind)
{
    static const auto table =
        EnumTable<QuoteDesignLevelKind>::withUnknown(QuoteDesignLevelKind::unknown,
                                                     {
                                                         {QuoteDesignLevelKind::defaultLevel, "default"},
                                                         {QuoteDesignLevelKind::workspace, "workspace"},
                                                         {QuoteDesignLevelKind::issuer, "issuer"},
                                                         {QuoteDesignLevelKind::quote, "quote"},
                                                         {QuoteDesignLevelKind::unknown, "unknown"},
                                                     });
    return table;
}

// The own values of one level; an absent field inherits from the level below.
// Every field reads on its own: one bad field never fails the record.
struct QuoteDesign {
    std::optional<QString> styleRaw;
    // Cleaned (trimmed, no "#", upper case) but not validated as a colour.
    std::optional<QString> accentColor;
    std::optional<QString> fontRaw;
    // Absent inherits; null says this level has no logo, overriding one from below.
    Patch<QString> logoKey;
    std::optional<QString> headerText;
    std::optional<QString> footerText;
    // Never `unknown` once read: an unrecognised cover is absent.
    std::optional<QuoteCover> cover;
    // As read, not normalised.
    std::optional<QList<QuoteDesignElement>> elements;

    QuoteDesign() = default;
    QuoteDesign(std::optional<QuoteDesignStyle> style, std::optional<QString> accentColor,
                std::optional<QuoteDesignFont> font, Patch<QString> logoKey, std::optional<QString> headerText,
                std::optional<QString> footerText, std::optional<QuoteCover> cover,
                std::optional<QList<QuoteDesignElement>> elements);

    std::optional<QuoteDesignStyle> style() const;
    void setStyle(std::optional<QuoteDesignStyle> style);
    std::optional<QuoteDesignFont> font() const;
    void setFont(std::optional<QuoteDesignFont> font);

    // Every "#" removed, then the blanks at both ends, then upper case; not
    // validated as a colour. Cleaning a cleaned text changes nothing.
    static QString cleanedAccent(const QString& text);

    bool isEmpty() const;
    bool isSet(QuoteDesignField field) const;
    // A copy that inherits that field again.
    QuoteDesign clearing(QuoteDesignField field) const;
    // A copy that takes the look (style, accent, font, cover) of `other` where
    // `other` sets it; logo, texts and sections stay this design's own.
    QuoteDesign applying(const QuoteDesign& other) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.styleRaw, "style", Field::lenient);
        v(r.accentColor, "accentColor", Field::lenient);
        v(r.fontRaw, "font", Field::lenient);
        v(r.logoKey, "logoKey", Field::lenient);
        v(r.headerText, "headerText", Field::lenient);
        v(r.footerText, "footerText", Field::lenient);
        v(r.cover, "cover", Field::lenient);
        v(r.elements, "elements", MazzoLossyElements);
    }
    void afterDecode();
    friend bool operator==(const QuoteDesign&, const QuoteDesign&) = default;
};

// The design resolved by the service; what it sends is kept as sent.
struct QuoteDesignEffective {
    QString styleRaw = QStringLiteral("classic");
    QString accentColor = QStringLiteral("#3B4CC8");
    QString fontRaw = QStringLiteral("sans");
    std::optional<QString> logoKey;
    QString headerText;
    QString footerText;
    QuoteCover cover = QuoteCover::none();
    // Always normalised.
    QList<QuoteDesignElement> elements = QuoteDesignElements::defaults();

    static constexpr const char* defaultAccent = QuoteAccent::defaultHex;

    QuoteDesignEffective() = default;
    QuoteDesignEffective(QuoteDesignStyle style, QString accentColor, QuoteDesignFont font,
                         std::optional<QString> logoKey, QString headerText, QString footerText, QuoteCover cover,
                         QList<QuoteDesignElement> elements);

    // `classic` for a style the client does not know.
    QuoteDesignStyle style() const;
    QuoteDesignFont font() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.styleRaw, "style", Field::lenient);
        v(r.accentColor, "accentColor", Field::lenient);
        v(r.fontRaw, "font", Field::lenient);
        v(r.logoKey, "logoKey", Field::lenient);
        v(r.headerText, "headerText", Field::lenient);
        v(r.footerText, "footerText", Field::lenient);
        // A value that is not an object reads as no cover; an unrecognised object stays `unknown`.
        v(r.cover, "cover", Field::lenient | Field::noFallback);
        v(r.elements, "elements", MazzoLossyElements);
    }
    void afterDecode();
    friend bool operator==(const QuoteDesignEffective&, const QuoteDesignEffective&) = default;
};

// One level as the service presents it for editing.
struct QuoteDesignLevelView {
    // A `QuoteDesignLevelKind` wire text.
    QString level = QStringLiteral("quote");
    // Absent also when the level sets no field.
    std::optional<QuoteDesign> own;
    QuoteDesignEffective effective;
    // `QuoteDesignField` wire text to `QuoteDesignLevelKind` wire text.
    QMap<QString, QString> sources;
    bool canEdit = false;

    // The level that supplied the field; `unknown` when the service did not say.
    QuoteDesignLevelKind source(QuoteDesignField field) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.level, "level", Field::lenient);
        v(r.own, "own", Field::lenient);
        v(r.effective, "effective", Field::lenient);
        v(r.sources, "sources", Field::lenient);
        v(r.canEdit, "canEdit", Field::lenient);
    }
    void afterDecode();
    friend bool operator==(const QuoteDesignLevelView&, const QuoteDesignLevelView&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesign)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignEffective)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteDesignLevelView)
