#include "TestSupport/ViewHarness.h"

#include "BuildPaths.h"
#include "Support/Log.h"
#include "TestSupport/TestClock.h"

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QMouseEvent>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQmlError>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <unordered_set>

// Qt Quick's cache of loaded images, process-wide; Qt 6.4 keeps the images
// no view uses any more until a timer or the next load trims it, and never
// frees them at exit. Its one entry point is exported but not in a public
// header.
class QQuickPixmap {
public:
    static void purgeCache();
};

namespace talvo::testing {

namespace {

constexpr qint64 frameMs = 16;

// Qt's animation timer reads this clock while the harness lives, and moves
// only when the harness says so.
class ManualAnimationDriver final : public QAnimationDriver {
public:
    qint64 elapsed() const override { return elapsedMs_; }
    void step(qint64 ms)
    {
        elapsedMs_ += ms;
        advance();
    }

private:
    qint64 elapsedMs_ = 0;
};

// QML's own warnings, and DesignKit's word that a view asked for a symbol
// the icon theme cannot draw (it shows an empty gap where the symbol goes).
bool failsTheView(const QString& category)
{
    return category == QLatin1String("qml") || category == QLatin1String("js")
        || category.startsWith(QLatin1String("qt.qml")) || category.startsWith(QLatin1String("qt.quick"))
        || category == QLatin1String("SymbolIcons");
}

// The first item called objectName, an item's child items before its other
// children, each object looked at once: a child item is most often a QObject
// child too, and walking both lists of every object walked each subtree again
// at every level above it, most of a view test's time in a deep view.
void collect(QObject* object, const QString& objectName, std::unordered_set<QObject*>& seen, QQuickItem*& found)
{
    if (found || !object || !seen.insert(object).second)
        return;
    if (auto* item = qobject_cast<QQuickItem*>(object); item && item->objectName() == objectName) {
        found = item;
        return;
    }
    if (auto* item = qobject_cast<QQuickItem*>(object)) {
        const auto children = item->childItems();
        for (QQuickItem* child : children)
            collect(child, objectName, seen, found);
    }
    const auto children = object->children();
    for (QObject* child : children)
        collect(child, objectName, seen, found);
}

QString currentTestFolder()
{
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return info ? QString::fromUtf8(info->test_suite_name()).replace(u'/', u'_') : QStringLiteral("outside-tests");
}

} // namespace

struct ViewHarness::State {
    QSize windowSize;
    QQmlEngine engine;
    std::unique_ptr<QQmlComponent> component;
    QPointer<QObject> rootObject;
    QPointer<QQuickWindow> window;
    std::unique_ptr<QQuickWindow> ownWindow;
    ManualAnimationDriver driver;
    TestClock* clock = nullptr;
    LogCapture log;
    QStringList warnings;
    qsizetype logSeen = 0;
    ulong eventTime = 1'000'000;
    Qt::MouseButtons buttons;
    Qt::KeyboardModifiers modifiers;

    void gatherLog()
    {
        const auto entries = log.entries();
        for (qsizetype index = logSeen; index < entries.size(); ++index) {
            const auto& entry = entries[index];
            if (entry.level >= QtWarningMsg && failsTheView(entry.category))
                warnings.append(entry.category + QStringLiteral(": ") + entry.message);
        }
        logSeen = entries.size();
    }

