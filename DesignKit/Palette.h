#pragma once

// The app's named colours. A palette colour is a token, not a QColor: it
// says what the colour is (a light/dark pair, a fixed colour, a system
// colour, a text style, a desktop background) and is turned into a QColor
// only where a view draws it, for that view's appearance. Two tokens are
// equal when they are the same token: a colour made anew from the same
// values is a different colour, which is what the readable-ink lookup relies
// on. Tokens are immutable and may be copied and read from any thread.

#include <QColor>
#include <QString>
#include <QtQmlIntegration>

#include <memory>

namespace talvo::designkit {

// A colour from channels of 0 to 255 and an opacity of 0 to 1, as the design
// values are written.
QColor rgb255(int red, int green, int blue, double alpha = 1.0);

// The appearance a view is drawn in. "No preference" is neither light nor
// dark: every dynamic colour takes its light value in it.
enum class ColorScheme { light, dark, noPreference };

// The colours of the desktop's own palette that some tokens stand for, for
// one appearance (see DesktopColors::forScheme).
struct DesktopColors {
    QColor window;
    QColor underPage;
    QColor control;
    QColor text;

    // Our own values, for an appearance the desktop's palette does not match.
    static DesktopColors fallback(ColorScheme scheme);
    // The desktop palette's colours when its window colour agrees with the
    // scheme (dark window for the dark scheme, light otherwise), else the
    // fallback: text drawn with a light palette's black on a dark surface
    // would be unreadable.
    static DesktopColors forScheme(ColorScheme scheme, const QColor& paletteWindow, const QColor& paletteBase,
                                   const QColor& paletteText);
    bool operator==(const DesktopColors&) const = default;
};

// Whether a colour counts as dark (its HSL lightness below one half).
bool isDarkColor(const QColor& color);

class PaletteColor {
    Q_GADGET
    QML_VALUE_TYPE(paletteColor)
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(bool valid READ isValid CONSTANT)
public:
    enum class Kind {
        none,    // no colour (an optional tint that was not given)
        dynamic, // a light and a dark value
        fixed,   // the same value in both appearances
        system,  // one of the system colours or text styles, see SystemRole
        plain,   // a colour from outside the palette, drawn as it is
    };
    enum class SystemRole {
        green,
        orange,
        red,
        purple,
        mint,
        blue,
        primary, // the text colour and its three lighter styles
        secondary,
        tertiary,
        quaternary,
        windowBackground,
        underPageBackground,
        controlBackground,
    };

    PaletteColor() = default;

    // A new colour with a light and a dark 0xRRGGBB value.
    static PaletteColor dynamic(quint32 light, quint32 dark, QString name = {});
    static PaletteColor fixed(const QColor& color, QString name = {});
    static PaletteColor system(SystemRole role);
    static PaletteColor plain(const QColor& color);

    // A new colour: this one with its opacity multiplied by `opacity`.
    PaletteColor withOpacity(double opacity) const;

    Kind kind() const;
    bool isValid() const { return kind() != Kind::none; }
    QString name() const;
    SystemRole systemRole() const; // meaningful for Kind::system only

    // The colour a view in `scheme` draws, with `desktop` the desktop colours
    // for that scheme. An invalid token resolves to transparent.
    QColor resolve(ColorScheme scheme, const DesktopColors& desktop) const;
    // For tokens that do not depend on the desktop palette.
    QColor resolve(ColorScheme scheme) const;

    bool operator==(const PaletteColor& other) const { return token_ == other.token_; }
    bool operator!=(const PaletteColor& other) const { return token_ != other.token_; }

    struct Token;

private:
    explicit PaletteColor(std::shared_ptr<const Token> token) : token_(std::move(token)) {}
    std::shared_ptr<const Token> token_;
};

// The palette. Every colour below is one token made on first use and shared
// for the life of the process, so that comparing with it is meaningful.
struct AppPalette {
    static PaletteColor accent();
    static PaletteColor accentInk();
    static PaletteColor accentDeep();
    static PaletteColor amber();
    static PaletteColor amberInk();
    static PaletteColor success();
    static PaletteColor successInk();
    static PaletteColor warning();
    static PaletteColor warningInk();
    static PaletteColor danger();
    static PaletteColor dangerInk();
    static PaletteColor destructiveFill();
    // The keyboard focus ring: at least 3:1 against the window in both
    // appearances.
    static PaletteColor focusRing();

    static PaletteColor windowBackground();
    static PaletteColor underPageBackground();
    static PaletteColor controlBackground();

