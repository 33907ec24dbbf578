// The icon button as views use it: its square, symbol and corners follow its
// height, its help text names it for a screen reader, its square takes the
// light tint under the pointer and the accent's while active, and with a
// label it reads as text: as wide as its content, no square, the secondary
// ink once disabled. Loaded offscreen, in both appearances.

#include "DesignKit/Appearance.h"
#include "DesignKit/DS.h"
#include "DesignKit/DesignKit.h"
#include "DesignKit/Palette.h"
#include "DesignKit/ViewAppearance.h"

#include "TestSupport/ViewHarness.h"

#include <QAccessible>
#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

#include <cmath>

using namespace talvo::designkit;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

// Each button stands for one case: "small" sets its side, "compact" leaves it to the default,
// "regular" and "prominent" add an ink and a fill, and "labelled" has a text. The tests drive
// `searching` and `canAdd` on the root, which the buttons are bound to, so a change takes the same
// path as in a view.
const QByteArray buttons = R"(
import QtQuick
import DesignKit

Row {
    id: root

    property bool searching: false
    property bool canAdd: true

    spacing: 10

    DSIconButton {
        objectName: "small"
        side: 24
        symbol: "xmark"
        help: "Remove the objective"
    }
    DSIconButton {
        objectName: "compact"
        symbol: "xmark"
        help: "Dismiss"
        accessibleName: "Dismiss the suggestion"
    }
    DSIconButton {
        objectName: "regular"
        side: ButtonHeight.regular
        ink: AppPalette.secondary
        symbol: "magnifyingglass"
        help: "Search the transcript"
        active: root.searching
    }
    DSIconButton {
        objectName: "prominent"
        side: ButtonHeight.prominent
        fill: AppPalette.hoverFill
        symbol: "doc.on.doc"
        help: "Copy the transcript"
    }
    DSIconButton {
        objectName: "labelled"
        symbol: "plus"
        label: "Add an objective"
        help: "One more thing to reach in this call"
        enabled: root.canAdd
    }
}
)";

// The view is declared last and so destroyed first, while the appearance installed in its engine
// still exists.
class IconButtonViewTest : public ::testing::Test {
protected:
    bool show()
    {
        installDesignKit(view.engine(), appearance);
        return view.loadData(buttons);
    }

    // The colour a token draws in the view's appearance, at eight bits a
    // channel (what reaches the screen).
    QRgb drawn(const PaletteColor& token) const
    {
        // The palette is asked through the root item at the moment of the call, so the expected
        // colour follows setScheme() and one check serves both schemes.
        return ViewAppearance::of(view.root())->palette()->color(token).rgba();
    }

    QRgb colorOf(const QString& objectName) const
    {
        // The value includes alpha, so a clear square and a tinted one differ even when their red,
        // green and blue agree.
        return view.require(objectName)->property("color").value<QColor>().rgba();
    }

    QRgb squareOf(const char* button) const
    {
        // The parts of a button are named after it: "regular" gives "regular.background".
        return colorOf(QStringLiteral("%1.background").arg(QLatin1String(button)));
    }

    void setScheme(Appearance::Scheme scheme)
    {
        // The scheme is set on the view's root and not on the shared appearance. The 16 ms after
        // it let the change reach the items before colours are read.
        ViewAppearance::of(view.root())->setScheme(scheme);
        view.advance(16ms);
    }

    Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    tt::ViewHarness view{QSize(360, 80)};
};

TEST_F(IconButtonViewTest, TheSquareTheSymbolAndTheCornersFollowTheHeight)
{
    ASSERT_TRUE(show());
    // The two lowest heights take the body font's pixel size for their symbol, so the expected
    // number comes from the font and is not written out.
    const double bodySize = DS::Fonts::body().pixelSize();
    const struct {
        const char* button;
        double side;
        double symbol;
        double corner;
    } cases[] = {
        {"small", 24, bodySize, CornerRadius::xs},
        {"compact", ButtonHeight::compact, bodySize, CornerRadius::xs},
        {"regular", ButtonHeight::regular, SymbolSize::md, CornerRadius::sm},
        {"prominent", ButtonHeight::prominent, SymbolSize::lg, CornerRadius::md},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QQuickItem* button = view.require(QString::fromLatin1(c.button));
        ASSERT_TRUE(button);
        EXPECT_DOUBLE_EQ(button->width(), c.side);
        EXPECT_DOUBLE_EQ(button->height(), c.side);
        QQuickItem* square = view.require(QStringLiteral("%1.background").arg(QLatin1String(c.button)));
        ASSERT_TRUE(square);
        // The background must measure the full side by itself; a smaller square inside a button of
        // the right size would pass the checks above.
        EXPECT_DOUBLE_EQ(square->width(), c.side) << "the whole square is drawn";
        EXPECT_DOUBLE_EQ(square->property("radius").toDouble(), c.corner);
        QQuickItem* symbol = view.require(QStringLiteral("%1.symbol").arg(QLatin1String(c.button)));
        ASSERT_TRUE(symbol);
        EXPECT_DOUBLE_EQ(symbol->property("size").toDouble(), c.symbol);
        // Centred on whole pixels, so that the symbol is drawn sharp.
        const QPointF at = symbol->mapToItem(button, QPointF(0, 0));
        // Centring can leave half a pixel, which is why the centre may be off by 0.5. A symbol 13
        // wide in a side of 24 would start at 5.5; moved to 6 its centre is 12.5 against 12.
        EXPECT_DOUBLE_EQ(at.x(), std::round(at.x()));
        EXPECT_NEAR(at.x() + symbol->width() / 2, c.side / 2, 0.5);
    }
    // Comes last so that warnings raised by any step of the test are counted.
    view.checkNoWarnings();
}

