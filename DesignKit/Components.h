#pragma once

// Every decision of the shared components and the hero components: sizes,
// paddings, fonts, colours and opacities. The QML components bind to these
// and lay out; nothing here draws. Pure functions; the fonts need a
// QGuiApplication, everything else may be called from any thread.

#include "DesignKit/DS.h"

#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::designkit {

// --- Callout ---------------------------------------------------------------

enum class CalloutTone { info, warning, error };

struct CalloutLook {
    Q_GADGET
    QML_VALUE_TYPE(calloutLook)
    Q_PROPERTY(QString symbol MEMBER symbol)
    Q_PROPERTY(talvo::designkit::PaletteColor ink MEMBER ink)
    Q_PROPERTY(talvo::designkit::PaletteColor fill MEMBER fill)
public:
    QString symbol;
    PaletteColor ink;  // text and icon
    PaletteColor fill; // the tone's named fill
};
CalloutLook callout(CalloutTone tone);

struct CalloutMetrics {
    static constexpr double padding = 8;
    // Between the symbol and the text, as a label sets them.
    static constexpr double labelSpacing = 6;
    static constexpr double cornerRadius = 8;
};

// --- Status capsule ---------------------------------------------------------

struct TintLook {
    Q_GADGET
    QML_VALUE_TYPE(tintLook)
    Q_PROPERTY(talvo::designkit::PaletteColor ink MEMBER ink)
    Q_PROPERTY(talvo::designkit::PaletteColor fill MEMBER fill)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
public:
    PaletteColor ink;
    PaletteColor fill;
    PaletteColor border; // invalid where the component draws none
};

// The text in the tint's readable ink on the tint at 0.12.
TintLook statusCapsule(const PaletteColor& tint);

struct CapsuleMetrics {
    static constexpr double spacing = 4;
    static constexpr double horizontalPadding = 8;
    static constexpr double verticalPadding = 4;
    // The capsules' text: the secondary-text role font in medium weight.
    static QFont font();
};

// --- Text skeleton ----------------------------------------------------------

struct SkeletonMetrics {
    static constexpr double barHeight = 10;
    static constexpr double spacing = 8;
    static constexpr double lastBarMaxWidth = 180;
};

// The widest each bar may be, one entry per line: every bar spans the
// available width but the last, which stops at 180 pixels. None for zero or
// fewer lines.
QList<double> skeletonBarWidths(int lines, double availableWidth);

// --- Rail card, empty hint, bulleted label, recording dot ---------------------

struct RailCardMetrics {
    static constexpr double railWidth = 3;
    static constexpr double padding = 12;
    static constexpr double spacing = 8;
    static constexpr double headerSpacing = 4;
    static constexpr double iconSize = 12;
    static constexpr double cornerRadius = 12;
};

struct EmptyHintMetrics {
    static constexpr double spacing = 8;
    static constexpr double verticalPadding = 24;
    // The icon at the size of the title-2 text style.
    static constexpr double iconSize = 17;
};

struct BulletLabelMetrics {
    static constexpr double spacing = 8;
    static constexpr double bulletSize = 4;
};

struct RecordingDotMetrics {
    static constexpr double diameter = 8;
};

// --- Button -----------------------------------------------------------------

enum class ButtonKind { primary, secondary, destructive, onRecording, onRecordingSecondary };

class DSButtonStyle {
    Q_GADGET
    QML_VALUE_TYPE(buttonStyle)
    Q_PROPERTY(double height READ height CONSTANT)
    Q_PROPERTY(bool large READ isLarge CONSTANT)
    Q_PROPERTY(double cornerRadius READ cornerRadius CONSTANT)
    Q_PROPERTY(double horizontalPadding READ horizontalPadding CONSTANT)
    Q_PROPERTY(QFont font READ font CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor label READ label CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor fill READ fill CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor border READ border CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor focusRing READ focusRing CONSTANT)
public:
    DSButtonStyle() : DSButtonStyle(ButtonKind::primary, 0) {}
    // The height is raised to 28 when smaller.
    DSButtonStyle(ButtonKind kind, double height);

