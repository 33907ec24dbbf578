// The two ways a view makes a part only when it is wanted: DSOptional (an
// item there while a condition holds, remade for each value) and DSLazyView
// (a file made the first time it is wanted, then kept). Loaded offscreen as
// a view would use them, inside a column whose spacing shows where the
// item sits.

#include "DesignKit/Appearance.h"
#include "DesignKit/DesignKit.h"

#include "TestSupport/ViewHarness.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QQuickItem>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>

using namespace talvo::designkit;
using namespace std::chrono_literals;
namespace tt = talvo::testing;

namespace {

// A column of three: a 20-high bar, the optional item (30 high, its text the
// value it was made for) and a 10-high bar, 10 apart.
const QByteArray optionalColumn = R"(
import QtQuick
import DesignKit

Column {
    id: root

    property bool wanted: false
    property var shown: null

    width: 200
    spacing: 10

    Rectangle {
        objectName: "above"
        width: 200
        height: 20
    }
    DSOptional {
        objectName: "optional"
        value: root.wanted ? root.shown : null

        Text {
            required property var modelData

            objectName: "made"
            width: 200
            height: 30
            text: String(modelData)
        }
    }
    Rectangle {
        objectName: "below"
        width: 200
        height: 10
    }
}
)";

// Each test loads its own QML text into a fresh view. The view is declared after the appearance so
// that it is destroyed before it.
class OptionalViewTest : public ::testing::Test {
protected:
    bool show(const QByteArray& qml)
    {
        installDesignKit(view.engine(), appearance);
        return view.loadData(qml);
    }

    // Sets a property on the root, where the loaded QML binds to it, and lets 16 ms pass so that
    // items are made or dropped and the column is laid out before a test looks. An empty QVariant
    // arrives in QML as undefined.
    void set(const char* name, const QVariant& value)
    {
        view.root()->setProperty(name, value);
        view.advance(16ms);
    }

    // The column's children made by the optional item (an item it let go
    // is deleted later, but leaves the column at once).
    int madeInColumn() const
    {
        // Counts direct children instead of looking one up by name, because a lookup would not
        // tell whether an old item still stands beside the new one.
        const QList<QQuickItem*> children = view.root()->childItems();
        return int(std::count_if(children.begin(), children.end(), [](const QQuickItem* child) {
            return child->objectName() == QStringLiteral("made");
        }));
    }

    Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    tt::ViewHarness view{QSize(240, 200)};
};

TEST_F(OptionalViewTest, TheOptionalItemIsThereOnlyWhileWantedAndTakesItsPlaceInTheColumn)
{
    ASSERT_TRUE(show(optionalColumn));
    QQuickItem* below = view.require(QStringLiteral("below"));
    ASSERT_TRUE(below);
    EXPECT_EQ(view.find(QStringLiteral("made")), nullptr) << "not wanted: not made";
    // The bar's 20 plus one spacing of 10. An empty optional item that still took part in the
    // layout would add a second spacing and give 40.
    EXPECT_DOUBLE_EQ(below->y(), 30) << "no room and no spacing where there is no item";

    set("shown", QStringLiteral("first"));
    EXPECT_EQ(view.find(QStringLiteral("made")), nullptr) << "not wanted: the value is null";

    set("wanted", true);
    QPointer<QQuickItem> made = view.require(QStringLiteral("made"));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->parentItem(), view.root()) << "a child of the column itself, no wrapper between";
    EXPECT_EQ(made->property("text").toString(), QStringLiteral("first"));
    EXPECT_DOUBLE_EQ(made->y(), 30);
    // 20 for the bar, 10 spacing, 30 for the item and 10 spacing again.
    EXPECT_DOUBLE_EQ(below->y(), 70) << "the column spaces it as any other child";

    set("shown", QStringLiteral("second"));
    QQuickItem* remade = view.require(QStringLiteral("made"));
    ASSERT_TRUE(remade);
    // The QPointer turns null if the old item has been deleted by now. A raw pointer could hold an
    // address that the new item was given again, and the two would wrongly look the same.
    EXPECT_NE(remade, made.data()) << "a new value makes the item afresh";
    EXPECT_EQ(madeInColumn(), 1) << "and the old one leaves the column";
    EXPECT_EQ(remade->property("text").toString(), QStringLiteral("second"));

    set("wanted", false);
    EXPECT_EQ(madeInColumn(), 0) << "no longer wanted: gone";
    EXPECT_DOUBLE_EQ(below->y(), 30);

    // A value that reads as false is still a value.
    set("shown", QString());
    set("wanted", true);
    QQuickItem* empty = view.require(QStringLiteral("made"));
    ASSERT_TRUE(empty);
    // The item is made although an empty string is false in a JavaScript condition, so what
    // decides is whether there is a value and not whether it is true.
    EXPECT_TRUE(empty->property("text").toString().isEmpty());
    view.checkNoWarnings();
}