TEST_F(IconButtonViewTest, ItsHelpNamesItAndItsLabelDoesWhenItHasOne)
{
    ASSERT_TRUE(show());
    // The three ways to a name: the help alone, a given accessibleName that wins over the help,
    // and a label that wins and moves the help to the description. In the first two the
    // description stays empty, so a screen reader does not hear the help twice.
    const struct {
        const char* button;
        const char* name;
        const char* description;
    } cases[] = {
        {"small", "Remove the objective", ""},
        {"compact", "Dismiss the suggestion", ""},
        {"labelled", "Add an objective", "One more thing to reach in this call"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.button);
        QAccessibleInterface* button =
            QAccessible::queryAccessibleInterface(view.require(QString::fromLatin1(c.button)));
        // The query gives null for an object without an accessible interface, and the calls below
        // would dereference it.
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->role(), QAccessible::Button);
        EXPECT_EQ(button->text(QAccessible::Name), QString::fromUtf8(c.name));
        EXPECT_EQ(button->text(QAccessible::Description), QString::fromUtf8(c.description));
    }
    view.checkNoWarnings();
}

TEST_F(IconButtonViewTest, TheSquareIsTintedUnderThePointerAndWhileActiveInBothAppearances)
{
    ASSERT_TRUE(show());
    // Both schemes run in the same view, so each round has to leave the buttons at rest; the last
    // steps of the loop do that.
    for (const Appearance::Scheme scheme : {Appearance::Scheme::Light, Appearance::Scheme::Dark}) {
        SCOPED_TRACE(scheme == Appearance::Scheme::Dark ? "dark" : "light");
        setScheme(scheme);
        // Parks the pointer in the bottom right corner of the 360 by 80 window, away from the
        // square that is about to be checked.
        view.moveMouse(QPointF(355, 75));
        view.advance(16ms);
        // Only alpha is compared, since the other channels of a fully clear colour are never seen.
        EXPECT_EQ(qAlpha(squareOf("regular")), 0) << "clear at rest";
        EXPECT_EQ(squareOf("prominent"), drawn(AppPalette::hoverFill())) << "a fill of its own at rest";

        view.hover(view.require(QStringLiteral("regular")));
        view.advance(16ms);
        EXPECT_EQ(squareOf("regular"), drawn(AppPalette::hoverFill()));
        EXPECT_EQ(qAlpha(squareOf("compact")), 0) << "only the button under the pointer";

        // The pointer stays on the button, so both reasons for a tint hold at once and the check
        // shows which one wins.
        view.root()->setProperty("searching", true);
        view.advance(16ms);
        EXPECT_EQ(squareOf("regular"), drawn(AppPalette::activeFill())) << "active wins over the pointer";
        EXPECT_EQ(colorOf(QStringLiteral("regular.symbol")), drawn(AppPalette::accentInk()))
            << "and the symbol takes the accent's ink";

        // Active and hover are dropped together. The square must be clear again and the symbol
        // back in the secondary ink this button was given, not the default accent ink.
        view.root()->setProperty("searching", false);
        view.moveMouse(QPointF(355, 75));
        view.advance(16ms);
        EXPECT_EQ(qAlpha(squareOf("regular")), 0);
        EXPECT_EQ(colorOf(QStringLiteral("regular.symbol")), drawn(AppPalette::secondary()));
    }
    view.checkNoWarnings();
}

TEST_F(IconButtonViewTest, ALabelledButtonReadsAsTextAndTurnsSecondaryWhenDisabled)
{
    ASSERT_TRUE(show());
    QQuickItem* button = view.require(QStringLiteral("labelled"));
    QQuickItem* label = view.require(QStringLiteral("labelled.label"));
    ASSERT_TRUE(button && label);
    EXPECT_FALSE(view.shown(QStringLiteral("labelled.background"))) << "no square behind a text";
    EXPECT_FALSE(view.shown(QStringLiteral("labelled.symbol")));
    EXPECT_GT(button->width(), ButtonHeight::compact) << "as wide as its symbol and text";
    EXPECT_DOUBLE_EQ(button->height(), ButtonHeight::compact) << "a text line is shorter than the square";
    // Maps the label's left edge into the button and adds its width: the sum must be the button's
    // own width, so no padding follows the text.
    EXPECT_DOUBLE_EQ(label->mapToItem(button, QPointF(0, 0)).x() + label->width(), button->width())
        << "the text ends the button";
    EXPECT_EQ(colorOf(QStringLiteral("labelled.label")), drawn(AppPalette::accentInk()));

    // Goes through the root because this button's `enabled` is bound to `canAdd`. "small" has no
    // such binding and is disabled directly further down.
    view.root()->setProperty("canAdd", false);
    view.advance(16ms);
    EXPECT_EQ(colorOf(QStringLiteral("labelled.label")), drawn(AppPalette::secondary()));
    EXPECT_LT(button->opacity(), 1.0);

    // A symbol alone keeps its ink when disabled: the lowered opacity says it.
    QQuickItem* small = view.require(QStringLiteral("small"));
    small->setEnabled(false);
    view.advance(16ms);
    EXPECT_EQ(colorOf(QStringLiteral("small.symbol")), drawn(AppPalette::accentInk()));
    EXPECT_LT(small->opacity(), 1.0);
    view.checkNoWarnings();
}

} // namespace
