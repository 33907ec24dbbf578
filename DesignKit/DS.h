#pragma once

// The design system's constants: spacing, corner radii, the timecode column,
// the role fonts, the reading sizes, the shared animations, the panel glass
// levels and the colours of the hero and recording surfaces. Lengths are
// layout points (device-independent pixels). Numbers are compile-time
// constants; curves and lists are made once, on first use (safely under
// concurrent first use), and never change. The fonts follow the desktop's
// font size: each is made when asked for, from Qt's application font at
// that moment. They need a QGuiApplication and the main thread; everything
// else may be read from any thread.

#include "DesignKit/Palette.h"

#include <QEasingCurve>
#include <QFont>
#include <QList>

namespace talvo::designkit {

struct Spacing {
    static constexpr double xxs = 4;
    static constexpr double xs = 8;
    static constexpr double sm = 12;
    static constexpr double md = 16;
    static constexpr double lg = 24;
    static constexpr double xl = 32;

    // Between the steps of the scale, for the gaps inside one item, named
    // after what they separate.
    // Parts that read as one: the lines of one item (a title and its
    // detail), a group of tool buttons.
    static constexpr double tightGap = 2;
    // A symbol and its label, and the small parts of one line or group.
    static constexpr double inlineGap = 6;
    // The blocks of a card or a notice: its symbol, its text, its actions.
    static constexpr double blockGap = 10;
};

// Radii of rounded rectangles. The desktop draws no continuous (squircle)
// corners: they are circular arcs of these radii.
struct CornerRadius {
    // Small controls: a text field, an icon button, a chip.
    static constexpr double xs = 6;
    static constexpr double sm = 8;
    static constexpr double md = 12;
    static constexpr double lg = 16;
    static constexpr double xl = 20;
    static constexpr double xxl = 24;
};

// Sizes of the design's symbols (Symbol.qml), from the smallest, beside a
// caption, to the largest, a stage's own icon. A symbol stands beside text
// of about its size: `sm` beside the secondary text, `md` beside text.
struct SymbolSize {
    static constexpr double xxs = 11;
    static constexpr double xs = 12;
    static constexpr double sm = 13;
    static constexpr double md = 14;
    static constexpr double lg = 15;
    static constexpr double xl = 16;
    static constexpr double xxl = 20;
    // A placeholder's or an alert's own symbol, above its title.
    static constexpr double display = 28;
};

// Heights of the design's buttons (DSButton's minimum height), by where they
// stand.
struct ButtonHeight {
    // Inside a notice or a callout, and DSButton's own default.
    static constexpr double compact = 28;
    // The actions of a card, a sheet or an alert.
    static constexpr double regular = 30;
    // The actions of the recording card and the delivery card.
    static constexpr double large = 34;
    // The one main action of a stage or a panel's footer.
    static constexpr double prominent = 36;
    // A text field of a sidebar, a menu or a search row, and a list's row
    // that is one button.
    static constexpr double field = 32;
    // The least height of the area a text link, a chip or a choice takes
    // clicks in, taller than what it draws.
    static constexpr double hitArea = 44;
};

// Diameters of a person's round badge: the account's avatar, a
// stakeholder's initials.
struct AvatarSize {
    // The menu bar's account row.
    static constexpr double small = 26;
    // The sidebar's footer and its placeholder, a deal's stakeholders.
    static constexpr double regular = 28;
    // The account popover.
    static constexpr double large = 34;
};

// Frames of the live two-track level display, by where it stands.
struct WaveformFrame {
    // The recording card's, across the card.
    static constexpr double cardHeight = 28;
    // The notes panel's header.
    static constexpr double panelWidth = 72;
    static constexpr double panelHeight = 20;
    // The live transcript's status line.
    static constexpr double statusWidth = 34;
    static constexpr double statusHeight = 14;
    // The live transcript bar's chip.
    static constexpr double chipWidth = 26;
    static constexpr double chipHeight = 12;
};

// A timed curve: how long an animation runs and how it eases.
struct MotionCurve {
    int durationMs = 0;
    QEasingCurve easing;
};

// How views insert and remove cards, rows and notices: always a fade; with
// motion, also a scale from `fromScale` about the centre.
struct AppearTransition {
    bool scales = false;
    double fromScale = 1.0;
};

// A linear gradient from the top leading corner to the bottom trailing one.
struct DiagonalGradient {
    PaletteColor topLeading;
    PaletteColor bottomTrailing;
};

struct DS {
    // Width of the timecode column beside each transcript turn.
    static constexpr double timecodeColumnWidth = 58;
    // Width of the speaker column beside each turn of the live transcript's
    // reading layout (the focus panel's).
    static constexpr double speakerColumnWidth = 140;

