/*
 * Gives QML its view of the design system through two kinds of type: small gadgets that group
 * related values, and QObject singletons that hand out those gadgets, single tokens and the
 * functions that need arguments. A read such as `DS.fonts.body` first gets a RoleFonts from the DS
 * singleton, then calls its static reader, which asks DS::Fonts. The properties are all CONSTANT,
 * so they carry no change signal; whatever depends on a setting or a state is a function taking it
 * as an argument. Two macros, undefined again after use, write the repeated property declarations.
 */
#pragma once

// The design system as QML sees it: the `Spacing`, `CornerRadius`,
// `SymbolSize`, `ButtonHeight`, `AvatarSize`, `WaveformFrame`, `AppPalette`
// and `DS` singletons. They hold no value of their own: each property and
// function hands on the C++ constant or decision, so QML and C++ read the
// same numbers. Main thread only (QML's).

#include "DesignKit/Components.h"
#include "DesignKit/DS.h"
#include "DesignKit/Interaction.h"
#include "DesignKit/Surfaces.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::designkit {

class Appearance;

// --- Value types for QML ------------------------------------------------------

struct RoleFonts {
    // Has no data members: an instance exists only so that QML has something to read the
    // properties from. The readers are static, which moc accepts, because its generated code calls
    // them through the instance. A new font needs both a Q_PROPERTY and a reader of the same name.
    Q_GADGET
    QML_VALUE_TYPE(roleFonts)
    Q_PROPERTY(QFont largeTitle READ largeTitle CONSTANT)
    Q_PROPERTY(QFont title READ title CONSTANT)
    Q_PROPERTY(QFont smallTitle READ smallTitle CONSTANT)
    Q_PROPERTY(QFont headline READ headline CONSTANT)
    Q_PROPERTY(QFont lead READ lead CONSTANT)
    Q_PROPERTY(QFont callout READ callout CONSTANT)
    Q_PROPERTY(QFont badge READ badge CONSTANT)
    Q_PROPERTY(QFont body READ body CONSTANT)
    Q_PROPERTY(QFont caption READ caption CONSTANT)
    Q_PROPERTY(QFont calloutStrong READ calloutStrong CONSTANT)
    Q_PROPERTY(QFont bodyStrong READ bodyStrong CONSTANT)
    Q_PROPERTY(QFont monoCaption READ monoCaption CONSTANT)
    Q_PROPERTY(QFont captionStrong READ captionStrong CONSTANT)
    Q_PROPERTY(QFont smallLabel READ smallLabel CONSTANT)
    Q_PROPERTY(QFont mono READ mono CONSTANT)
    Q_PROPERTY(QFont monoDisplay READ monoDisplay CONSTANT)
    Q_PROPERTY(QList<double> readingSizes READ readingSizes CONSTANT)
public:
    // Q_GADGET leaves the access private even in a struct, so the `public:` above is needed for
    // C++ code to call these readers.
    static QFont largeTitle() { return DS::Fonts::largeTitle(); }
    static QFont title() { return DS::Fonts::title(); }
    static QFont smallTitle() { return DS::Fonts::smallTitle(); }
    static QFont headline() { return DS::Fonts::headline(); }
    static QFont lead() { return DS::Fonts::lead(); }
    static QFont callout() { return DS::Fonts::callout(); }
    static QFont badge() { return DS::Fonts::badge(); }
    static QFont body() { return DS::Fonts::body(); }
    static QFont caption() { return DS::Fonts::caption(); }
    static QFont calloutStrong() { return DS::Fonts::calloutStrong(); }
    static QFont bodyStrong() { return DS::Fonts::bodyStrong(); }
    static QFont monoCaption() { return DS::Fonts::monoCaption(); }
    static QFont captionStrong() { return DS::Fonts::captionStrong(); }
    static QFont smallLabel() { return DS::Fonts::smallLabel(); }
    static QFont mono() { return DS::Fonts::mono(); }
    static QFont monoDisplay() { return DS::Fonts::monoDisplay(); }
    // Comes from DS::Fonts, as does the answer of DSSingleton::nearestReadingSize, so a size
    // picker and the rounding of a size draw on one source.
    static QList<double> readingSizes() { return DS::Fonts::readingSizes(); }
};