    ButtonKind kind() const { return kind_; }
    double height() const { return height_; }
    // Large from 34 pixels up, compact below.
    bool isLarge() const { return height_ >= 34; }
    double cornerRadius() const { return isLarge() ? 10 : 8; }
    // The design size; the font is drawn at it scaled to the desktop's font.
    double fontSize() const { return isLarge() ? 15 : 14; }
    double horizontalPadding() const { return isLarge() ? 16 : 12; }
    QFont::Weight fontWeight() const { return kind_ == ButtonKind::secondary ? QFont::Medium : QFont::DemiBold; }
    QFont font() const;
    PaletteColor label() const;
    PaletteColor fill() const;
    PaletteColor border() const; // invalid: no border
    // The keyboard focus ring around the button: white on the recording
    // surfaces, where the palette's ring would not show, else the palette's.
    PaletteColor focusRing() const;

    // 0.5 when disabled (pressed or not), else 0.85 while pressed, else 1.
    static double opacity(bool enabled, bool pressed);
    // 0.97 while pressed, about the centre.
    static double scale(bool pressed);

private:
    ButtonKind kind_;
    double height_;
};

// --- Keyboard hint ----------------------------------------------------------

struct KeyboardHintMetrics {
    static constexpr double horizontalPadding = 5;
    static constexpr double verticalPadding = 2;
    static constexpr double cornerRadius = 5;
    static constexpr double borderOpacity = 0.45;
    static constexpr double opacity = 0.85;
};

// --- Hero components ----------------------------------------------------------

struct HeroSurfaceLook {
    static constexpr double borderOpacity = 0.18;
    static PaletteColor border() { return DS::onRecordingInk().withOpacity(borderOpacity); }
    // Content on the hero surface draws in white unless it sets its own
    // foreground.
    static PaletteColor foreground() { return DS::onRecordingInk(); }
};

struct EyebrowMetrics {
    static constexpr double letterSpacing = 1.2;
    // Bold 12 with the letter spacing, drawn in capitals.
    static QFont font();
};

struct KpiPillMetrics {
    static constexpr double spacing = 4;
    static constexpr double horizontalPadding = 14;
    static constexpr double verticalPadding = 10;
    static constexpr double minimumWidth = 96;
    static constexpr double cornerRadius = 16;
    // The figure: 19 pixels, bold, in the interface font (no rounded design).
    static QFont valueFont();
};

struct HeroCapsuleLook {
    Q_GADGET
    QML_VALUE_TYPE(heroCapsuleLook)
    Q_PROPERTY(talvo::designkit::PaletteColor fill MEMBER fill)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
public:
    PaletteColor fill;   // white at 0.22 when prominent, else 0.13
    PaletteColor border; // white at 0.42 when prominent, else 0.22
};
HeroCapsuleLook heroCapsuleSurface(bool prominent);

struct HeroCapsuleMetrics {
    static constexpr double verticalPadding = 9;
    static constexpr double horizontalPadding = 14; // of the hero capsule
    static constexpr double spacing = 4;
};

struct VeiledSectionLook {
    Q_GADGET
    QML_VALUE_TYPE(veiledSectionLook)
    Q_PROPERTY(talvo::designkit::PaletteColor washStart MEMBER washStart)
    Q_PROPERTY(talvo::designkit::PaletteColor washEnd MEMBER washEnd)
    Q_PROPERTY(talvo::designkit::PaletteColor border MEMBER border)
public:
    PaletteColor washStart; // the tint at 0.12, top leading
    PaletteColor washEnd;   // the tint at 0.02, bottom trailing
    PaletteColor border;    // the tint at 0.16
};
VeiledSectionLook veiledSection(const PaletteColor& tint);

struct VeiledSectionMetrics {
    static constexpr double spacing = 8;
    static constexpr double padding = 12;
    static constexpr double cornerRadius = 12;
};

// --- Menu --------------------------------------------------------------------

struct MenuMetrics {
    // Between the control and the menu it opens.
    static constexpr double gap = Spacing::xxs;
    // The least room a menu leaves to its window's edges.
    static constexpr double windowMargin = Spacing::xxs;
};

// Where a drop-down menu goes inside its window, in window coordinates.
// `anchor` is what opens it: the control (the menu goes under it, `gap`
// away) or, for a context menu, a point as a rect of no size. The menu
// starts at the anchor's leading edge, or with `trailing` ends at its
// trailing edge; it opens above when it fits only there, and where it fits
// neither way it is as tall as the window allows and may cover the anchor.
// It always lies inside the window, `windowMargin` from its edges: what is
// wider is narrowed (its texts elide), what is taller scrolls. Whole pixels,
// so that its texts are drawn sharp; never a negative size.
QRectF menuFrame(const QRectF& anchor, const QSizeF& natural, const QSizeF& window, bool trailing);

} // namespace talvo::designkit
