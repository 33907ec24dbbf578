// The app's button with a symbol before its text, as views use it: the
// symbol in the label's ink and at the size of the button's class, the pair
// centred in a button wider than it, the text cut (never the symbol) in one
// narrower; without a symbol the text alone, as before. Loaded offscreen,
// light and dark.

#include "DesignKit/Appearance.h"
#include "DesignKit/DS.h"
#include "DesignKit/DesignKit.h"
#include "DesignKit/ViewAppearance.h"

#include "TestSupport/ViewHarness.h"

#include <QColor>
#include <QQuickItem>

#include <gtest/gtest.h>

using namespace talvo::designkit;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

// The Column leaves widths alone, so "plain" and "compact" take their implicit width, while
// "large" at 280 has room to spare and "narrow" at 110 is too small for its text. The test finds
// the parts of a button by its objectName followed by ".label" or ".symbol".
const QByteArray symbolButtons = R"(
import QtQuick
import DesignKit

Rectangle {
    width: 320
    height: 220
    color: ViewAppearance.palette.color(AppPalette.windowBackground)

    Column {
        x: 10
        y: 10
        spacing: 10

        DSButton {
            objectName: "plain"
            kind: DS.Secondary
            text: "Keep recording"
        }
        DSButton {
            objectName: "compact"
            kind: DS.Secondary
            symbol: "arrow.clockwise"
            text: "Retry"
        }
        DSButton {
            objectName: "large"
            width: 280
            kind: DS.OnRecording
            minimumHeight: ButtonHeight.large
            symbol: "stop.fill"
            text: "Finish"
        }
        DSButton {
            objectName: "narrow"
            width: 110
            kind: DS.Destructive
            minimumHeight: ButtonHeight.prominent
            symbol: "trash"
            text: "Discard the recording"
        }
    }
}
)";

// The item's box in the button's coordinates, however deeply the item is nested, so its edges
// compare directly with the button's padding and width.
QRectF boxIn(const QQuickItem* item, const QQuickItem* button)
{
    return item->mapRectToItem(button, QRectF(0, 0, item->width(), item->height()));
}

} // namespace

TEST(ButtonView, TheSymbolStandsBeforeTheTextInItsInkAndTheTextGivesWayFirst)
{
    // Declared before the view, so it outlives the engine it is installed in. Without a bus, no
    // portal setting of the machine can reach the test.
    Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    tt::ViewHarness view{QSize(320, 220)};
    installDesignKit(view.engine(), appearance);
    ASSERT_TRUE(view.loadData(symbolButtons));
    const struct {
        const char* button;
        double symbol; // its size; 0: none shown
        bool cut;      // the text does not fit
    } cases[] = {
        {"plain", 0, false},
        {"compact", SymbolSize::md, false},
        {"large", SymbolSize::lg, false},
        {"narrow", SymbolSize::lg, true},
    };
    for (const Appearance::Scheme scheme : {Appearance::Scheme::Light, Appearance::Scheme::Dark}) {
        SCOPED_TRACE(scheme == Appearance::Scheme::Dark ? "dark" : "light");
        // Set on the root, from which the buttons inherit, so one loaded scene serves both schemes
        // and the switch itself is tested too.
        ViewAppearance::of(view.root())->setScheme(scheme);
        view.advance(16ms);
        for (const auto& c : cases) {
            SCOPED_TRACE(c.button);
            QQuickItem* button = view.require(QString::fromLatin1(c.button));
            QQuickItem* label = view.require(QString::fromLatin1(c.button) + QStringLiteral(".label"));
            QQuickItem* symbol = view.find(QString::fromLatin1(c.button) + QStringLiteral(".symbol"));
            // The symbol item must exist for "plain" as well, where it is hidden and not absent.
            ASSERT_TRUE(button && label && symbol);
            const QRectF text = boxIn(label, button);
            const double padding = button->property("leftPadding").toDouble();
            EXPECT_EQ(label->property("truncated").toBool(), c.cut);
            // Centring can put an edge on half a pixel, hence the tolerance of 0.5 here and below.
            EXPECT_GE(text.left(), padding - 0.5);
            EXPECT_LE(text.right(), button->width() - padding + 0.5) << "the text ends inside the padding";
            if (c.symbol == 0) {
                EXPECT_FALSE(symbol->isVisible());
                EXPECT_NEAR(text.center().x(), button->width() / 2, 0.5) << "the text alone in the middle";
                continue;
            }
            ASSERT_TRUE(symbol->isVisible());
            EXPECT_EQ(symbol->property("size").toDouble(), c.symbol);
            // Compared as 8-bit channels with alpha: QColor's own comparison also looks at the
            // colour spec and at finer channel values, which can differ for the same visible
            // colour.
            EXPECT_EQ(symbol->property("color").value<QColor>().rgba(), label->property("color").value<QColor>().rgba())
                << "in the label's ink";
            const QRectF mark = boxIn(symbol, button);
            // Holds for "narrow" too: the symbol keeps its full size while the text is cut.
            EXPECT_EQ(mark.width(), c.symbol) << "the symbol whole";
            EXPECT_GE(mark.left(), padding - 0.5);
            EXPECT_NEAR(text.left() - mark.right(), Spacing::inlineGap, 0.5) << "before the text";
            EXPECT_NEAR(mark.center().y(), text.center().y(), 1) << "on the text's middle";
            if (!c.cut) {
                // Equal margins left and right: in the button 280 wide, a pair 100 wide would
                // leave 90 on each side. Each margin may be off by half a pixel, so the two may
                // differ by 1.
                EXPECT_NEAR(mark.left() - 0, button->width() - text.right(), 1) << "the pair in the middle";
            }
        }
        const QQuickItem* compact = view.require(QStringLiteral("compact"));
        const QQuickItem* compactLabel = view.require(QStringLiteral("compact.label"));
        // The implicit width is the sum of both paddings, the symbol, the gap and the uncut text.
        // With a padding of 12, a symbol of 14, a gap of 6 and a text of 40 it would be 24 + 14 +
        // 6 + 40 = 84.
        EXPECT_NEAR(compact->implicitWidth(),
                    2 * compact->property("leftPadding").toDouble() + SymbolSize::md + Spacing::inlineGap
                        + compactLabel->implicitWidth(),
                    0.5)
            << "as wide as the pair and its padding";
        // Each scheme has its own file name, so the second picture does not replace the first; an
        // empty result fails the test.
        EXPECT_FALSE(view.saveScreenshot(scheme == Appearance::Scheme::Dark
                                             ? QStringLiteral("buttons-with-symbols-dark")
                                             : QStringLiteral("buttons-with-symbols-light"))
                         .isEmpty());
    }
    // Comes after both schemes, so warnings raised by the switch count as well as those from
    // loading.
    view.checkNoWarnings();
}