struct MotionCurveValue {
    // Unlike RoleFonts this gadget holds data: a copy of one MotionCurve, made by Motions::from.
    // The properties read the fields directly through MEMBER, so no readers are needed.
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QEasingCurve easing MEMBER easing CONSTANT)
public:
    // In milliseconds, the unit QML animations take. It is filled from `durationMs`; the 0 stands
    // only in a value made without a curve.
    int duration = 0;
    // A default QEasingCurve is linear.
    QEasingCurve easing;
};

struct Motions {
    // Each property builds a fresh MotionCurveValue, so QML reads `DS.motion.fast.duration` in
    // three steps: the empty Motions, the copied curve, its field. The property types are written
    // with their full namespace because moc records the name as it is spelled, and a short name
    // may not be matched to the registered type.
    Q_GADGET
    QML_VALUE_TYPE(motions)
    Q_PROPERTY(talvo::designkit::MotionCurveValue spring READ spring CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue fast READ fast CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue standard READ standard CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue slow READ slow CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue settle READ settle CONSTANT)
public:
    static MotionCurveValue spring() { return from(DS::Motion::spring()); }
    static MotionCurveValue fast() { return from(DS::Motion::fast()); }
    static MotionCurveValue standard() { return from(DS::Motion::standard()); }
    static MotionCurveValue slow() { return from(DS::Motion::slow()); }
    static MotionCurveValue settle() { return from(DS::Motion::settle()); }
    // The one place where a C++ curve becomes a QML value. The braces fill the fields by position,
    // so `duration` must stay declared before `easing`. It is neither a property nor invokable, so
    // QML does not see it.
    static MotionCurveValue from(const MotionCurve& curve) { return {curve.durationMs, curve.easing}; }
};

struct AppearTransitionValue {
    // The result of DSSingleton::appearTransition, which fills both fields by position from the
    // C++ AppearTransition. QML reads the two together: whether to scale, and from which scale to
    // start.
    Q_GADGET
    QML_VALUE_TYPE(appearTransition)
    Q_PROPERTY(bool scales MEMBER scales CONSTANT)
    Q_PROPERTY(double fromScale MEMBER fromScale CONSTANT)
public:
    bool scales = false;
    // 1 is an item's natural scale in QML, so a default value, with `scales` false, describes no
    // change of size.
    double fromScale = 1;
};

// Publishes a member the struct inherits, under the same name. `TALVO_METRIC(padding)` becomes
// `Q_PROPERTY(double padding MEMBER padding CONSTANT)`. The type is fixed as double, so an int, a
// font or a colour needs its own Q_PROPERTY. A name the base lacks fails when moc's output is
// compiled.
#define TALVO_METRIC(name) Q_PROPERTY(double name MEMBER name CONSTANT)