    bool createAndShow(const QVariantMap& initialProperties)
    {
        if (component->isError()) {
            for (const QQmlError& error : component->errors())
                ADD_FAILURE() << "QML non caricato: " << error.toString().toStdString();
            return false;
        }
        QObject* object = component->createWithInitialProperties(initialProperties);
        if (!object) {
            for (const QQmlError& error : component->errors())
                ADD_FAILURE() << "QML non creato: " << error.toString().toStdString();
            return false;
        }
        rootObject = object;
        if (auto* own = qobject_cast<QQuickWindow*>(object)) {
            window = own;
        } else if (auto* item = qobject_cast<QQuickItem*>(object)) {
            ownWindow = std::make_unique<QQuickWindow>();
            window = ownWindow.get();
            const QSize itemSize(qRound(item->width()), qRound(item->height()));
            const QSize size = itemSize.isEmpty() ? windowSize : itemSize;
            window->resize(size);
            item->setParentItem(window->contentItem());
            if (itemSize.isEmpty())
                item->setSize(size);
        } else {
            ADD_FAILURE() << "La radice del QML non è né un Item né una Window";
            delete object;
            return false;
        }
        window->setPosition(0, 0);
        window->show();
        QCoreApplication::processEvents();
        renderFrame();
        return true;
    }

    // Keyboard focus lives in the active window: made so before the first
    // key, as a user's click would.
    void activate()
    {
        if (window && !window->isActive()) {
            window->requestActivate();
            QCoreApplication::processEvents();
        }
    }

    // What the render loop does for a frame: polish (views make their
    // delegates then), synchronise and draw.
    void renderFrame()
    {
        if (window && window->isVisible())
            window->grabWindow();
    }

