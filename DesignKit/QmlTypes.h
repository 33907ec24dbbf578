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
    Q_PROPERTY(QFont mono READ mono CONSTANT)
    Q_PROPERTY(QFont monoDisplay READ monoDisplay CONSTANT)
    Q_PROPERTY(QList<double> readingSizes READ readingSizes CONSTANT)
public:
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
    static QFont mono() { return DS::Fonts::mono(); }
    static QFont monoDisplay() { return DS::Fonts::monoDisplay(); }
    static QList<double> readingSizes() { return DS::Fonts::readingSizes(); }
};

struct MotionCurveValue {
    Q_GADGET
    QML_VALUE_TYPE(motionCurve)
    Q_PROPERTY(int duration MEMBER duration CONSTANT)
    Q_PROPERTY(QEasingCurve easing MEMBER easing CONSTANT)
public:
    int duration = 0;
    QEasingCurve easing;
};

struct Motions {
    Q_GADGET
    QML_VALUE_TYPE(motions)
    Q_PROPERTY(talvo::designkit::MotionCurveValue spring READ spring CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue fast READ fast CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue standard READ standard CONSTANT)
    Q_PROPERTY(talvo::designkit::MotionCurveValue slow READ slow CONSTANT)
public:
    static MotionCurveValue spring() { return from(DS::Motion::spring()); }
    static MotionCurveValue fast() { return from(DS::Motion::fast()); }
    static MotionCurveValue standard() { return from(DS::Motion::standard()); }
    static MotionCurveValue slow() { return from(DS::Motion::slow()); }
    static MotionCurveValue from(const MotionCurve& curve) { return {curve.durationMs, curve.easing}; }
};

struct AppearTransitionValue {
    Q_GADGET
    QML_VALUE_TYPE(appearTransition)
    Q_PROPERTY(bool scales MEMBER scales CONSTANT)
    Q_PROPERTY(double fromScale MEMBER fromScale CONSTANT)
public:
    bool scales = false;
    double fromScale = 1;
};

#define TALVO_METRIC(name) Q_PROPERTY(double name MEMBER name CONSTANT)

struct CalloutMetricsValue : CalloutMetrics {
    Q_GADGET
    QML_VALUE_TYPE(calloutMetrics)
    TALVO_METRIC(padding)
    TALVO_METRIC(labelSpacing)
    TALVO_METRIC(cornerRadius)
};
struct CapsuleMetricsValue : CapsuleMetrics {
    Q_GADGET
    QML_VALUE_TYPE(capsuleMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(verticalPadding)
    Q_PROPERTY(QFont font READ font CONSTANT)
};
struct SkeletonMetricsValue : SkeletonMetrics {
    Q_GADGET
    QML_VALUE_TYPE(skeletonMetrics)
    TALVO_METRIC(barHeight)
    TALVO_METRIC(spacing)
    TALVO_METRIC(lastBarMaxWidth)
};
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
struct KeyboardHintMetricsValue : KeyboardHintMetrics {
    Q_GADGET
    QML_VALUE_TYPE(keyboardHintMetrics)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(cornerRadius)
    TALVO_METRIC(borderOpacity)
    TALVO_METRIC(opacity)
};
struct EyebrowMetricsValue : EyebrowMetrics {
    Q_GADGET
    QML_VALUE_TYPE(eyebrowMetrics)
    TALVO_METRIC(letterSpacing)
    Q_PROPERTY(QFont font READ font CONSTANT)
};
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
struct HeroCapsuleMetricsValue : HeroCapsuleMetrics {
    Q_GADGET
    QML_VALUE_TYPE(heroCapsuleMetrics)
    TALVO_METRIC(verticalPadding)
    TALVO_METRIC(horizontalPadding)
    TALVO_METRIC(spacing)
};
struct VeiledSectionMetricsValue : VeiledSectionMetrics {
    Q_GADGET
    QML_VALUE_TYPE(veiledSectionMetrics)
    TALVO_METRIC(spacing)
    TALVO_METRIC(padding)
    TALVO_METRIC(cornerRadius)
};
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

class SpacingSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Spacing)
    QML_SINGLETON
    Q_PROPERTY(double xxs READ xxs CONSTANT)
    Q_PROPERTY(double xs READ xs CONSTANT)
    Q_PROPERTY(double sm READ sm CONSTANT)
    Q_PROPERTY(double md READ md CONSTANT)
    Q_PROPERTY(double lg READ lg CONSTANT)
    Q_PROPERTY(double xl READ xl CONSTANT)
    Q_PROPERTY(double tightGap READ tightGap CONSTANT)
    Q_PROPERTY(double inlineGap READ inlineGap CONSTANT)
    Q_PROPERTY(double blockGap READ blockGap CONSTANT)