// The pattern of all the metrics types down to ShimmerValue: the numbers stay in the C++ base, and
// the derived struct adds only the meta-object and the QML name. A metric added to the base stays
// invisible to QML until it is listed here too.
struct CalloutMetricsValue : CalloutMetrics {
    Q_GADGET
    QML_VALUE_TYPE(calloutMetrics)
    TALVO_METRIC(padding)
    TALVO_METRIC(labelSpacing)
    TALVO_METRIC(cornerRadius)
};
// `font` uses READ instead of the macro because the base offers it as a function, not as a double
// member.
struct CapsuleMetricsValue : CapsuleMetrics {
    Q_GADGET
    QML_VALUE_TYPE(capsuleMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(verticalPadding)
    Q_PROPERTY(QFont font READ font CONSTANT)
};
// Gives QML the measures shared by the bars. The width of each bar depends on the space available,
// so it comes from DSSingleton::skeletonBarWidths instead.
struct SkeletonMetricsValue : SkeletonMetrics {
    Q_GADGET
    QML_VALUE_TYPE(skeletonMetrics)
    TALVO_METRIC(barHeight)
    TALVO_METRIC(spacing)
    TALVO_METRIC(lastBarMaxWidth)
};
// Holds measures only, like the two structs after it: no colour or font is published here, so QML
// takes those from AppPalette and `DS.fonts`.
struct RailCardMetricsValue : RailCardMetrics {
    Q_GADGET
    QML_VALUE_TYPE(railCardMetrics)
    TALVO_METRIC(railWidth)
    TALVO_METRIC(padding)
    TALVO_METRIC(spacing)
    TALVO_METRIC(headerSpacing)
    TALVO_METRIC(iconSize)
    TALVO_METRIC(cornerRadius)
};
struct EmptyHintMetricsValue : EmptyHintMetrics {
    Q_GADGET
    QML_VALUE_TYPE(emptyHintMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(iconSize)
};
struct BulletLabelMetricsValue : BulletLabelMetrics {
    Q_GADGET
    QML_VALUE_TYPE(bulletLabelMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(bulletSize)
};
// Mixes lengths with two opacities. The macro treats them alike, as doubles, so nothing but the
// name tells QML which is which.
struct KeyboardHintMetricsValue : KeyboardHintMetrics {
    Q_GADGET
    QML_VALUE_TYPE(keyboardHintMetrics)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(cornerRadius)
    TALVO_METRIC(borderOpacity)
    TALVO_METRIC(opacity)
};
// Letter spacing is published beside the font as a number of its own, and the font comes from a
// function of the base, as in CapsuleMetricsValue.
struct EyebrowMetricsValue : EyebrowMetrics {
    Q_GADGET
    QML_VALUE_TYPE(eyebrowMetrics)
    TALVO_METRIC(letterSpacing)
    Q_PROPERTY(QFont font READ font CONSTANT)
};
// The font property is called `valueFont`, not `font` as in the capsule and eyebrow metrics, so
// QML written for those does not fit this type unchanged.
struct KpiPillMetricsValue : KpiPillMetrics {
    Q_GADGET
    QML_VALUE_TYPE(kpiPillMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(minimumWidth)
    TALVO_METRIC(cornerRadius)
    Q_PROPERTY(QFont valueFont READ valueFont CONSTANT)
};
// Layout only; the look that goes with it comes from DSSingleton::heroCapsuleSurface, because that
// one depends on `prominent`.
struct HeroCapsuleMetricsValue : HeroCapsuleMetrics {
    Q_GADGET
    QML_VALUE_TYPE(heroCapsuleMetrics)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(spacing)
};
// The fixed half of a veiled section. The half that changes with the tint is the VeiledSectionLook
// returned by DSSingleton::veiledSection.
struct VeiledSectionMetricsValue : VeiledSectionMetrics {
    Q_GADGET
    QML_VALUE_TYPE(veiledSectionMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(padding)
    TALVO_METRIC(cornerRadius)
};
// Carries the constants of the shimmer, while the questions that need arguments (whether it shows,
// how wide the band is, where it stands) are the `shimmer...` functions of DSSingleton. Both sides
// use the same C++ Shimmer. No timer runs here: the phase is an argument that the caller supplies.
// `sweepMs` is an int and the two band colours come from functions, so none of the three can use
// TALVO_METRIC.
struct ShimmerValue : Shimmer {
    Q_GADGET
    QML_VALUE_TYPE(shimmer)
    TALVO_METRIC(startPhase)
    TALVO_METRIC(endPhase)
    Q_PROPERTY(int sweepMs MEMBER sweepMs CONSTANT)
    TALVO_METRIC(peakOpacity)
    Q_PROPERTY(talvo::designkit::PaletteColor bandPeak READ bandPeak CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor bandEdge READ bandEdge CONSTANT)
};

#undef TALVO_METRIC

// --- Singletons -----------------------------------------------------------------

// A token as QML reads it: its constant property and the reader that gives its
// value, named once.
#define TALVO_TOKEN(Type, name, value)                                                                                 \
    Q_PROPERTY(Type name READ name CONSTANT)                                                                           \
    static Type name() { return value; }

// The class cannot be called Spacing, since that name already belongs to the C++ constants it
// reads; QML_NAMED_ELEMENT gives QML the short name. The other singletons follow the same scheme.
// The QML engine creates the instance itself, so each class must stay default-constructible.
class SpacingSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Spacing)
    QML_SINGLETON
public:
    using QObject::QObject;
    // Expands to `Q_PROPERTY(double xxs READ xxs CONSTANT)` and `static double xxs() { return
    // Spacing::xxs; }`. As the reader is static, C++ can call `SpacingSingleton::xxs()` without an
    // instance. A constant added to the C++ Spacing needs its own line here before QML can read
    // it.
    TALVO_TOKEN(double, xxs, Spacing::xxs)
    TALVO_TOKEN(double, xs, Spacing::xs)
    TALVO_TOKEN(double, sm, Spacing::sm)
    TALVO_TOKEN(double, md, Spacing::md)
    TALVO_TOKEN(double, lg, Spacing::lg)
    TALVO_TOKEN(double, xl, Spacing::xl)
    TALVO_TOKEN(double, tightGap, Spacing::tightGap)
    TALVO_TOKEN(double, inlineGap, Spacing::inlineGap)
    TALVO_TOKEN(double, blockGap, Spacing::blockGap)
};

// Shares the step names xs to xl with Spacing, so `CornerRadius.md` and `Spacing.md` are separate
// tokens, each read from its own C++ constant.
class CornerRadiusSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CornerRadius)
    QML_SINGLETON
public:
    using QObject::QObject;
    TALVO_TOKEN(double, xs, CornerRadius::xs)
    TALVO_TOKEN(double, sm, CornerRadius::sm)
    TALVO_TOKEN(double, md, CornerRadius::md)
    TALVO_TOKEN(double, lg, CornerRadius::lg)
    TALVO_TOKEN(double, xl, CornerRadius::xl)
    TALVO_TOKEN(double, xxl, CornerRadius::xxl)
};

class SymbolSizeSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SymbolSize)
    QML_SINGLETON
