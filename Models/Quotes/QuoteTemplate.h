#pragma once

// The quote template of a workspace: the workspace-level design with its page
// margins, as the service sends it, the editor's working copy of it, and the
// patch that carries only what the editor changed.

#include "Models/Quotes/QuoteCover.h"
#include "Models/Quotes/QuoteDesign.h"
#include "Models/Quotes/QuoteSections.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// A field of a patch body: left out (keep the stored value), null (reset it to
// the inherited one) or a value (set it). A value that cannot be read counts as
// left out.
template <class T>
using QuotePatchField = Patch<T>;

enum class QuoteMarginsPreset { narrow, normal, wide };

inline const EnumTable<QuoteMarginsPreset>& enumTable(QuoteMarginsPreset)
{
    static const auto table = EnumTable<QuoteMarginsPreset>::strict({
        {QuoteMarginsPreset::narrow, "narrow"},
        {QuoteMarginsPreset::normal, "normal"},
        {QuoteMarginsPreset::wide, "wide"},
    });
    return table;
}

// Page margins in millimetres; a side that is missing or no number is 20.
struct QuoteMarginsMm {
    using Preset = QuoteMarginsPreset;

    double top = 20;
    double right = 20;
    double bottom = 20;
    double left = 20;

    static constexpr double minimum = 10;
    static constexpr double maximum = 40;

    QuoteMarginsMm() = default;
    QuoteMarginsMm(double top, double right, double bottom, double left)
        : top(top), right(right), bottom(bottom), left(left)
    {
    }
    explicit QuoteMarginsMm(Preset preset);

    static double millimetres(Preset preset);
    // The preset of exactly these four sides.
    std::optional<Preset> preset() const;
    // Every side within the bounds, both included; a side that is no number is not.
    bool isValid() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.top, "top", Field::lenient);
        v(r.right, "right", Field::lenient);
        v(r.bottom, "bottom", Field::lenient);
        v(r.left, "left", Field::lenient);
    }
    friend bool operator==(const QuoteMarginsMm&, const QuoteMarginsMm&) = default;
};

// The workspace template as the service sends it. Every field reads on its own
// with its fallback.
struct QuoteTemplateView {
    QString accentColor = QStringLiteral("#3B4CC8");
    bool isDefaultAccent = false;
    QString layout = QStringLiteral("classic");
    QString fontRaw = QStringLiteral("sans");
    QuoteMarginsMm margins;
    QString headerText;
    QString footerText;
    // How many entries the "defaultBlocks" array has, whatever they are; read
    // by the codec, not listed among the fields.
    qint64 defaultBlocksCount = 0;
    bool hasLogo = false;
    std::optional<QString> logoUrl;
    QString styleRaw = QStringLiteral("classic");
    // An unrecognised cover object stays `unknown`.
    QuoteCover cover = QuoteCover::none();
    // As read, not normalised.
    std::optional<QList<QuoteDesignElement>> elements;

    QuoteTemplateView() = default;
    QuoteTemplateView(QString accentColor, bool isDefaultAccent, QString layout, QuoteDesignFont font,
                      QuoteMarginsMm margins, QString headerText, QString footerText, qint64 defaultBlocksCount,
                      bool hasLogo, std::optional<QString> logoUrl, QuoteDesignStyle style, QuoteCover cover,
                      std::optional<QList<QuoteDesignElement>> elements);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accentColor, "accentColor", Field::lenient);
        v(r.isDefaultAccent, "isDefaultAccent", Field::lenient);
        v(r.layout, "layout", Field::lenient);
        v(r.fontRaw, "font", Field::lenient);
        v(r.margins, "margins", Field::lenient);
        v(r.headerText, "headerText", Field::lenient);
        v(r.footerText, "footerText", Field::lenient);
        v(r.hasLogo, "hasLogo", Field::lenient);
        v(r.logoUrl, "logoUrl", Field::lenient);
        v(r.styleRaw, "style", Field::lenient);
        v(r.cover, "cover", Field::lenient | Field::noFallback);
        v(r.elements, "elements", MazzoLossyElements);
    }
    friend bool operator==(const QuoteTemplateView&, const QuoteTemplateView&) = default;
};

// The body that updates the workspace template. Font, margins and texts can
// only be set; accent, style, cover and sections can also be reset.
struct QuoteTemplatePatch {
    QuotePatchField<QString> accentColor;
    std::optional<QString> font;
    std::optional<QuoteMarginsMm> margins;
    std::optional<QString> headerText;
    std::optional<QString> footerText;
    QuotePatchField<QString> style;
    QuotePatchField<QuoteCover> cover;
    // A list with one unreadable entry is left out as a whole.
    QuotePatchField<QList<QuoteDesignElement>> elements;

    bool isEmpty() const;
    // This patch, then `other` on top of it.
    QuoteTemplatePatch merging(const QuoteTemplatePatch& other) const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accentColor, "accentColor", Field::lenient);
        v(r.font, "font", Field::lenient);
        v(r.margins, "margins", Field::lenient);
        v(r.headerText, "headerText", Field::lenient);
        v(r.footerText, "footerText", Field::lenient);
        v(r.style, "style", Field::lenient);
        v(r.cover, "cover", Field::lenient);
        v(r.elements, "elements", Field::lenient);
    }
    friend bool operator==(const QuoteTemplatePatch&, const QuoteTemplatePatch&) = default;
};

// The editor's working copy of the template; never sent as such.
struct QuoteTemplateDraft {
    // Six hexadecimal digits without "#", as normalised or as the user typed them.
    QString accentHex = QString::fromLatin1(QuoteDesignEffective::defaultAccent);
    QuoteDesignFont font = QuoteDesignFont::sans;
    QuoteMarginsMm margins;
    QString headerText;
    QString footerText;
    QuoteDesignStyle style = QuoteDesignStyle::classic;
    QuoteCover cover = QuoteCover::none();
    // Absent stands for the default section list.
    std::optional<QList<QuoteDesignElement>> elements;

    // The longest header or footer, in user-perceived characters.
    static constexpr qsizetype maxTextLength = 200;

    QuoteTemplateDraft() = default;
    explicit QuoteTemplateDraft(const QuoteTemplateView& view);

    bool isValid() const;
    // What turns `start` (the draft before editing) into this draft; empty when nothing changed.
    QuoteTemplatePatch patch(const QuoteTemplateDraft& start) const;

    friend bool operator==(const QuoteTemplateDraft&, const QuoteTemplateDraft&) = default;
};

size_t qHash(const QuoteTemplateDraft& draft, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteMarginsMm)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteTemplateView)
TALVO_DECLARE_JSON_CODEC(talvo::models::QuoteTemplatePatch)