public:
    using QObject::QObject;
    static double tightGap() { return Spacing::tightGap; }
    static double inlineGap() { return Spacing::inlineGap; }
    static double blockGap() { return Spacing::blockGap; }
    static double xxs() { return Spacing::xxs; }
    static double xs() { return Spacing::xs; }
    static double sm() { return Spacing::sm; }
    static double md() { return Spacing::md; }
    static double lg() { return Spacing::lg; }
    static double xl() { return Spacing::xl; }
};

class CornerRadiusSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(CornerRadius)
    QML_SINGLETON
    Q_PROPERTY(double xs READ xs CONSTANT)
    Q_PROPERTY(double sm READ sm CONSTANT)
    Q_PROPERTY(double md READ md CONSTANT)
    Q_PROPERTY(double lg READ lg CONSTANT)
    Q_PROPERTY(double xl READ xl CONSTANT)
    Q_PROPERTY(double xxl READ xxl CONSTANT)
public:
    using QObject::QObject;
    static double xs() { return CornerRadius::xs; }
    static double sm() { return CornerRadius::sm; }
    static double md() { return CornerRadius::md; }
    static double lg() { return CornerRadius::lg; }
    static double xl() { return CornerRadius::xl; }
    static double xxl() { return CornerRadius::xxl; }
};

class SymbolSizeSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(SymbolSize)
    QML_SINGLETON
    Q_PROPERTY(double xxs READ xxs CONSTANT)
    Q_PROPERTY(double xs READ xs CONSTANT)
    Q_PROPERTY(double sm READ sm CONSTANT)
    Q_PROPERTY(double md READ md CONSTANT)
    Q_PROPERTY(double lg READ lg CONSTANT)
    Q_PROPERTY(double xl READ xl CONSTANT)
    Q_PROPERTY(double xxl READ xxl CONSTANT)
    Q_PROPERTY(double display READ display CONSTANT)
public:
    using QObject::QObject;
    static double xxs() { return SymbolSize::xxs; }
    static double xs() { return SymbolSize::xs; }
    static double sm() { return SymbolSize::sm; }
    static double md() { return SymbolSize::md; }
    static double lg() { return SymbolSize::lg; }
    static double xl() { return SymbolSize::xl; }
    static double xxl() { return SymbolSize::xxl; }
    static double display() { return SymbolSize::display; }
};

class ButtonHeightSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ButtonHeight)
    QML_SINGLETON
    Q_PROPERTY(double compact READ compact CONSTANT)
    Q_PROPERTY(double regular READ regular CONSTANT)
    Q_PROPERTY(double large READ large CONSTANT)
    Q_PROPERTY(double prominent READ prominent CONSTANT)
    Q_PROPERTY(double field READ field CONSTANT)
    Q_PROPERTY(double hitArea READ hitArea CONSTANT)
public:
    using QObject::QObject;
    static double compact() { return ButtonHeight::compact; }
    static double regular() { return ButtonHeight::regular; }
    static double large() { return ButtonHeight::large; }
    static double prominent() { return ButtonHeight::prominent; }
    static double field() { return ButtonHeight::field; }
    static double hitArea() { return ButtonHeight::hitArea; }
};

class AvatarSizeSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AvatarSize)
    QML_SINGLETON
    Q_PROPERTY(double small READ small CONSTANT)
    Q_PROPERTY(double regular READ regular CONSTANT)
    Q_PROPERTY(double large READ large CONSTANT)
public:
    using QObject::QObject;
    static double small() { return AvatarSize::small; }
    static double regular() { return AvatarSize::regular; }
    static double large() { return AvatarSize::large; }
};

class WaveformFrameSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(WaveformFrame)
    QML_SINGLETON
    Q_PROPERTY(double cardHeight READ cardHeight CONSTANT)
    Q_PROPERTY(double panelWidth READ panelWidth CONSTANT)
    Q_PROPERTY(double panelHeight READ panelHeight CONSTANT)
    Q_PROPERTY(double statusWidth READ statusWidth CONSTANT)
    Q_PROPERTY(double statusHeight READ statusHeight CONSTANT)
    Q_PROPERTY(double chipWidth READ chipWidth CONSTANT)
    Q_PROPERTY(double chipHeight READ chipHeight CONSTANT)
public:
    using QObject::QObject;
    static double cardHeight() { return WaveformFrame::cardHeight; }
    static double panelWidth() { return WaveformFrame::panelWidth; }
    static double panelHeight() { return WaveformFrame::panelHeight; }
    static double statusWidth() { return WaveformFrame::statusWidth; }
    static double statusHeight() { return WaveformFrame::statusHeight; }
    static double chipWidth() { return WaveformFrame::chipWidth; }
    static double chipHeight() { return WaveformFrame::chipHeight; }
};

class AppPaletteSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(AppPalette)
    QML_SINGLETON
#define TALVO_PALETTE_PROPERTY(name) Q_PROPERTY(talvo::designkit::PaletteColor name READ name CONSTANT)
    TALVO_PALETTE_PROPERTY(accent)
    TALVO_PALETTE_PROPERTY(accentInk)
    TALVO_PALETTE_PROPERTY(accentDeep)
    TALVO_PALETTE_PROPERTY(amber)
    TALVO_PALETTE_PROPERTY(amberInk)
    TALVO_PALETTE_PROPERTY(success)
    TALVO_PALETTE_PROPERTY(successInk)
    TALVO_PALETTE_PROPERTY(warning)
    TALVO_PALETTE_PROPERTY(warningInk)
    TALVO_PALETTE_PROPERTY(danger)
    TALVO_PALETTE_PROPERTY(dangerInk)
    TALVO_PALETTE_PROPERTY(destructiveFill)
    TALVO_PALETTE_PROPERTY(focusRing)
    TALVO_PALETTE_PROPERTY(clear)
    TALVO_PALETTE_PROPERTY(hoverFill)
    TALVO_PALETTE_PROPERTY(cardFill)
    TALVO_PALETTE_PROPERTY(hairline)
    TALVO_PALETTE_PROPERTY(divider)
    TALVO_PALETTE_PROPERTY(cardBorder)
    TALVO_PALETTE_PROPERTY(popupBorder)
    TALVO_PALETTE_PROPERTY(accentTint)
    TALVO_PALETTE_PROPERTY(activeFill)
    TALVO_PALETTE_PROPERTY(controlBorder)
    TALVO_PALETTE_PROPERTY(trackFill)
    TALVO_PALETTE_PROPERTY(textSelection)
    TALVO_PALETTE_PROPERTY(warningFill)
    TALVO_PALETTE_PROPERTY(dangerFill)
    TALVO_PALETTE_PROPERTY(fieldSelection)
    TALVO_PALETTE_PROPERTY(successFill)
    TALVO_PALETTE_PROPERTY(accentWash)
    TALVO_PALETTE_PROPERTY(accentFill)
    TALVO_PALETTE_PROPERTY(accentBorder)
    TALVO_PALETTE_PROPERTY(accentOutline)
    TALVO_PALETTE_PROPERTY(inputBorder)
    TALVO_PALETTE_PROPERTY(inputFocusRing)
    TALVO_PALETTE_PROPERTY(pillShadow)
    TALVO_PALETTE_PROPERTY(windowBackground)
    TALVO_PALETTE_PROPERTY(underPageBackground)
    TALVO_PALETTE_PROPERTY(controlBackground)
    TALVO_PALETTE_PROPERTY(nightBackground)
    TALVO_PALETTE_PROPERTY(nightSurface)
    TALVO_PALETTE_PROPERTY(nightInk)
    TALVO_PALETTE_PROPERTY(nightInkSecondary)
    TALVO_PALETTE_PROPERTY(nightInkTertiary)
    TALVO_PALETTE_PROPERTY(nightFill)
    TALVO_PALETTE_PROPERTY(nightFillSubtle)
    TALVO_PALETTE_PROPERTY(nightSelection)
    TALVO_PALETTE_PROPERTY(nightInkLead)
    TALVO_PALETTE_PROPERTY(nightInkSubtitle)
    TALVO_PALETTE_PROPERTY(nightInkQuiet)
    TALVO_PALETTE_PROPERTY(nightInkDetail)
    TALVO_PALETTE_PROPERTY(nightInkEyebrow)
    TALVO_PALETTE_PROPERTY(nightSymbol)
    TALVO_PALETTE_PROPERTY(nightRowFill)
    TALVO_PALETTE_PROPERTY(nightRowFillSelected)
    TALVO_PALETTE_PROPERTY(nightBorder)
    TALVO_PALETTE_PROPERTY(nightBorderSelected)
    TALVO_PALETTE_PROPERTY(nightRadioRing)
    TALVO_PALETTE_PROPERTY(nightStepReached)
    TALVO_PALETTE_PROPERTY(nightStepAhead)
    TALVO_PALETTE_PROPERTY(nightStepAheadBorder)
    TALVO_PALETTE_PROPERTY(nightTrack)
    TALVO_PALETTE_PROPERTY(nightPlane)
    TALVO_PALETTE_PROPERTY(nightPlaneSolid)
    TALVO_PALETTE_PROPERTY(nightPlaneBorder)
    TALVO_PALETTE_PROPERTY(nightScrim)
    TALVO_PALETTE_PROPERTY(scrim)
    TALVO_PALETTE_PROPERTY(onAccentInk)
    TALVO_PALETTE_PROPERTY(onAccentMark)
    TALVO_PALETTE_PROPERTY(accentSheenStart)
    TALVO_PALETTE_PROPERTY(accentSheenEnd)
    TALVO_PALETTE_PROPERTY(switchKnob)
    TALVO_PALETTE_PROPERTY(systemGreen)
    TALVO_PALETTE_PROPERTY(systemOrange)
    TALVO_PALETTE_PROPERTY(systemRed)
    TALVO_PALETTE_PROPERTY(systemPurple)
    TALVO_PALETTE_PROPERTY(systemMint)
    TALVO_PALETTE_PROPERTY(systemBlue)
    TALVO_PALETTE_PROPERTY(primary)
    TALVO_PALETTE_PROPERTY(secondary)
    TALVO_PALETTE_PROPERTY(tertiary)
    TALVO_PALETTE_PROPERTY(quaternary)