    // `quick`: a press soon after the previous event, as the second press of
    // a double click comes.
    void send(QEvent::Type type, QPointF windowPoint, Qt::MouseButton button, bool quick = false)
    {
        if (!window)
            return;
        if (type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick)
            buttons |= button;
        else if (type == QEvent::MouseButtonRelease)
            buttons &= ~Qt::MouseButtons(button);
        const QPointF global = window->mapToGlobal(windowPoint);
        QMouseEvent event(type, windowPoint, windowPoint, global, button, buttons, modifiers);
        // Presses far apart, so that two clicks never make a double click;
        // a release soon after its press, so that a click is no long press.
        eventTime += type == QEvent::MouseButtonPress && !quick ? 1000 : 16;
        event.setTimestamp(eventTime);
        QCoreApplication::sendEvent(window, &event);
        QCoreApplication::processEvents();
        renderFrame();
    }
};

ViewHarness::ViewHarness(QSize windowSize) : state_(std::make_unique<State>())
{
    if (QQuickWindow::graphicsApi() != QSGRendererInterface::Software)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    state_->windowSize = windowSize;
    state_->engine.setOutputWarningsToStandardError(false);
    QObject::connect(&state_->engine, &QQmlEngine::warnings, &state_->engine,
                     [state = state_.get()](const QList<QQmlError>& errors) {
                         for (const QQmlError& error : errors) {
                             state->warnings.append(error.toString());
                             std::fprintf(stderr, "%s\n", qPrintable(error.toString()));
                         }
                     });
    state_->driver.install();
}

ViewHarness::~ViewHarness()
{
    checkNoWarnings();
    // The root goes first, then the cached images, then one more frame
    // while the window still lives: the scene graph deletes the textures of
    // the images that went with the root when it draws, and never once the
    // window is gone.
    const bool ownsWindow = state_->ownWindow != nullptr;
    delete state_->rootObject.data();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickPixmap::purgeCache();
    if (ownsWindow)
        state_->renderFrame();
    if (state_->window)
        state_->window->hide();
    state_->ownWindow.reset();
    state_->driver.uninstall();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QQuickPixmap::purgeCache();
}

QQmlEngine& ViewHarness::engine() { return state_->engine; }

bool ViewHarness::load(const QUrl& file, const QVariantMap& initialProperties)
{
    state_->component = std::make_unique<QQmlComponent>(&state_->engine, file, QQmlComponent::PreferSynchronous);
    if (state_->component->isLoading()) {
        QEventLoop loop;
        QObject::connect(state_->component.get(), &QQmlComponent::statusChanged, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return state_->createAndShow(initialProperties);
}

bool ViewHarness::loadData(const QByteArray& qml, const QVariantMap& initialProperties, const QUrl& baseUrl)
{
    state_->component = std::make_unique<QQmlComponent>(&state_->engine);
    state_->component->setData(qml, baseUrl);
    return state_->createAndShow(initialProperties);
}

QQuickWindow* ViewHarness::window() const { return state_->window; }

QQuickItem* ViewHarness::root() const
{
    if (auto* item = qobject_cast<QQuickItem*>(state_->rootObject.data()))
        return item;
    return state_->window ? state_->window->contentItem() : nullptr;
}

QQuickItem* ViewHarness::find(const QString& objectName) const
{
    QQuickItem* found = nullptr;
    std::unordered_set<QObject*> seen;
    collect(state_->rootObject.data(), objectName, seen, found);
    if (!found && state_->window)
        collect(state_->window->contentItem(), objectName, seen, found);
    return found;
}

QQuickItem* ViewHarness::require(const QString& objectName) const
{
    QQuickItem* item = find(objectName);
    if (!item)
        ADD_FAILURE() << "Nessun elemento con objectName \"" << objectName.toStdString() << '"';
    return item;
}

QString ViewHarness::textOf(const QString& objectName) const
{
    QQuickItem* item = require(objectName);
    return item ? item->property("text").toString() : QString();
}

bool ViewHarness::shown(const QString& objectName) const
{
    QQuickItem* item = find(objectName);
    return item && item->isVisible();
}

namespace {

QPointF windowPoint(QQuickItem* item, QPointF at)
{
    if (at.x() < 0 || at.y() < 0)
        at = QPointF(item->width() / 2, item->height() / 2);
    return item->mapToScene(at);
}

} // namespace

void ViewHarness::press(QQuickItem* item, QPointF at)
{
    if (!item)
        return;
    const QPointF point = windowPoint(item, at);
    state_->send(QEvent::MouseMove, point, Qt::NoButton);
    state_->send(QEvent::MouseButtonPress, point, Qt::LeftButton);
}

void ViewHarness::release(QQuickItem* item, QPointF at)
{
    if (!item)
        return;
    state_->send(QEvent::MouseButtonRelease, windowPoint(item, at), Qt::LeftButton);
}

void ViewHarness::click(QQuickItem* item, QPointF at)
{
    press(item, at);
    release(item, at);
}

void ViewHarness::click(QQuickItem* item, Qt::KeyboardModifiers modifiers, QPointF at)
{
    state_->modifiers = modifiers;
    click(item, at);
    state_->modifiers = Qt::NoModifier;
}

void ViewHarness::doubleClick(QQuickItem* item, QPointF at)
{
    if (!item)
        return;
    state_->activate();
    const QPointF point = windowPoint(item, at);
    state_->send(QEvent::MouseMove, point, Qt::NoButton);
    state_->send(QEvent::MouseButtonPress, point, Qt::LeftButton);
    state_->send(QEvent::MouseButtonRelease, point, Qt::LeftButton);
    state_->send(QEvent::MouseButtonPress, point, Qt::LeftButton, true);
    state_->send(QEvent::MouseButtonDblClick, point, Qt::LeftButton, true);
    state_->send(QEvent::MouseButtonRelease, point, Qt::LeftButton);
}

void ViewHarness::rightClick(QQuickItem* item, QPointF at)
{
    if (!item)
        return;
    const QPointF point = windowPoint(item, at);
    state_->send(QEvent::MouseMove, point, Qt::NoButton);
    state_->send(QEvent::MouseButtonPress, point, Qt::RightButton);
    state_->send(QEvent::MouseButtonRelease, point, Qt::RightButton);
}

void ViewHarness::pressKey(int key, Qt::KeyboardModifiers modifiers)
{
    if (!state_->window)
        return;
    state_->activate();
    QTest::keyClick(state_->window.data(), Qt::Key(key), modifiers);
    QCoreApplication::processEvents();
    state_->renderFrame();
}

void ViewHarness::typeText(const QString& text)
{
    if (!state_->window)
        return;
    state_->activate();
    for (const QChar c : text) {
        // Letters carry their key; any other character only its text.
        const Qt::Key key = c.isLetter() && c.unicode() < 0x80 ? Qt::Key(c.toUpper().unicode())
            : c == u' '                                        ? Qt::Key_Space
                                                               : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Click, state_->window.data(), key, QString(c), Qt::NoModifier);
        QCoreApplication::processEvents();
    }
    state_->renderFrame();
}

void ViewHarness::hover(QQuickItem* item, QPointF at)
{
    if (item)
        moveMouse(windowPoint(item, at));
}

void ViewHarness::moveMouse(QPointF point) { state_->send(QEvent::MouseMove, point, Qt::NoButton); }

void ViewHarness::wheel(QQuickItem* item, int notches, QPointF at)
{
    if (!item || !state_->window)
        return;
    const QPointF point = windowPoint(item, at);
    state_->send(QEvent::MouseMove, point, Qt::NoButton);
    const QPointF global = state_->window->mapToGlobal(point);
    QWheelEvent event(point, global, QPoint(), QPoint(0, 120 * notches), state_->buttons, state_->modifiers,
                      Qt::NoScrollPhase, false);
    state_->eventTime += 16;
    event.setTimestamp(state_->eventTime);
    QCoreApplication::sendEvent(state_->window, &event);
    QCoreApplication::processEvents();
    state_->renderFrame();
}

void ViewHarness::advance(std::chrono::milliseconds duration)
{
    qint64 left = duration.count();
    while (left > 0) {
        const qint64 step = std::min(left, frameMs);
        if (state_->clock)
            state_->clock->advance(std::chrono::milliseconds(step));
        state_->driver.step(step);
        QCoreApplication::processEvents();
        state_->renderFrame();
        left -= step;
    }
}

void ViewHarness::attachClock(TestClock& clock) { state_->clock = &clock; }

QImage ViewHarness::grab()
{
    if (!state_->window)
        return {};
    QCoreApplication::processEvents();
    return state_->window->grabWindow();
}

QColor ViewHarness::pixel(QQuickItem* item, QPointF at)
{
    if (!item)
        return {};
    const QImage image = grab();
    const QPointF scene = item->mapToScene(at) * (state_->window ? state_->window->devicePixelRatio() : 1.0);
    const QPoint point(int(scene.x()), int(scene.y()));
    if (!image.rect().contains(point)) {
        ADD_FAILURE() << "Punto fuori dalla finestra: " << point.x() << ',' << point.y();
        return {};
    }
    return image.pixelColor(point);
}

QString ViewHarness::screenshotFolder()
{
    // The build folder's artifacts, which CI keeps for a person to look at;
    // TALVO_ARTIFACTS_DIR names another folder.
    const QByteArray overridden = qgetenv("TALVO_ARTIFACTS_DIR");
    const QString base = overridden.isEmpty()
        ? QDir(QString::fromUtf8(build::binaryDir)).filePath(QStringLiteral("artifacts"))
        : QString::fromLocal8Bit(overridden);
    return QDir(base).filePath(QStringLiteral("screenshots"));
}

QString ViewHarness::saveScreenshot(const QString& name)
{
    const QDir folder(QDir(screenshotFolder()).filePath(currentTestFolder()));
    if (!folder.exists() && !QDir().mkpath(folder.path())) {
        ADD_FAILURE() << "Cartella delle schermate non creata: " << folder.path().toStdString();
        return {};
    }
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    const QImage image = grab();
    if (image.isNull() || !image.save(path, "PNG")) {
        ADD_FAILURE() << "Schermata non salvata: " << path.toStdString();
        return {};
    }
    return path;
}

QStringList ViewHarness::takeWarnings()
{
    state_->gatherLog();
    return std::exchange(state_->warnings, {});
}

void ViewHarness::checkNoWarnings()
{
    for (const QString& warning : takeWarnings())
        ADD_FAILURE() << "Avviso della vista: " << warning.toStdString();
}

} // namespace talvo::testing
