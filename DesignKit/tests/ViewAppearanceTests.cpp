// The appearance a view draws in: inherited down the item tree from the
// app's appearance, set for a subtree, and followed when an item moves.

#include "DesignKit/Appearance.h"
#include "DesignKit/DesignKit.h"
#include "DesignKit/ViewAppearance.h"

#include "TestSupport/ViewHarness.h"

#include <QGuiApplication>
#include <QPalette>
#include <QQuickItem>
#include <QQuickWindow>

using namespace talvo::designkit;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

bool darkOf(QQuickItem* item) { return item && item->property("dark").toBool(); }

// Loads `items` on a white page of 100 by 100.
bool loadOnWhitePage(tt::ViewHarness& view, Appearance& appearance, const QByteArray& items)
{
    installDesignKit(view.engine(), appearance);
    return view.loadData(
        "import QtQuick\nimport DesignKit\nRectangle {\n    width: 100; height: 100; color: \"white\"\n" + items
        + "}\n");
}

const QByteArray tree = R"(
import QtQuick
import DesignKit
Item {
    width: 300; height: 200
    Item {
        objectName: "plain"
        property bool dark: ViewAppearance.dark
        property bool reduceMotion: ViewAppearance.reduceMotion
        property color ink: ViewAppearance.palette.color(AppPalette.accentInk)
    }
    Item {
        objectName: "darkBranch"
        ViewAppearance.scheme: Appearance.Dark
        ViewAppearance.reduceMotion: true
        Item {
            Item {
                objectName: "deep"
                property bool dark: ViewAppearance.dark
                property bool reduceMotion: ViewAppearance.reduceMotion
                property color ink: ViewAppearance.palette.color(AppPalette.accentInk)
            }
        }
    }
    Item {
        objectName: "lightBranch"
        ViewAppearance.scheme: Appearance.Light
        Item {
            objectName: "wanderer"
            property bool dark: ViewAppearance.dark
        }
    }
}
)";

} // namespace

TEST(ViewAppearance, ValuesAreInheritedSetPerSubtreeAndFollowMoves)
{
    const QPalette saved = QGuiApplication::palette();
    QPalette light = saved;
    light.setColor(QPalette::Window, QColor(240, 240, 240));
    QGuiApplication::setPalette(light);
    {
        Appearance appearance(QDBusConnection(QString()), [] { return true; });
        tt::ViewHarness view;
        installDesignKit(view.engine(), appearance);
        ASSERT_TRUE(view.loadData(tree));
        QQuickItem* plain = view.require(QStringLiteral("plain"));
        QQuickItem* deep = view.require(QStringLiteral("deep"));
        QQuickItem* wanderer = view.require(QStringLiteral("wanderer"));
        ASSERT_TRUE(plain && deep && wanderer);

        EXPECT_FALSE(darkOf(plain));
        EXPECT_FALSE(plain->property("reduceMotion").toBool());
        EXPECT_EQ(plain->property("ink").value<QColor>(), QColor(0x3B, 0x4C, 0xC8));
        EXPECT_TRUE(darkOf(deep));
        EXPECT_TRUE(deep->property("reduceMotion").toBool());
        EXPECT_EQ(deep->property("ink").value<QColor>(), QColor(0x94, 0xAA, 0xFC));

        // Moved under the dark branch, an item draws dark.
        EXPECT_FALSE(darkOf(wanderer));
        wanderer->setParentItem(view.require(QStringLiteral("darkBranch")));
        EXPECT_TRUE(darkOf(wanderer));

        // The app turning dark reaches what sets nothing, and only that.
        QPalette dark = saved;
        dark.setColor(QPalette::Window, QColor(30, 30, 34));
        dark.setColor(QPalette::WindowText, QColor(240, 240, 240));
        QGuiApplication::setPalette(dark);
        EXPECT_TRUE(appearance.isDark());
        EXPECT_TRUE(darkOf(plain));
        EXPECT_EQ(plain->property("ink").value<QColor>(), QColor(0x94, 0xAA, 0xFC));
        QQuickItem* lightBranch = view.require(QStringLiteral("lightBranch"));
        wanderer->setParentItem(lightBranch);
        EXPECT_FALSE(darkOf(wanderer));

        // Reset, the subtree follows the app again.
        ViewAppearance::of(lightBranch)->resetScheme();
        EXPECT_TRUE(darkOf(wanderer));
    }
    QGuiApplication::setPalette(saved);
}