#undef TALVO_PALETTE_PROPERTY
public:
    using QObject::QObject;
    static PaletteColor accent() { return AppPalette::accent(); }
    static PaletteColor accentInk() { return AppPalette::accentInk(); }
    static PaletteColor accentDeep() { return AppPalette::accentDeep(); }
    static PaletteColor amber() { return AppPalette::amber(); }
    static PaletteColor amberInk() { return AppPalette::amberInk(); }
    static PaletteColor success() { return AppPalette::success(); }
    static PaletteColor successInk() { return AppPalette::successInk(); }
    static PaletteColor warning() { return AppPalette::warning(); }
    static PaletteColor warningInk() { return AppPalette::warningInk(); }
    static PaletteColor danger() { return AppPalette::danger(); }
    static PaletteColor dangerInk() { return AppPalette::dangerInk(); }
    static PaletteColor destructiveFill() { return AppPalette::destructiveFill(); }
    static PaletteColor focusRing() { return AppPalette::focusRing(); }
    static PaletteColor clear() { return AppPalette::clear(); }
    static PaletteColor hoverFill() { return AppPalette::hoverFill(); }
    static PaletteColor cardFill() { return AppPalette::cardFill(); }
    static PaletteColor hairline() { return AppPalette::hairline(); }
    static PaletteColor divider() { return AppPalette::divider(); }
    static PaletteColor cardBorder() { return AppPalette::cardBorder(); }
    static PaletteColor popupBorder() { return AppPalette::popupBorder(); }
    static PaletteColor accentTint() { return AppPalette::accentTint(); }
    static PaletteColor activeFill() { return AppPalette::activeFill(); }
    static PaletteColor controlBorder() { return AppPalette::controlBorder(); }
    static PaletteColor trackFill() { return AppPalette::trackFill(); }
    static PaletteColor textSelection() { return AppPalette::textSelection(); }
    static PaletteColor warningFill() { return AppPalette::warningFill(); }
    static PaletteColor dangerFill() { return AppPalette::dangerFill(); }
    static PaletteColor fieldSelection() { return AppPalette::fieldSelection(); }
    static PaletteColor successFill() { return AppPalette::successFill(); }
    static PaletteColor accentWash() { return AppPalette::accentWash(); }
    static PaletteColor accentFill() { return AppPalette::accentFill(); }
    static PaletteColor accentBorder() { return AppPalette::accentBorder(); }
    static PaletteColor accentOutline() { return AppPalette::accentOutline(); }
    static PaletteColor inputBorder() { return AppPalette::inputBorder(); }
    static PaletteColor inputFocusRing() { return AppPalette::inputFocusRing(); }
    static PaletteColor pillShadow() { return AppPalette::pillShadow(); }
    static PaletteColor windowBackground() { return AppPalette::windowBackground(); }
    static PaletteColor underPageBackground() { return AppPalette::underPageBackground(); }
    static PaletteColor controlBackground() { return AppPalette::controlBackground(); }
    static PaletteColor nightBackground() { return AppPalette::nightBackground(); }
    static PaletteColor nightSurface() { return AppPalette::nightSurface(); }
    static PaletteColor nightInk() { return AppPalette::nightInk(); }
    static PaletteColor nightInkSecondary() { return AppPalette::nightInkSecondary(); }
    static PaletteColor nightInkTertiary() { return AppPalette::nightInkTertiary(); }
    static PaletteColor nightFill() { return AppPalette::nightFill(); }
    static PaletteColor nightFillSubtle() { return AppPalette::nightFillSubtle(); }
    static PaletteColor nightSelection() { return AppPalette::nightSelection(); }
    static PaletteColor nightInkLead() { return AppPalette::nightInkLead(); }
    static PaletteColor nightInkSubtitle() { return AppPalette::nightInkSubtitle(); }
    static PaletteColor nightInkQuiet() { return AppPalette::nightInkQuiet(); }
    static PaletteColor nightInkDetail() { return AppPalette::nightInkDetail(); }
    static PaletteColor nightInkEyebrow() { return AppPalette::nightInkEyebrow(); }
    static PaletteColor nightSymbol() { return AppPalette::nightSymbol(); }
    static PaletteColor nightRowFill() { return AppPalette::nightRowFill(); }
    static PaletteColor nightRowFillSelected() { return AppPalette::nightRowFillSelected(); }
    static PaletteColor nightBorder() { return AppPalette::nightBorder(); }
    static PaletteColor nightBorderSelected() { return AppPalette::nightBorderSelected(); }
    static PaletteColor nightRadioRing() { return AppPalette::nightRadioRing(); }
    static PaletteColor nightStepReached() { return AppPalette::nightStepReached(); }
    static PaletteColor nightStepAhead() { return AppPalette::nightStepAhead(); }
    static PaletteColor nightStepAheadBorder() { return AppPalette::nightStepAheadBorder(); }
    static PaletteColor nightTrack() { return AppPalette::nightTrack(); }
    static PaletteColor nightPlane() { return AppPalette::nightPlane(); }
    static PaletteColor nightPlaneSolid() { return AppPalette::nightPlaneSolid(); }
    static PaletteColor nightPlaneBorder() { return AppPalette::nightPlaneBorder(); }
    static PaletteColor nightScrim() { return AppPalette::nightScrim(); }
    static PaletteColor scrim() { return AppPalette::scrim(); }
    static PaletteColor onAccentInk() { return AppPalette::onAccentInk(); }
    static PaletteColor onAccentMark() { return AppPalette::onAccentMark(); }
    static PaletteColor accentSheenStart() { return AppPalette::accentSheenStart(); }
    static PaletteColor accentSheenEnd() { return AppPalette::accentSheenEnd(); }
    static PaletteColor switchKnob() { return AppPalette::switchKnob(); }
    static PaletteColor systemGreen() { return AppPalette::systemGreen(); }
    static PaletteColor systemOrange() { return AppPalette::systemOrange(); }
    static PaletteColor systemRed() { return AppPalette::systemRed(); }
    static PaletteColor systemPurple() { return AppPalette::systemPurple(); }
    static PaletteColor systemMint() { return AppPalette::systemMint(); }
    static PaletteColor systemBlue() { return AppPalette::systemBlue(); }
    static PaletteColor primary() { return AppPalette::primary(); }
    static PaletteColor secondary() { return AppPalette::secondary(); }
    static PaletteColor tertiary() { return AppPalette::tertiary(); }
    static PaletteColor quaternary() { return AppPalette::quaternary(); }

    // 0xRRGGBB values; QML numbers are doubles, so they are checked here.
    Q_INVOKABLE talvo::designkit::PaletteColor dynamic(double light, double dark) const;
    Q_INVOKABLE talvo::designkit::PaletteColor ink(const talvo::designkit::PaletteColor& tint) const;
    Q_INVOKABLE talvo::designkit::PaletteColor entityColor(const QString& kind) const;
    Q_INVOKABLE talvo::designkit::PaletteColor taskKindColor(const QString& kind) const;
    // A colour from outside the palette, drawn as it is in every appearance.
    Q_INVOKABLE talvo::designkit::PaletteColor plain(const QColor& color) const;
    Q_INVOKABLE talvo::designkit::PaletteColor withOpacity(const talvo::designkit::PaletteColor& color,
                                                           double opacity) const;
};