public:
    using QObject::QObject;
    // The names repeat those of the spacing and radius scales, with `xxl` and `display` above
    // them; the macro's third argument decides which C++ scale is read, so a line copied between
    // these classes must have its prefix changed.
    TALVO_TOKEN(double, xxs, SymbolSize::xxs)
    TALVO_TOKEN(double, xs, SymbolSize::xs)
    TALVO_TOKEN(double, sm, SymbolSize::sm)
    TALVO_TOKEN(double, md, SymbolSize::md)
    TALVO_TOKEN(double, lg, SymbolSize::lg)
    TALVO_TOKEN(double, xl, SymbolSize::xl)
    TALVO_TOKEN(double, xxl, SymbolSize::xxl)
    TALVO_TOKEN(double, display, SymbolSize::display)
};

// These are the heights meant for the `height` argument of DSSingleton::button, which takes any
// double and does not check that it is one of them.
class ButtonHeightSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonHeight)
    QML_SINGLETON
public:
    using QObject::QObject;
    TALVO_TOKEN(double, compact, ButtonHeight::compact)
    TALVO_TOKEN(double, regular, ButtonHeight::regular)
    TALVO_TOKEN(double, large, ButtonHeight::large)
    TALVO_TOKEN(double, prominent, ButtonHeight::prominent)
    TALVO_TOKEN(double, field, ButtonHeight::field)
    TALVO_TOKEN(double, hitArea, ButtonHeight::hitArea)
};

class AvatarSizeSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarSize)
    QML_SINGLETON
public:
    using QObject::QObject;
    // Plain numbers, one per avatar: a single value serves for both width and height.
    TALVO_TOKEN(double, small, AvatarSize::small)
    TALVO_TOKEN(double, regular, AvatarSize::regular)
    TALVO_TOKEN(double, large, AvatarSize::large)
};

class WaveformFrameSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WaveformFrame)
    QML_SINGLETON