    static PaletteColor nightBackground();
    static PaletteColor nightSurface();
    static PaletteColor nightInk();
    static PaletteColor nightInkSecondary();
    static PaletteColor nightInkTertiary();
    static PaletteColor nightFill();
    static PaletteColor nightFillSubtle();
    static PaletteColor nightSelection();
    // The onboarding's page on navy: its texts, rows, steps and plane, white
    // (the plane black) at the opacity of a role.
    static PaletteColor nightInkLead();         // white at 0.78: the text that asks, under a row's title
    static PaletteColor nightInkSubtitle();     // white at 0.75: a page's subtitle, the step counter, a row's status
    static PaletteColor nightInkQuiet();        // white at 0.72: a text button beside the main one, a message
    static PaletteColor nightInkDetail();       // white at 0.7: a row's detail under its title
    static PaletteColor nightInkEyebrow();      // white at 0.6: a page's eyebrow
    static PaletteColor nightSymbol();          // white at 0.9: a row's symbol while its state gives it no colour
    static PaletteColor nightRowFill();         // white at 0.08: a row on the plane
    static PaletteColor nightRowFillSelected(); // white at 0.18: a chosen row, a granted permission
    static PaletteColor nightBorder();          // white at 0.14: a row's, a popover's, an avatar's outline
    static PaletteColor nightBorderSelected();  // white at 0.55: a chosen row's outline
    static PaletteColor nightRadioRing();       // white at 0.5: the ring of a choice not taken
    static PaletteColor nightStepReached();     // white at 0.95: a step of the progress reached
    static PaletteColor nightStepAhead();       // white at 0.12: a step still ahead
    static PaletteColor nightStepAheadBorder(); // white at 0.4: its outline
    static PaletteColor nightTrack();           // white at 0.2: the empty track of a progress bar
    static PaletteColor nightPlane();           // black at 0.25: the plane a page lies on
    static PaletteColor nightPlaneSolid();      // black at 0.6: the same with reduced transparency
    static PaletteColor nightPlaneBorder();     // white at 0.18: the plane's and its sheet's outline
    static PaletteColor nightScrim();           // black at 0.45: under a sheet over the page

    // The same in both appearances.
    static PaletteColor scrim();            // black at 0.25: under a sheet, an alert or the palette
    static PaletteColor onAccentInk();      // white: text and symbols on the accent or the deep accent
    static PaletteColor onAccentMark();     // white at 0.9: a mark beside that text (the current stage's dot)
    static PaletteColor accentSheenStart(); // white at 0.18: the sheen over the deep accent, top leading
    static PaletteColor accentSheenEnd();   // black at 0.14: the same sheen, bottom trailing
    static PaletteColor switchKnob();       // white: a switch's knob, on or off

    // No colour: a fill or an outline that is not drawn.
    static PaletteColor clear() { return {}; }
    // Named tints: the text colour or the accent at the opacity of a role,
    // one token each, so that a role is drawn alike everywhere.
    static PaletteColor hoverFill();      // primary at 0.06: under the pointer: a button's or a row's square
    static PaletteColor cardFill();       // primary at 0.04: a faint card or box on the window
    static PaletteColor hairline();       // primary at 0.1: a one-pixel divider between rows or panes
    static PaletteColor divider();        // primary at 0.12: a control's outline, a sheet's header rule
    static PaletteColor cardBorder();     // primary at 0.08: the outline of a card of rows
    static PaletteColor popupBorder();    // primary at 0.14: the outline of a sheet, an alert or a popover
    static PaletteColor accentTint();     // accent at 0.12: a chip or badge on the accent
    static PaletteColor activeFill();     // accent at 0.14: a button that is on, an item that is chosen
    static PaletteColor controlBorder();  // primary at 0.18: the outline of a secondary button, a field, a chip
    static PaletteColor trackFill();      // primary at 0.15: the empty track of a bar or a countdown
    static PaletteColor textSelection();  // accent at 0.35: selected text
    static PaletteColor fieldSelection(); // accent at 0.5: selected text in a text field
    static PaletteColor warningFill();    // warning at 0.1: a warning notice's or callout's ground
    static PaletteColor dangerFill();     // danger at 0.1: an error callout's ground, a failed step's card
    static PaletteColor successFill();    // success at 0.1: a notice of something done
    static PaletteColor accentWash();     // accent at 0.06: a band across a pane, the live digest's
    static PaletteColor accentFill();     // accent at 0.1: an info callout's ground, the user's own turn
    static PaletteColor accentBorder();   // accent at 0.3: the outline of a card on accentFill
    static PaletteColor accentOutline();  // accent at 0.5: an outlined capsule in the accent
    static PaletteColor inputBorder();    // secondary at 0.2: a large rounded input's outline at rest
    static PaletteColor inputFocusRing(); // accent at 0.65: the same input's outline with the focus
    static PaletteColor pendingLine();    // secondary at 0.6: the dotted line under words still being heard
    static PaletteColor pillShadow();     // black at 0.12: the shadow under a pill that floats over rows

    // The system colours and the text styles, one token each.
    static PaletteColor systemGreen() { return success(); }
    static PaletteColor systemOrange() { return warning(); }
    static PaletteColor systemRed() { return danger(); }
    static PaletteColor systemPurple();
    static PaletteColor systemMint();
    static PaletteColor systemBlue();
    static PaletteColor primary();
    static PaletteColor secondary();
    static PaletteColor tertiary();
    static PaletteColor quaternary();

    static PaletteColor dynamic(quint32 light, quint32 dark) { return PaletteColor::dynamic(light, dark); }

    // The readable ink of a tint: the ink of the accent, amber, green, orange
    // or red token, or the colour itself for any other.
    static PaletteColor ink(const PaletteColor& tint);

    // Exact, case-sensitive lookups of a CRM entity kind and a task kind; the
    // secondary style for any other string.
    static PaletteColor entityColor(const QString& kind);
    static PaletteColor taskKindColor(const QString& kind);
};

} // namespace talvo::designkit