    // The design's sizes are drawn for body text of 13 pixels. A desktop
    // whose interface font (Qt's application font) is larger or smaller
    // scales every role font by the same factor, so that the roles keep
    // their proportions: the application font's pixel size over 13, or 1
    // when it has no size.
    static constexpr double designBodyPixelSize = 13;
    static double fontScale();
    // A design size in pixels at the desktop's font size: rounded, never
    // below 1.
    static int scaledPixelSize(double designSize);

    // The role fonts, from the desktop's interface font (its fixed-width font
    // for the monospaced roles), sized in pixels from the design's sizes
    // (scaledPixelSize). The desktop has no rounded design of its font: the
    // rounded roles use the interface font.
    struct Fonts {
        static QFont largeTitle();    // 23, bold, rounded: a window's or a stage's heading
        static QFont title();         // 19, bold, rounded: a sheet's or a pane's heading
        static QFont smallTitle();    // 16, bold, rounded: a card's heading
        static QFont headline();      // 15, semibold: a row's title, an alert's
        static QFont lead();          // 16: a text that opens a page
        static QFont callout();       // 14: running text of panes and menus
        static QFont badge();         // 14, semibold, rounded: a figure on a pill
        static QFont body();          // 13: the default text
        static QFont caption();       // 12: notes under or beside the text
        static QFont calloutStrong(); // 14, semibold
        static QFont bodyStrong();    // 13, semibold: a label, a chosen segment
        static QFont monoCaption();   // 12, semibold, fixed width: a shortcut
        static QFont captionStrong(); // 12, bold: an eyebrow, a section header
        static QFont smallLabel();    // 12, semibold: a label over what it names (a level bar)
        static QFont mono();          // 13, fixed width: times and codes
        static QFont monoDisplay();   // 28, bold, fixed width: a running clock

        // Lays out a line in every role font: the desktop's font database is
        // read and a font engine made for each face, as a window's first
        // drawing would otherwise do. Qt keeps font engines per thread: on
        // the thread that draws the views (the main thread).
        static void prepare();

        // The text sizes of transcript reading: 15, 17, 19.
        static const QList<double>& readingSizes();
        // The reading size nearest to `size`; a tie goes to the smaller size,
        // and a size that is not a number gives 15.
        static double nearestReadingSize(double size);
    };

    struct Motion {
        // A damped spring (response 0.3 s, damping fraction 0.75) run until
        // it has settled within a thousandth of its target.
        static const MotionCurve& spring();
        static const MotionCurve& fast();     // ease-out, 0.16 s
        static const MotionCurve& standard(); // ease-out, 0.18 s
        static const MotionCurve& slow();     // ease-out, 0.22 s
        static const MotionCurve& settle();   // ease-out, 0.6 s: words that settle into their final form

        static AppearTransition appearTransition(bool reduceMotion);

        // The spring's progress (0 at the start, 1 at the end, overshooting
        // a little between) at `progress` of its duration.
        static double springProgress(double progress);
    };

    struct PanelGlass {
        enum class Level { full, glass, clear };
        // The opacity of the panel surface colour at a level; the dark
        // appearance's column for the dark scheme, the light one otherwise.
        static double opacity(Level level, ColorScheme scheme);
    };

    // Hero and recording surfaces; the same in both appearances.
    static PaletteColor heroBlue();
    static PaletteColor heroBlueDeep();
    static DiagonalGradient heroGradient();
    static PaletteColor onRecordingInk();
    static PaletteColor onRecordingInkSecondary();
    static PaletteColor onRecordingFill();
    static PaletteColor onRecordingButtonFill();
    static PaletteColor onRecordingButtonInk();

    // The floating panels' surface: sRGB 23/255, 27/255, 54/255 in the dark
    // appearance, white in every other.
    static PaletteColor panelSurfaceColor();
};

} // namespace talvo::designkit