public:
    using QObject::QObject;
    // The card has a height only, so its width is left to the layout; panel, status and chip each
    // have a width and a height.
    TALVO_TOKEN(double, cardHeight, WaveformFrame::cardHeight)
    TALVO_TOKEN(double, panelWidth, WaveformFrame::panelWidth)
    TALVO_TOKEN(double, panelHeight, WaveformFrame::panelHeight)
    TALVO_TOKEN(double, statusWidth, WaveformFrame::statusWidth)
    TALVO_TOKEN(double, statusHeight, WaveformFrame::statusHeight)
    TALVO_TOKEN(double, chipWidth, WaveformFrame::chipWidth)
    TALVO_TOKEN(double, chipHeight, WaveformFrame::chipHeight)
};

// Hands out PaletteColor, not QColor, and its functions take PaletteColor as well, so calls can be
// nested: `AppPalette.withOpacity(AppPalette.accent, 0.5)`. A colour that starts as a QColor
// enters this chain through `plain`, one given as a pair of numbers through `dynamic`.
class AppPaletteSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppPalette)
    QML_SINGLETON
public:
    using QObject::QObject;
    // Here the third argument is a call, run at each read, not a constant. CONSTANT gives QML no
    // signal to read again, so these functions must keep returning an equal PaletteColor while the
    // program runs; a switch between light and dark has to be handled where the PaletteColor is
    // drawn.
    TALVO_TOKEN(talvo::designkit::PaletteColor, accent, AppPalette::accent())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentInk, AppPalette::accentInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentDeep, AppPalette::accentDeep())
    TALVO_TOKEN(talvo::designkit::PaletteColor, amber, AppPalette::amber())
    TALVO_TOKEN(talvo::designkit::PaletteColor, amberInk, AppPalette::amberInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, success, AppPalette::success())
    TALVO_TOKEN(talvo::designkit::PaletteColor, successInk, AppPalette::successInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, warning, AppPalette::warning())
    TALVO_TOKEN(talvo::designkit::PaletteColor, warningInk, AppPalette::warningInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, danger, AppPalette::danger())
    TALVO_TOKEN(talvo::designkit::PaletteColor, dangerInk, AppPalette::dangerInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, destructiveFill, AppPalette::destructiveFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, focusRing, AppPalette::focusRing())
    TALVO_TOKEN(talvo::designkit::PaletteColor, clear, AppPalette::clear())
    TALVO_TOKEN(talvo::designkit::PaletteColor, hoverFill, AppPalette::hoverFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, cardFill, AppPalette::cardFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, hairline, AppPalette::hairline())
    TALVO_TOKEN(talvo::designkit::PaletteColor, divider, AppPalette::divider())
    TALVO_TOKEN(talvo::designkit::PaletteColor, cardBorder, AppPalette::cardBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, popupBorder, AppPalette::popupBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentTint, AppPalette::accentTint())
    TALVO_TOKEN(talvo::designkit::PaletteColor, activeFill, AppPalette::activeFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, controlBorder, AppPalette::controlBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, trackFill, AppPalette::trackFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, textSelection, AppPalette::textSelection())
    TALVO_TOKEN(talvo::designkit::PaletteColor, warningFill, AppPalette::warningFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, dangerFill, AppPalette::dangerFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, fieldSelection, AppPalette::fieldSelection())
    TALVO_TOKEN(talvo::designkit::PaletteColor, successFill, AppPalette::successFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentWash, AppPalette::accentWash())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentFill, AppPalette::accentFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentBorder, AppPalette::accentBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentOutline, AppPalette::accentOutline())
    TALVO_TOKEN(talvo::designkit::PaletteColor, inputBorder, AppPalette::inputBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, inputFocusRing, AppPalette::inputFocusRing())
    TALVO_TOKEN(talvo::designkit::PaletteColor, pendingLine, AppPalette::pendingLine())
    TALVO_TOKEN(talvo::designkit::PaletteColor, pillShadow, AppPalette::pillShadow())
    TALVO_TOKEN(talvo::designkit::PaletteColor, windowBackground, AppPalette::windowBackground())
    TALVO_TOKEN(talvo::designkit::PaletteColor, underPageBackground, AppPalette::underPageBackground())
    TALVO_TOKEN(talvo::designkit::PaletteColor, controlBackground, AppPalette::controlBackground())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightBackground, AppPalette::nightBackground())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightSurface, AppPalette::nightSurface())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInk, AppPalette::nightInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkSecondary, AppPalette::nightInkSecondary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkTertiary, AppPalette::nightInkTertiary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightFill, AppPalette::nightFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightFillSubtle, AppPalette::nightFillSubtle())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightSelection, AppPalette::nightSelection())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkLead, AppPalette::nightInkLead())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkSubtitle, AppPalette::nightInkSubtitle())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkQuiet, AppPalette::nightInkQuiet())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkDetail, AppPalette::nightInkDetail())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightInkEyebrow, AppPalette::nightInkEyebrow())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightSymbol, AppPalette::nightSymbol())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightRowFill, AppPalette::nightRowFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightRowFillSelected, AppPalette::nightRowFillSelected())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightBorder, AppPalette::nightBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightBorderSelected, AppPalette::nightBorderSelected())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightRadioRing, AppPalette::nightRadioRing())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightStepReached, AppPalette::nightStepReached())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightStepAhead, AppPalette::nightStepAhead())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightStepAheadBorder, AppPalette::nightStepAheadBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightTrack, AppPalette::nightTrack())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightPlane, AppPalette::nightPlane())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightPlaneSolid, AppPalette::nightPlaneSolid())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightPlaneBorder, AppPalette::nightPlaneBorder())
    TALVO_TOKEN(talvo::designkit::PaletteColor, nightScrim, AppPalette::nightScrim())
    TALVO_TOKEN(talvo::designkit::PaletteColor, scrim, AppPalette::scrim())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onAccentInk, AppPalette::onAccentInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onAccentMark, AppPalette::onAccentMark())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentSheenStart, AppPalette::accentSheenStart())
    TALVO_TOKEN(talvo::designkit::PaletteColor, accentSheenEnd, AppPalette::accentSheenEnd())
    TALVO_TOKEN(talvo::designkit::PaletteColor, switchKnob, AppPalette::switchKnob())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemGreen, AppPalette::systemGreen())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemOrange, AppPalette::systemOrange())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemRed, AppPalette::systemRed())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemPurple, AppPalette::systemPurple())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemMint, AppPalette::systemMint())
    TALVO_TOKEN(talvo::designkit::PaletteColor, systemBlue, AppPalette::systemBlue())
    TALVO_TOKEN(talvo::designkit::PaletteColor, primary, AppPalette::primary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, secondary, AppPalette::secondary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, tertiary, AppPalette::tertiary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, quaternary, AppPalette::quaternary())

    // 0xRRGGBB values; QML numbers are doubles, so they are checked here.
    Q_INVOKABLE talvo::designkit::PaletteColor dynamic(double light, double dark) const;
    // Derives a colour from the tint it is given, unlike tokens such as `accentInk`, which are
    // fixed.
    Q_INVOKABLE talvo::designkit::PaletteColor ink(const talvo::designkit::PaletteColor& tint) const;
    // `kind` is a free string and is not checked here: what an unknown or empty one gives is
    // decided in AppPalette::entityColor. The same holds for `taskKindColor`.
    Q_INVOKABLE talvo::designkit::PaletteColor entityColor(const QString& kind) const;
    Q_INVOKABLE talvo::designkit::PaletteColor taskKindColor(const QString& kind) const;
    // A colour from outside the palette, drawn as it is in every appearance.
    Q_INVOKABLE talvo::designkit::PaletteColor plain(const QColor& color) const;
    // Returns a new colour and leaves the argument as it was. The opacity is handed on as given,
    // without a range check such as the one in `dynamic`.
    Q_INVOKABLE talvo::designkit::PaletteColor withOpacity(const talvo::designkit::PaletteColor& color,
                                                           double opacity) const;
};

