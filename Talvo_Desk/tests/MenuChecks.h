#pragma once

// The app's drop-down menus opened in a view test as their user opens them.

#include "ViewPages.h"

#include <QList>

namespace talvo::desk::view_pages {

// A menu of the view and what opens it: a click on the control named
// `opener` (a right click with `contextMenu`); the menu is the DSMenu named
// `menu`, and `shows` an entry of it that must be there, whole.
struct MenuOpening {
    QString opener;
    QString menu;
    bool contextMenu = false;
    QString shows;
};

// Opens each menu in turn as its user does and checks what they get: the
// menu shown and whole inside the window (nothing cut by its edge), no text
// spilling out of it, the keyboard on a command of its own; then Escape
// closes it. A warning on the way (the polish loop of a menu whose geometry
// chases itself among them) fails the test through the harness. With
// `screenshot` each open menu is saved as "<screenshot>-<menu>".
inline void expectMenusOpenInside(::talvo::testing::ViewHarness& view, const QList<MenuOpening>& menus,
                                  const QString& screenshot = {})
{
    using namespace std::chrono_literals;
    const QRectF window(QPointF(0, 0), QSizeF(view.window()->size()));
    for (const MenuOpening& opening : menus) {
        SCOPED_TRACE(opening.menu.toStdString());
        QQuickItem* opener = view.require(opening.opener);
        if (!opener)
            continue;
        if (opening.contextMenu)
            view.rightClick(opener);
        else
            view.click(opener);
        view.advance(200ms);
        QQuickItem* menu = view.find(opening.menu + QStringLiteral(".background"));
        ASSERT_TRUE(menu && menu->isVisible()) << "the menu opened";
        QQuickItem* popup = menu->parentItem();
        const QRectF frame = menu->mapRectToScene(QRectF(0, 0, menu->width(), menu->height()));
        EXPECT_TRUE(window.contains(frame))
            << "inside the window " << window.width() << "x" << window.height() << ": " << frame.x() << "," << frame.y()
            << " " << frame.width() << "x" << frame.height();
        EXPECT_GT(frame.width(), 100);
        EXPECT_GT(frame.height(), 20);
        EXPECT_EQ(overflowingTexts(popup), QStringList());
        if (!opening.shows.isEmpty()) {
            QQuickItem* entry = view.find(opening.shows);
            EXPECT_TRUE(entry && entry->isVisible()) << opening.shows.toStdString() << " is in the menu";
            if (entry) {
                EXPECT_TRUE(frame.contains(entry->mapRectToScene(QRectF(0, 0, entry->width(), entry->height()))))
                    << opening.shows.toStdString() << " lies inside the menu";
            }
        }
        QQuickItem* focused = view.window()->activeFocusItem();
        EXPECT_TRUE(focused && focused->objectName().startsWith(opening.menu + QStringLiteral(".")))
            << "the keyboard is on a command of the menu, not on "
            << (focused ? focused->objectName().toStdString() : std::string("nothing"));
        if (!screenshot.isEmpty()) {
            EXPECT_FALSE(view.saveScreenshot(screenshot + QStringLiteral("-") + opening.menu).isEmpty());
        }
        view.pressKey(Qt::Key_Escape);
        view.advance(200ms);
        EXPECT_FALSE(menu->isVisible()) << "Escape closed the menu";
        view.checkNoWarnings();
    }
}

} // namespace talvo::desk::view_pages