TEST(ViewAppearance, ShapesDrawTheirBorderInsideTheirOutline)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    tt::ViewHarness view;
    ASSERT_TRUE(loadOnWhitePage(view, appearance, R"(
    RoundedShape {
        objectName: "shape"
        x: 20; y: 20; width: 60; height: 40
        radius: 8
        borderWidth: 2
        borderColor: "#ff0000"
        color: "#0000ff"
    }
)"));
    QQuickItem* shape = view.require(QStringLiteral("shape"));
    ASSERT_TRUE(shape);
    // The two outermost columns are border; the shape does not grow.
    EXPECT_EQ(view.pixel(shape, {0, 20}), QColor(Qt::red));
    EXPECT_EQ(view.pixel(shape, {1, 20}), QColor(Qt::red));
    EXPECT_EQ(view.pixel(shape, {2, 20}), QColor(Qt::blue));
    EXPECT_EQ(view.pixel(shape, {-1, 20}), QColor(Qt::white));
    EXPECT_EQ(view.pixel(shape, {59, 20}), QColor(Qt::red));
    EXPECT_EQ(view.pixel(shape, {60, 20}), QColor(Qt::white));
    // Corners are rounded: the very corner stays clear.
    EXPECT_EQ(view.pixel(shape, {0, 0}), QColor(Qt::white));
}

// A hidden shape is not painted; whatever changed while it was hidden shows
// the moment it appears, whether it or the item holding it was hidden.
TEST(ViewAppearance, AShapeChangedWhileHiddenShowsAsItNowStands)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    struct Case {
        const char* what;
        const char* hidden; // the item whose visibility is toggled
    };
    for (const Case& c : {Case{"the shape", "shape"}, Case{"its holder", "holder"}}) {
        SCOPED_TRACE(c.what);
        tt::ViewHarness view;
        ASSERT_TRUE(loadOnWhitePage(view, appearance, R"(
    Item {
        objectName: "holder"
        anchors.fill: parent
        RoundedShape {
            objectName: "shape"
            x: 20; y: 20; width: 30; height: 30
            radius: 4
            color: "#0000ff"
        }
    }
)"));
        QQuickItem* shape = view.require(QStringLiteral("shape"));
        QQuickItem* hidden = view.require(QString::fromUtf8(c.hidden));
        ASSERT_TRUE(shape && hidden);
        EXPECT_EQ(view.pixel(shape, {10, 10}), QColor(Qt::blue));

        hidden->setVisible(false);
        view.advance(16ms);
        shape->setProperty("color", QColor(Qt::red));
        shape->setWidth(60);
        view.advance(16ms);
        EXPECT_EQ(view.pixel(shape, {10, 10}), QColor(Qt::white));
        EXPECT_EQ(view.pixel(shape, {45, 10}), QColor(Qt::white));

        hidden->setVisible(true);
        view.advance(16ms);
        EXPECT_EQ(view.pixel(shape, {10, 10}), QColor(Qt::red));
        EXPECT_EQ(view.pixel(shape, {45, 10}), QColor(Qt::red)) << "painted at its new width";

        hidden->setVisible(false);
        view.advance(16ms);
        EXPECT_EQ(view.pixel(shape, {10, 10}), QColor(Qt::white));
    }
}