class DSSingleton final : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(DS)
    QML_SINGLETON
    Q_PROPERTY(double timecodeColumnWidth READ timecodeColumnWidth CONSTANT)
    Q_PROPERTY(double speakerColumnWidth READ speakerColumnWidth CONSTANT)
    Q_PROPERTY(bool systemGlassAvailable READ isSystemGlassAvailable CONSTANT)
    Q_PROPERTY(talvo::designkit::RoleFonts fonts READ fonts CONSTANT)
    Q_PROPERTY(talvo::designkit::Motions motion READ motion CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor heroBlue READ heroBlue CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor heroBlueDeep READ heroBlueDeep CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor onRecordingInk READ onRecordingInk CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor onRecordingInkSecondary READ onRecordingInkSecondary CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor onRecordingFill READ onRecordingFill CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor onRecordingButtonFill READ onRecordingButtonFill CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor onRecordingButtonInk READ onRecordingButtonInk CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor panelSurfaceColor READ panelSurfaceColor CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor heroForeground READ heroForeground CONSTANT)
    Q_PROPERTY(talvo::designkit::PaletteColor heroBorder READ heroBorder CONSTANT)
    Q_PROPERTY(double regularMaterialOpacity READ materialOpacity CONSTANT)
    Q_PROPERTY(double recordingDotDiameter READ recordingDotDiameter CONSTANT)
    Q_PROPERTY(double pressedScale READ pressedScale CONSTANT)
    Q_PROPERTY(talvo::designkit::CalloutMetricsValue calloutMetrics READ calloutMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::CapsuleMetricsValue capsuleMetrics READ capsuleMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::SkeletonMetricsValue skeletonMetrics READ skeletonMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::RailCardMetricsValue railCardMetrics READ railCardMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::EmptyHintMetricsValue emptyHintMetrics READ emptyHintMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::BulletLabelMetricsValue bulletLabelMetrics READ bulletLabelMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::KeyboardHintMetricsValue keyboardHintMetrics READ keyboardHintMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::EyebrowMetricsValue eyebrowMetrics READ eyebrowMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::KpiPillMetricsValue kpiPillMetrics READ kpiPillMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::HeroCapsuleMetricsValue heroCapsuleMetrics READ heroCapsuleMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::VeiledSectionMetricsValue veiledSectionMetrics READ veiledSectionMetrics CONSTANT)
    Q_PROPERTY(talvo::designkit::ShimmerValue shimmer READ shimmer CONSTANT)
