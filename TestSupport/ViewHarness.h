#pragma once

// Loads a QML view into an offscreen window drawn by the software renderer,
// so that view tests can find items, click and hover them, move animations
// on and look at the pixels, all without a display and without waiting in
// real time:
//
//     ViewHarness view;
//     installDesignKit(view.engine(), appearance);     // what the view needs
//     ASSERT_TRUE(view.load(QUrl("qrc:/.../Card.qml"), {{"viewModel", QVariant::fromValue(&model)}}));
//     view.click(view.require("card.send"));
//     view.advance(200ms);                            // animations move only here
//     EXPECT_EQ(view.pixel(view.require("card"), {4, 4}), QColor(...));
//     view.saveScreenshot("card-sent");               // build/<preset>/artifacts/screenshots/...
//
// Every QML warning (a failed binding, a type error, console.warn) while the
// harness lives is a test failure, and so is a symbol that the icon theme
// cannot draw; they are reported when the harness is destroyed (or by
// checkNoWarnings()), and a test that expects one takes it with
// takeWarnings().
//
// Animations run on the harness's own clock: while it lives, Qt's animation
// timer advances only in advance(), in frames of 16 ms, and with it the
// TestClock given to attachClock(). The window draws a frame after loading,
// after each mouse and key event and after each frame of advance(); items that a
// view makes when it draws (a ListView's delegates) appear then. Main
// thread only; one harness at a time.

#include <QColor>
#include <QFlags>
#include <QImage>
#include <QPointF>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <memory>

class QQmlEngine;
class QQuickItem;
class QQuickWindow;

namespace talvo::testing {

class TestClock;

class ViewHarness {
public:
    explicit ViewHarness(QSize windowSize = QSize(640, 480));
    ~ViewHarness();
    ViewHarness(const ViewHarness&) = delete;
    ViewHarness& operator=(const ViewHarness&) = delete;

    QQmlEngine& engine();

    // Creates the file's root object with the initial properties (the
    // fixture view model, ...) and shows it: an Item goes into an offscreen
    // window of the harness's size (or of its own size, when it has one), a
    // Window is shown as it is. False, with the errors recorded as failures,
    // when it cannot be created.
    bool load(const QUrl& file, const QVariantMap& initialProperties = {});
    // The same from QML text; relative imports resolve against `baseUrl`.
    bool loadData(const QByteArray& qml, const QVariantMap& initialProperties = {},
                  const QUrl& baseUrl = QUrl(QStringLiteral("file:///harness/Inline.qml")));

    QQuickWindow* window() const;
    QQuickItem* root() const;

    // The item with this objectName anywhere under the root (visual children
    // and QObject children, delegates included); null when there is none.
    QQuickItem* find(const QString& objectName) const;
    // The same, recording a failure when it is missing.
    QQuickItem* require(const QString& objectName) const;
    // The item's "text" property; empty, with a failure recorded, when the
    // item is missing.
    QString textOf(const QString& objectName) const;
    // Whether the item is there and visible, every item above it included
    // (Qt Quick's effective visibility); false, without a failure, when it
    // is missing, so that a view may leave a hidden part out altogether.
    bool shown(const QString& objectName) const;

    // Mouse input at a point of the item (its centre by default), delivered
    // to the window as the platform would.
    void press(QQuickItem* item, QPointF at = {-1, -1});
    void release(QQuickItem* item, QPointF at = {-1, -1});
    void click(QQuickItem* item, QPointF at = {-1, -1});
    // The same with keyboard modifiers held (Ctrl-click, Shift-click).
    void click(QQuickItem* item, Qt::KeyboardModifiers modifiers, QPointF at = {-1, -1});
    // Two quick clicks, as the platform reports them: press, release, press,
    // double click, release.
    void doubleClick(QQuickItem* item, QPointF at = {-1, -1});
    // A click of the right button (what opens a context menu).
    void rightClick(QQuickItem* item, QPointF at = {-1, -1});
    // Moves the pointer (no button held) over the item, or to a point of
    // the window.
    void hover(QQuickItem* item, QPointF at = {-1, -1});
    void moveMouse(QPointF windowPoint);
    // Turns the mouse wheel over the item (its centre by default) by
    // `notches`: positive scrolls towards the start of the content (up), as
    // a wheel turned away from the user does. One notch is 120 eighths of a
    // degree, what one click of a common wheel reports.
    void wheel(QQuickItem* item, int notches, QPointF at = {-1, -1});

    // Keyboard input to the window, through the platform's path: window
    // shortcuts (Shortcut items) see it first, then the item with the
    // active focus. `key` is a Qt::Key.
    void pressKey(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier);
    // Types the text key by key into the item with the active focus.
    void typeText(const QString& text);

    // Moves the animation clock (and the attached TestClock) by `duration`,
    // frame by frame, processing events and drawing each frame.
    void advance(std::chrono::milliseconds duration);
    void attachClock(TestClock& clock);

    // The window as drawn now.
    QImage grab();
    // The colour drawn at a point of the item (in item coordinates).
    QColor pixel(QQuickItem* item, QPointF at);
    // Saves the window as a PNG under the build folder's screenshots
    // (artifacts/screenshots/<test suite>/<name>.png) and returns the path.
    QString saveScreenshot(const QString& name);
    static QString screenshotFolder();

    // The QML warnings so far, which then no longer count as failures.
    QStringList takeWarnings();
    // Records a failure for each QML warning so far and forgets them.
    void checkNoWarnings();

    struct State;

private:
    std::unique_ptr<State> state_;
};

} // namespace talvo::testing