TEST_F(OptionalViewTest, NullAndUndefinedAreNoValue)
{
    ASSERT_TRUE(show(optionalColumn));
    set("wanted", true);
    // `wanted` is already true here, so it is the initial null in `shown` that keeps the item from
    // being made.
    EXPECT_EQ(view.find(QStringLiteral("made")), nullptr) << "null";

    QObject object;
    object.setObjectName(QStringLiteral("meeting"));
    set("shown", QVariant::fromValue(&object));
    QQuickItem* made = view.require(QStringLiteral("made"));
    ASSERT_TRUE(made);
    // String() of a QObject in QML includes its object name, which shows that the item was made
    // for this very object.
    EXPECT_TRUE(made->property("text").toString().contains(QStringLiteral("meeting")));

    set("shown", QVariant::fromValue<QObject*>(nullptr));
    // A null QObject pointer has a type but still reaches QML as null, so it counts as no value
    // just as a plain null does.
    EXPECT_EQ(madeInColumn(), 0) << "the value went: so did the item";

    set("shown", QStringLiteral("again"));
    ASSERT_TRUE(view.require(QStringLiteral("made")));
    set("shown", QVariant());
    // An item was made again just before this, so the zero shows that undefined removes it.
    EXPECT_EQ(madeInColumn(), 0) << "undefined";
    view.checkNoWarnings();
}

TEST(LazyView, IsMadeTheFirstTimeItIsWantedAndKept)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The sheet is a real file because the lazy view loads by URL. The folder is declared before
    // the views and removes itself only after they are gone.
    QFile sheet(QDir(folder.path()).filePath(QStringLiteral("Sheet.qml")));
    ASSERT_TRUE(sheet.open(QIODevice::WriteOnly));
    sheet.write("import QtQuick\nRectangle { property string title; width: 50; height: 50 }\n");
    // Closing writes out what is still buffered, so that the engine reads the whole file.
    sheet.close();

    Appearance appearance(QDBusConnection(QString()), [] { return true; });
    // Covers both ways in: wanted while the view is being created, and wanted by a later change.
    // Each round starts with a new view and engine.
    for (const bool wantedAtStart : {false, true}) {
        SCOPED_TRACE(wantedAtStart ? "wanted as the view opens" : "wanted later");
        tt::ViewHarness lazyView{QSize(240, 200)};
        installDesignKit(lazyView.engine(), appearance);
        QByteArray qml = R"(
import QtQuick
import DesignKit

Item {
    id: root

    property bool wanted: WANTED

    DSLazyView {
        objectName: "loader"
        wanted: root.wanted
        url: Qt.resolvedUrl("Sheet.qml")
        initialProperties: ({ objectName: "sheet", title: "Cestino" })
    }
}
)";
        // The replacement is case-sensitive, so the lower-case `wanted` names stay as they are.
        // The text is then loaded under the URL of a View.qml in the temporary folder. That file
        // is never written; its URL is there so that "Sheet.qml" resolves to the file beside it.
        qml.replace("WANTED", wantedAtStart ? "true" : "false");
        // Beside the sheet's file, as a view's own file is.
        ASSERT_TRUE(
            lazyView.loadData(qml, {}, QUrl::fromLocalFile(QDir(folder.path()).filePath(QStringLiteral("View.qml")))));
        QQuickItem* loader = lazyView.require(QStringLiteral("loader"));
        ASSERT_TRUE(loader);
        if (!wantedAtStart) {
            EXPECT_EQ(lazyView.find(QStringLiteral("sheet")), nullptr) << "not made before it is wanted";
            EXPECT_EQ(loader->property("status").toInt(), 0) << "the file is not even loaded (Loader.Null)";
            lazyView.root()->setProperty("wanted", true);
            lazyView.advance(16ms);
        }
        // When wanted from the start, no time has been advanced, so the sheet must be there as
        // soon as the load returns.
        QPointer<QQuickItem> made = lazyView.require(QStringLiteral("sheet"));
        ASSERT_TRUE(made);
        EXPECT_EQ(made->property("title").toString(), QStringLiteral("Cestino")) << "made with its properties";

        lazyView.root()->setProperty("wanted", false);
        lazyView.advance(16ms);
        lazyView.root()->setProperty("wanted", true);
        lazyView.advance(16ms);
        // The QPointer would be null had the sheet been destroyed while it was not wanted. The
        // next check adds that the name still leads to this same item, not to a second one.
        EXPECT_FALSE(made.isNull()) << "kept once made, not made again";
        EXPECT_EQ(lazyView.find(QStringLiteral("sheet")), made.data());
        lazyView.checkNoWarnings();
    }
}

} // namespace