public:
    enum class Tone { Info, Warning, Error };
    Q_ENUM(Tone)
    enum class ButtonKind { Primary, Secondary, Destructive, OnRecording, OnRecordingSecondary };
    Q_ENUM(ButtonKind)
    enum class GlassLevel { Full, Glass, Clear };
    Q_ENUM(GlassLevel)

    using QObject::QObject;

    static double timecodeColumnWidth() { return DS::timecodeColumnWidth; }
    static double speakerColumnWidth() { return DS::speakerColumnWidth; }
    static bool isSystemGlassAvailable() { return systemGlassAvailable; }
    static RoleFonts fonts() { return {}; }
    static Motions motion() { return {}; }
    static PaletteColor heroBlue() { return DS::heroBlue(); }
    static PaletteColor heroBlueDeep() { return DS::heroBlueDeep(); }
    static PaletteColor onRecordingInk() { return DS::onRecordingInk(); }
    static PaletteColor onRecordingInkSecondary() { return DS::onRecordingInkSecondary(); }
    static PaletteColor onRecordingFill() { return DS::onRecordingFill(); }
    static PaletteColor onRecordingButtonFill() { return DS::onRecordingButtonFill(); }
    static PaletteColor onRecordingButtonInk() { return DS::onRecordingButtonInk(); }
    static PaletteColor panelSurfaceColor() { return DS::panelSurfaceColor(); }
    static PaletteColor heroForeground() { return HeroSurfaceLook::foreground(); }
    static PaletteColor heroBorder() { return HeroSurfaceLook::border(); }
    static double materialOpacity() { return regularMaterialOpacity; }
    static double recordingDotDiameter() { return RecordingDotMetrics::diameter; }
    static double pressedScale() { return Press::pressedScale; }
    static CalloutMetricsValue calloutMetrics() { return {}; }
    static CapsuleMetricsValue capsuleMetrics() { return {}; }
    static SkeletonMetricsValue skeletonMetrics() { return {}; }
    static RailCardMetricsValue railCardMetrics() { return {}; }
    static EmptyHintMetricsValue emptyHintMetrics() { return {}; }
    static BulletLabelMetricsValue bulletLabelMetrics() { return {}; }
    static KeyboardHintMetricsValue keyboardHintMetrics() { return {}; }
    static EyebrowMetricsValue eyebrowMetrics() { return {}; }
    static KpiPillMetricsValue kpiPillMetrics() { return {}; }
    static HeroCapsuleMetricsValue heroCapsuleMetrics() { return {}; }
    static VeiledSectionMetricsValue veiledSectionMetrics() { return {}; }
    static ShimmerValue shimmer() { return {}; }

    Q_INVOKABLE double nearestReadingSize(double size) const;
    // A design size in pixels at the desktop's font size (DS::scaledPixelSize).
    Q_INVOKABLE int scaledPixelSize(double designSize) const;
    Q_INVOKABLE talvo::designkit::AppearTransitionValue appearTransition(bool reduceMotion) const;
    Q_INVOKABLE talvo::designkit::CalloutLook callout(talvo::designkit::DSSingleton::Tone tone) const;
    Q_INVOKABLE talvo::designkit::TintLook statusCapsule(const talvo::designkit::PaletteColor& tint) const;
    // A plain list: the Repeater takes no list of numbers as its model.
    Q_INVOKABLE QVariantList skeletonBarWidths(int lines, double availableWidth) const;
    Q_INVOKABLE talvo::designkit::DSButtonStyle button(talvo::designkit::DSSingleton::ButtonKind kind,
                                                       double height) const;
    // A drop-down menu's place in its window (designkit::menuFrame).
    Q_INVOKABLE QRectF menuFrame(const QRectF& anchor, const QSizeF& natural, const QSizeF& window,
                                 bool trailing) const;
    Q_INVOKABLE double buttonOpacity(bool enabled, bool pressed) const;
    Q_INVOKABLE double pressScale(bool pressed) const;
    Q_INVOKABLE talvo::designkit::CardSurfaceLook cardSurface(const talvo::designkit::PaletteColor& tint,
                                                              bool reduceTransparency) const;
    Q_INVOKABLE talvo::designkit::ChromeLook cardChrome() const;
    Q_INVOKABLE talvo::designkit::PanelGlassLook panelGlass(talvo::designkit::DSSingleton::GlassLevel level, bool dark,
                                                            bool reduceTransparency, bool opaque) const;
    Q_INVOKABLE talvo::designkit::HeroCapsuleLook heroCapsuleSurface(bool prominent) const;
    Q_INVOKABLE talvo::designkit::VeiledSectionLook veiledSection(const talvo::designkit::PaletteColor& tint) const;
    Q_INVOKABLE talvo::designkit::HoverLook hover(const talvo::designkit::PaletteColor& tint) const;
    Q_INVOKABLE int hoverFadeMs(bool reduceMotion) const;
    Q_INVOKABLE bool shimmerShows(bool active, bool reduceMotion) const;
    Q_INVOKABLE double shimmerBandWidth(double width) const;
    Q_INVOKABLE double shimmerBandX(double width, double phase) const;
    // The image source of a symbol drawn in `color` (see SymbolIcons.h).
    Q_INVOKABLE QUrl symbolSource(const QString& symbol, const QColor& color) const;
};

} // namespace talvo::designkit
