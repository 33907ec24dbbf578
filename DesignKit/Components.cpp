/*
 * Turns a few inputs (a tone, a tint, a button kind, a size) into the colours, fonts and
 * rectangles that QML binds to. Colours leave here as PaletteColor tokens, resolved to drawable
 * ones later through ResolvedPalette::color(). DSButtonStyle stores just its kind and height and
 * derives the rest on each call, while menuFrame() works from its arguments and the menu metrics
 * alone.
 */
#include "DesignKit/Components.h"

#include <QFontDatabase>

#include <algorithm>
#include <cmath>

namespace talvo::designkit {

namespace {

QFont interfaceFont(double designSize, QFont::Weight weight)
{
    // Read on each call rather than cached, so the next call picks up a changed desktop font. Its
    // family is kept; size and weight are replaced.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    font.setPixelSize(DS::scaledPixelSize(designSize));
    font.setWeight(weight);
    return font;
}

PaletteColor white()
{
    // Built on the first call and then shared; C++ makes this initialisation thread-safe, which
    // callers on other threads rely on.
    static const PaletteColor color = PaletteColor::fixed(QColor(Qt::white), QStringLiteral("white"));
    return color;
}

} // namespace

CalloutLook callout(CalloutTone tone)
{
    switch (tone) {
    case CalloutTone::info:
        return {QStringLiteral("info.circle.fill"), AppPalette::accentInk(), AppPalette::accentFill()};
    case CalloutTone::warning:
        return {QStringLiteral("exclamationmark.circle.fill"), AppPalette::warningInk(), AppPalette::warningFill()};
    case CalloutTone::error:
        return {QStringLiteral("exclamationmark.triangle.fill"), AppPalette::dangerInk(), AppPalette::dangerFill()};
    }
    // Reached only by a value outside the enum. Leaving out a default case lets compilers warn
    // when a new tone is not handled.
    return {};
}

TintLook statusCapsule(const PaletteColor& tint) { return {AppPalette::ink(tint), tint.withOpacity(0.12), {}}; }

QFont CapsuleMetrics::font()
{
    QFont font = DS::Fonts::body();
    font.setWeight(QFont::Medium);
    return font;
}

// Three lines in 400 pixels give 400, 400, 180; in 100 pixels all three are 100. A single line
// counts as the last and is capped too.
QList<double> skeletonBarWidths(int lines, double availableWidth)
{
    QList<double> widths;
    const double full = std::max(0.0, availableWidth);
    for (int index = 0; index < lines; ++index)
        widths.append(index == lines - 1 ? std::min(SkeletonMetrics::lastBarMaxWidth, full) : full);
    return widths;
}

QRectF menuFrame(const QRectF& anchor, const QSizeF& natural, const QSizeF& window, bool trailing)
{
    const double margin = MenuMetrics::windowMargin;
    const double gap = MenuMetrics::gap;
    const double left = margin;
    const double top = margin;
    // Never less than left, so a window smaller than its margins yields an empty range instead of
    // a reversed one, for which std::clamp is undefined.
    const double right = std::max(left, std::floor(window.width()) - margin);
    const double bottom = std::max(top, std::floor(window.height()) - margin);

    // Rounded up so that a natural width of 120.2 gets 121 pixels and its text still fits. The cap
    // at right - left also keeps the clamp of x valid.
    const double width = std::min(std::ceil(std::max(0.0, natural.width())), right - left);
    const double wantedX = trailing ? anchor.right() - width : anchor.left();
    const double x = std::clamp(std::round(wantedX), left, right - width);

    const double wanted = std::ceil(std::max(0.0, natural.height()));
    const double below = std::round(anchor.bottom() + gap);
    const double above = std::round(anchor.top() - gap) - wanted;
    double y = 0;
    double height = wanted;
    // Suppose gap and margin are 4, the window is 200 high and the anchor spans 100 to 130. An 80
    // high menu would end at 214 below, past 196, so it opens above at 16. One of 120 fits neither
    // way and is moved up to 76, over the anchor.
    if (below + wanted <= bottom) {
        y = below;
    } else if (above >= top) {
        y = above;
    } else {
        height = std::min(wanted, bottom - top);
        y = std::clamp(below, top, bottom - height);
    }
    return {x, y, width, height};
}

// The limit is applied before anything is derived, so a height of 0 becomes 28 and takes the
// compact font, radius and padding.
DSButtonStyle::DSButtonStyle(ButtonKind kind, double height) : kind_(kind), height_(std::max(28.0, height)) {}

QFont DSButtonStyle::font() const { return interfaceFont(fontSize(), fontWeight()); }

PaletteColor DSButtonStyle::label() const
{
    switch (kind_) {
    case ButtonKind::primary:
    case ButtonKind::destructive:
    case ButtonKind::onRecordingSecondary:
        return white();
    case ButtonKind::secondary:
        return AppPalette::primary();
    case ButtonKind::onRecording:
        return DS::onRecordingButtonInk();
    }
    return {};
}

PaletteColor DSButtonStyle::fill() const
{
    switch (kind_) {
    case ButtonKind::primary:
        return AppPalette::accentDeep();
    case ButtonKind::secondary:
        return AppPalette::hoverFill();
    case ButtonKind::destructive:
        return AppPalette::destructiveFill();
    case ButtonKind::onRecording:
        return DS::onRecordingButtonFill();
    case ButtonKind::onRecordingSecondary:
        // Faint: at twice this its white label would fall under 4.5:1 on
        // the lighter end of the hero blue.
        return white().withOpacity(0.08);
    }
    return {};
}

PaletteColor DSButtonStyle::border() const
{
    switch (kind_) {
    case ButtonKind::secondary:
        return AppPalette::controlBorder();
    case ButtonKind::onRecordingSecondary:
        return white().withOpacity(0.30);
    default:
        return {};
    }
}

PaletteColor DSButtonStyle::focusRing() const
{
    switch (kind_) {
    case ButtonKind::onRecording:
    case ButtonKind::onRecordingSecondary:
        return DS::onRecordingInk();
    default:
        return AppPalette::focusRing();
    }
}

double DSButtonStyle::opacity(bool enabled, bool pressed)
{
    if (!enabled)
        return 0.5;
    return pressed ? 0.85 : 1.0;
}

double DSButtonStyle::scale(bool pressed) { return pressed ? 0.97 : 1.0; }

QFont EyebrowMetrics::font()
{
    QFont font = DS::Fonts::captionStrong();
    // Absolute spacing is in pixels and does not grow with the font, hence the scaling: at a font
    // scale of 1.5 it is 1.8.
    font.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing * DS::fontScale());
    font.setCapitalization(QFont::AllUppercase);
    return font;
}

QFont KpiPillMetrics::valueFont() { return interfaceFont(19, QFont::Bold); }

HeroCapsuleLook heroCapsuleSurface(bool prominent)
{
    return {white().withOpacity(prominent ? 0.22 : 0.13), white().withOpacity(prominent ? 0.42 : 0.22)};
}

VeiledSectionLook veiledSection(const PaletteColor& tint)
{
    return {tint.withOpacity(0.12), tint.withOpacity(0.02), tint.withOpacity(0.16)};
}

} // namespace talvo::designkit