TEST(AppearTransition, ScalesAnAppearingRowOnlyWithMotion)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    for (const bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion ? "reduce motion" : "motion");
        tt::ViewHarness view(QSize(200, 200));
        installDesignKit(view.engine(), appearance);
        ASSERT_TRUE(view.loadData(R"(
import QtQuick
import DesignKit
ListView {
    id: list
    required property bool reduceMotion
    ViewAppearance.reduceMotion: reduceMotion
    model: ListModel { id: rows }
    add: AppearTransition { reduceMotion: list.ViewAppearance.reduceMotion }
    delegate: Rectangle {
        required property string name
        objectName: name
        width: 100; height: 20; color: "black"
    }
    function addRow(name: string) { rows.append({"name": name}) }
}
)",
                                  {{QStringLiteral("reduceMotion"), reduceMotion}}));
        QMetaObject::invokeMethod(view.root(), "addRow", Q_ARG(QString, QStringLiteral("first")));
        view.advance(16ms);
        QQuickItem* row = view.require(QStringLiteral("first"));
        ASSERT_TRUE(row);
        view.advance(48ms);
        EXPECT_GT(row->opacity(), 0);
        EXPECT_LT(row->opacity(), 1);
        if (reduceMotion) {
            EXPECT_EQ(row->scale(), 1.0);
        } else {
            EXPECT_GT(row->scale(), 0.98);
            EXPECT_LT(row->scale(), 1.0);
        }
        view.advance(300ms);
        EXPECT_EQ(row->opacity(), 1.0);
        EXPECT_EQ(row->scale(), 1.0);
    }
}

TEST(SettleTransition, AnItemMovedWhileItComesInEndsWhole)
{
    // A column whose items fade in; the one coming in is moved down by an
    // item that turns up above it before its fade is over. A move that
    // animates the place alone leaves it where its stopped fade was.
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    struct Case {
        const char* name;
        const char* move;
        bool endsWhole;
    };
    const Case cases[] = {
        {"a move of the place alone", "Transition { NumberAnimation { property: \"y\"; duration: 250 } }", false},
        {"settled, gliding", "SettleTransition {}", true},
        {"settled, jumping", "SettleTransition { glides: false }", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        tt::ViewHarness view(QSize(200, 200));
        installDesignKit(view.engine(), appearance);
        const QByteArray page = QByteArray(R"(
import QtQuick
import DesignKit
Column {
    add: AppearTransition {}
    move: )")
            + c.move + R"(
    function showBoth() { below.visible = true }
    function showAbove() { above.visible = true }
    Rectangle { id: above; objectName: "above"; visible: false; width: 100; height: 40; color: "black" }
    Rectangle { id: below; objectName: "below"; visible: false; width: 100; height: 40; color: "black" }
}
)";
        ASSERT_TRUE(view.loadData(page));
        QMetaObject::invokeMethod(view.root(), "showBoth");
        view.advance(64ms);
        QQuickItem* below = view.require(QStringLiteral("below"));
        ASSERT_TRUE(below);
        ASSERT_LT(below->opacity(), 1.0) << "still coming in";
        QMetaObject::invokeMethod(view.root(), "showAbove");
        view.advance(1000ms);
        EXPECT_EQ(below->y(), 40.0);
        EXPECT_EQ(below->opacity() == 1.0 && below->scale() == 1.0, c.endsWhole)
            << "opacity " << below->opacity() << ", scale " << below->scale();
        view.checkNoWarnings();
    }
}

TEST(WindowContentViewport, FillsItsWindowExactlyAndClips)
{
    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    tt::ViewHarness view;
    installDesignKit(view.engine(), appearance);
    ASSERT_TRUE(view.loadData(R"(
import QtQuick
import QtQuick.Window
import DesignKit
Window {
    width: 240; height: 160; color: "white"
    WindowContentViewport {
        objectName: "viewport"
        Rectangle {
            objectName: "content"
            implicitWidth: 1000; implicitHeight: 1000
            color: "#ff0000"
        }
    }
}
)"));
    QQuickItem* viewport = view.require(QStringLiteral("viewport"));
    QQuickItem* content = view.require(QStringLiteral("content"));
    ASSERT_TRUE(viewport && content);
    EXPECT_EQ(viewport->size(), QSizeF(240, 160));
    EXPECT_EQ(content->size(), QSizeF(240, 160));
    EXPECT_TRUE(viewport->clip());
    view.window()->resize(300, 120);
    QCoreApplication::processEvents();
    EXPECT_EQ(viewport->size(), QSizeF(300, 120));
    EXPECT_EQ(content->size(), QSizeF(300, 120));
    EXPECT_EQ(view.pixel(viewport, {299, 119}), QColor(Qt::red));
}
