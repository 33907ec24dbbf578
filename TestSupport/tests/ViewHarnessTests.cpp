/*
 * Loads small QML scenes into an off-screen style harness and checks what a test can do with them:
 * find items, send mouse input, read pixels and texts, step animations and save a picture. Items
 * are looked up by objectName after loadData() has succeeded, and input or a clock step comes
 * before the state it should change is read. QML warnings left in a view count as test failures,
 * so the tests that provoke one either take it or expect the failure.
 */
#include "TestSupport/TestClock.h"
#include "TestSupport/ViewHarness.h"

#include <QFileInfo>
#include <QImage>
#include <QLoggingCategory>
#include <QQuickItem>

#include <gtest/gtest-spi.h>

using namespace std::chrono_literals;
using talvo::testing::TestClock;
using talvo::testing::ViewHarness;

// The two cells cover x 10 to 90 and 110 to 190, both y 10 to 90. Each turns green while hovered
// and adds its taps to the root's counter.
TEST(ViewHarness, FindsItemsClicksAndHovers)
{
    ViewHarness view(QSize(200, 120));
    ASSERT_TRUE(view.loadData(R"(
import QtQuick
Rectangle {
    color: "white"
    property int clicks: 0
    Repeater {
        model: 2
        Rectangle {
            required property int index
            objectName: "cell" + index
            x: 10 + index * 100; y: 10; width: 80; height: 80
            color: pointer.hovered ? "#00ff00" : "#0000ff"
            HoverHandler { id: pointer }
            TapHandler { onTapped: parent.parent.clicks += 1 }
        }
    }
}
)"));
    QQuickItem* first = view.require(QStringLiteral("cell0"));
    QQuickItem* second = view.require(QStringLiteral("cell1"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(view.find(QStringLiteral("nothing")), nullptr);
    // find() returns null quietly for an unknown name, while require() also records a failure that
    // names it. The macro passes when exactly one such failure is raised and its text contains
    // "nothing".
    EXPECT_NONFATAL_FAILURE(view.require(QStringLiteral("nothing")), "nothing");

    view.click(first);
    view.click(second);
    view.click(second);
    // One click on the first cell and two on the second: both handlers reach the same counter on
    // the root.
    EXPECT_EQ(view.root()->property("clicks").toInt(), 3);

    view.hover(first);
    // The point is relative to the item, so {40, 40} is the middle of each 80 by 80 cell.
    EXPECT_EQ(view.pixel(first, {40, 40}), QColor(0, 255, 0));
    EXPECT_EQ(view.pixel(second, {40, 40}), QColor(0, 0, 255));
    // Right of and below both cells, which end at x 190 and y 90, so the hover ends.
    view.moveMouse({195, 115});
    EXPECT_EQ(view.pixel(first, {40, 40}), QColor(0, 0, 255));
}

TEST(ViewHarness, ReadsTextsAndTellsWhatIsShown)
{
    ViewHarness view(QSize(200, 120));
    ASSERT_TRUE(view.loadData(R"(
import QtQuick
Item {
    Text { objectName: "title"; text: "Riunioni" }
    Text { objectName: "hiddenTitle"; text: "Nascosta"; visible: false }
    Item {
        objectName: "folded"
        visible: false
        Item {
            objectName: "folded.body"
            Text { objectName: "folded.line"; text: "Dentro" }
        }
    }
    Rectangle { objectName: "plain"; width: 10; height: 10 }
}
)"));
    EXPECT_EQ(view.textOf(QStringLiteral("title")), QStringLiteral("Riunioni"));
    // A hidden item keeps its text; an item without one reads as empty.
    EXPECT_EQ(view.textOf(QStringLiteral("hiddenTitle")), QStringLiteral("Nascosta"));
    EXPECT_EQ(view.textOf(QStringLiteral("plain")), QString());
    // Declared outside the macro so that the value returned along with the failure can be checked
    // too.
    QString missing;
    EXPECT_NONFATAL_FAILURE(missing = view.textOf(QStringLiteral("nothing")), "nothing");
    EXPECT_EQ(missing, QString());

    EXPECT_TRUE(view.shown(QStringLiteral("title")));
    EXPECT_TRUE(view.shown(QStringLiteral("plain")));
    EXPECT_FALSE(view.shown(QStringLiteral("hiddenTitle")));
    EXPECT_FALSE(view.shown(QStringLiteral("folded")));
    // Visible themselves, but under a hidden item two levels up.
    EXPECT_FALSE(view.shown(QStringLiteral("folded.body")));
    EXPECT_FALSE(view.shown(QStringLiteral("folded.line")));
    // A missing item is not shown, and not a failure.
    EXPECT_FALSE(view.shown(QStringLiteral("nothing")));

    // Showing the ancestor is enough: the line and its parent were not hidden by a setting of
    // their own.
    view.require(QStringLiteral("folded"))->setVisible(true);
    EXPECT_TRUE(view.shown(QStringLiteral("folded.line")));
}

TEST(ViewHarness, AnimationsMoveOnlyWithItsClock)
{
    TestClock clock;
    const auto start = clock.monotonicNow();
    ViewHarness view(QSize(200, 50));
    // Attached before the scene is loaded, because the animation on x starts running with the
    // load.
    view.attachClock(clock);
    ASSERT_TRUE(view.loadData(R"(
import QtQuick
Item {
    Rectangle {
        objectName: "mover"
        width: 10; height: 10
        NumberAnimation on x { from: 0; to: 100; duration: 1000 }
    }
}
)"));
    QQuickItem* mover = view.require(QStringLiteral("mover"));
    ASSERT_TRUE(mover);
    // Event processing alone must not move the animation, however much real time these rounds
    // take.
    for (int round = 0; round < 20; ++round)
        QCoreApplication::processEvents();
    EXPECT_EQ(mover->x(), 0);
    view.advance(500ms);
    // Half of the 1000 ms from 0 to 100 puts a linear animation at 50, give or take 2. The harness
    // moves the attached clock by the same 500 ms.
    EXPECT_NEAR(mover->x(), 50, 2);
    EXPECT_EQ(clock.monotonicNow() - start, std::chrono::milliseconds(500));
    // 500 + 600 ms is past the 1000 ms duration, so x stops at exactly 100.
    view.advance(600ms);
    EXPECT_EQ(mover->x(), 100);
}

// The inner blocks matter: each view is destroyed at the end of its block, so a failure raised as
// late as that still falls inside the macro that expects it.
TEST(ViewHarness, QmlWarningsAreFailuresUnlessTaken)
{
    {
        ViewHarness view;
        ASSERT_TRUE(view.loadData(R"(
import QtQuick
Item {
    width: missing.width
    Component.onCompleted: console.warn("avviso di prova")
}
)"));
        // Two warnings: the binding to an unknown name and the console.warn(). Taking them keeps
        // them from failing this test when the view goes.
        const QStringList warnings = view.takeWarnings();
        ASSERT_EQ(warnings.size(), 2) << warnings.join(u'\n').toStdString();
        EXPECT_TRUE(warnings.join(u'\n').contains(QStringLiteral("missing")));
        EXPECT_TRUE(warnings.join(u'\n').contains(QStringLiteral("avviso di prova")));
    }
    EXPECT_NONFATAL_FAILURE(
        {
            ViewHarness view;
            ASSERT_TRUE(view.loadData("import QtQuick\nItem { Component.onCompleted: console.warn(\"rimasto\") }"));
        },
        "rimasto");
    // A view that asks for a symbol the icon theme cannot draw.
    EXPECT_NONFATAL_FAILURE(
        {
            ViewHarness view;
            ASSERT_TRUE(view.loadData("import QtQuick\nItem {}"));
            const QLoggingCategory symbols("SymbolIcons");
            qCWarning(symbols) << "Simbolo senza icona nel tema:"
                               << "no.such.symbol";
        },
        "no.such.symbol");
    // A file that does not load is a failure of its own.
    EXPECT_NONFATAL_FAILURE(
        {
            ViewHarness view;
            EXPECT_FALSE(view.loadData("import QtQuick\nItem { notAProperty: 1 }"));
        },
        "notAProperty");
}

TEST(ViewHarness, SavesScreenshotsUnderTheBuildFolder)
{
    ViewHarness view(QSize(64, 48));
    ASSERT_TRUE(view.loadData("import QtQuick\nRectangle { color: \"#336699\" }"));
    const QString path = view.saveScreenshot(QStringLiteral("plain"));
    ASSERT_FALSE(path.isEmpty());
    EXPECT_TRUE(path.startsWith(ViewHarness::screenshotFolder()));
    EXPECT_TRUE(path.endsWith(QStringLiteral("/ViewHarness/plain.png")));
    const QImage saved(path);
    ASSERT_FALSE(saved.isNull());
    EXPECT_EQ(saved.size(), QSize(64, 48));
    // The middle of the 64 by 48 picture, which the rectangle is expected to fill as the root
    // item.
    EXPECT_EQ(saved.pixelColor(32, 24), QColor(0x33, 0x66, 0x99));
}