// Collects what has no singleton of its own: the gadgets above, single tokens, and the decisions
// that need arguments. Settings such as `reduceMotion`, `reduceTransparency` and `dark` are
// parameters, never looked up here. That keeps QML up to date: a binding runs again when a
// property it reads changes, so passing the setting in makes the result follow it.
class DSSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DS)
    QML_SINGLETON
public:
    // QML only accepts enumerators that begin with a capital, while the C++ CalloutTone uses lower
    // case, so the enum is repeated and DSSingleton::callout translates. A tone added here must
    // get a case there too, or it is drawn as Info.
    enum class Tone { Info, Warning, Error };
    Q_ENUM(Tone)
    enum class ButtonKind { Primary, Secondary, Destructive, OnRecording, OnRecordingSecondary };
    // Within this class the enum hides designkit::ButtonKind. A new kind needs a case in `button`,
    // otherwise it comes out as Primary.
    Q_ENUM(ButtonKind)
    enum class GlassLevel { Full, Glass, Clear };
    // Full comes first and so has the value 0; it is also the level that `panelGlass` uses for a
    // number it does not know.
    Q_ENUM(GlassLevel)

    using QObject::QObject;
    // Some values carry a `designkit::` prefix because the generated reader has the same name as
    // the constant: without it, `systemGlassAvailable` in the body would mean the reader itself. A
    // `{}` value becomes `return {};`, a default-made gadget. Braces do not protect commas from
    // the preprocessor, so a value like `{1, 2}` would be split into extra macro arguments.
    TALVO_TOKEN(double, timecodeColumnWidth, DS::timecodeColumnWidth)
    TALVO_TOKEN(double, speakerColumnWidth, DS::speakerColumnWidth)
    TALVO_TOKEN(bool, systemGlassAvailable, designkit::systemGlassAvailable)
    TALVO_TOKEN(talvo::designkit::RoleFonts, fonts, {})
    TALVO_TOKEN(talvo::designkit::Motions, motion, {})
    TALVO_TOKEN(talvo::designkit::PaletteColor, heroBlue, DS::heroBlue())
    TALVO_TOKEN(talvo::designkit::PaletteColor, heroBlueDeep, DS::heroBlueDeep())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onRecordingInk, DS::onRecordingInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onRecordingInkSecondary, DS::onRecordingInkSecondary())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onRecordingFill, DS::onRecordingFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onRecordingButtonFill, DS::onRecordingButtonFill())
    TALVO_TOKEN(talvo::designkit::PaletteColor, onRecordingButtonInk, DS::onRecordingButtonInk())
    TALVO_TOKEN(talvo::designkit::PaletteColor, panelSurfaceColor, DS::panelSurfaceColor())
    TALVO_TOKEN(talvo::designkit::PaletteColor, heroForeground, HeroSurfaceLook::foreground())
    TALVO_TOKEN(talvo::designkit::PaletteColor, heroBorder, HeroSurfaceLook::border())
    TALVO_TOKEN(double, regularMaterialOpacity, designkit::regularMaterialOpacity)
    TALVO_TOKEN(double, recordingDotDiameter, RecordingDotMetrics::diameter)
    TALVO_TOKEN(double, pressedScale, Press::pressedScale)
    TALVO_TOKEN(talvo::designkit::CalloutMetricsValue, calloutMetrics, {})
    TALVO_TOKEN(talvo::designkit::CapsuleMetricsValue, capsuleMetrics, {})
    TALVO_TOKEN(talvo::designkit::SkeletonMetricsValue, skeletonMetrics, {})
    TALVO_TOKEN(talvo::designkit::RailCardMetricsValue, railCardMetrics, {})
    TALVO_TOKEN(talvo::designkit::EmptyHintMetricsValue, emptyHintMetrics, {})
    TALVO_TOKEN(talvo::designkit::BulletLabelMetricsValue, bulletLabelMetrics, {})
    TALVO_TOKEN(talvo::designkit::KeyboardHintMetricsValue, keyboardHintMetrics, {})
    TALVO_TOKEN(talvo::designkit::EyebrowMetricsValue, eyebrowMetrics, {})
    TALVO_TOKEN(talvo::designkit::KpiPillMetricsValue, kpiPillMetrics, {})
    TALVO_TOKEN(talvo::designkit::HeroCapsuleMetricsValue, heroCapsuleMetrics, {})
    TALVO_TOKEN(talvo::designkit::VeiledSectionMetricsValue, veiledSectionMetrics, {})
    TALVO_TOKEN(talvo::designkit::ShimmerValue, shimmer, {})

    Q_INVOKABLE double nearestReadingSize(double size) const;
    // A design size in pixels at the desktop's font size (DS::scaledPixelSize).
    Q_INVOKABLE int scaledPixelSize(double designSize) const;
    // With `reduceMotion` as an argument, an item can choose its transition in one binding instead
    // of holding two versions.
    Q_INVOKABLE talvo::designkit::AppearTransitionValue appearTransition(bool reduceMotion) const;
    // The enum is written with its full scope for moc, which records parameter types as they are
    // spelled; the same goes for the other parameters and results of this class's own types.
    Q_INVOKABLE talvo::designkit::CalloutLook callout(talvo::designkit::DSSingleton::Tone tone) const;
    Q_INVOKABLE talvo::designkit::TintLook statusCapsule(const talvo::designkit::PaletteColor& tint) const;
    // A plain list: the Repeater takes no list of numbers as its model.
    Q_INVOKABLE QVariantList skeletonBarWidths(int lines, double availableWidth) const;
    // For example `DS.button(DS.Secondary, ButtonHeight.regular)` gives a style with the C++ kind
    // `secondary` and that height.
    Q_INVOKABLE talvo::designkit::DSButtonStyle button(talvo::designkit::DSSingleton::ButtonKind kind,
                                                       double height) const;
    // A drop-down menu's place in its window (designkit::menuFrame).
    Q_INVOKABLE QRectF menuFrame(const QRectF& anchor, const QSizeF& natural, const QSizeF& window,
                                 bool trailing) const;
    // Takes only the state, not the kind, so buttons of every kind fade alike. `pressScale` works
    // the same way for the size.
    Q_INVOKABLE double buttonOpacity(bool enabled, bool pressed) const;
    Q_INVOKABLE double pressScale(bool pressed) const;
    // Needs a tint, while `cardChrome` takes no argument and so is the same for every card.
    Q_INVOKABLE talvo::designkit::CardSurfaceLook cardSurface(const talvo::designkit::PaletteColor& tint,
                                                              bool reduceTransparency) const;
    Q_INVOKABLE talvo::designkit::BorderedFill cardChrome() const;
    // Two independent switches besides the level: `dark` picks the colour scheme, while
    // `reduceTransparency` and `opaque` are handed on separately, so the C++ side can tell the
    // setting from the caller's own wish.
    Q_INVOKABLE talvo::designkit::PanelGlassLook panelGlass(talvo::designkit::DSSingleton::GlassLevel level, bool dark,
                                                            bool reduceTransparency, bool opaque) const;
    Q_INVOKABLE talvo::designkit::HeroCapsuleLook heroCapsuleSurface(bool prominent) const;
    Q_INVOKABLE talvo::designkit::VeiledSectionLook veiledSection(const talvo::designkit::PaletteColor& tint) const;
    // Returns a BorderedFill, as `cardChrome` does, so one QML item can draw either result.
    Q_INVOKABLE talvo::designkit::BorderedFill hover(const talvo::designkit::PaletteColor& tint) const;
    // A duration in milliseconds that can go straight into a QML animation.
    Q_INVOKABLE int hoverFadeMs(bool reduceMotion) const;
    Q_INVOKABLE bool shimmerShows(bool active, bool reduceMotion) const;
    // Depends on the width alone, so it need not be worked out again at each step of the sweep;
    // `shimmerBandX` also takes the phase and has to be called for each new one.
    Q_INVOKABLE double shimmerBandWidth(double width) const;
    Q_INVOKABLE double shimmerBandX(double width, double phase) const;
    // The image source of a symbol drawn in `color` (see SymbolIcons.h).
    Q_INVOKABLE QUrl symbolSource(const QString& symbol, const QColor& color) const;
};

#undef TALVO_TOKEN

} // namespace talvo::designkit
