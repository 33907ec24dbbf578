/*
 * Holds the app's windows by scene id, each made from a QML frame and the content registered for
 * it. setContent has to come first, since prepare and open answer false for a scene without
 * content. prepare is optional: it loads both QML files in the background so that a later open has
 * less to wait for. open makes the window on first use, and later calls show the same one again
 * until it is destroyed.
 */
#include "Talvo_Desk/Shell/SceneHost.h"

#include "DesignKit/DS.h"
#include "DesignKit/SymbolIcons.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Shell/ShellLog.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include <utility>

namespace talvo::desk {

const QString SceneHost::library = QStringLiteral("library");
const QString SceneHost::onboarding = QStringLiteral("onboarding");
const QString SceneHost::settings = QStringLiteral("settings");

SceneHost::SceneHost(QQmlEngine& engine, QObject* parent) : QObject(parent), engine_(engine) {}

SceneHost::~SceneHost() { destroyWindows(); }

void SceneHost::destroyWindows()
{
    // The map is emptied before the first window is deleted, so code that runs during the deletion
    // finds no half-destroyed window in it. A window already gone is a null pointer here, which
    // delete accepts.
    const auto windows = std::exchange(windows_, {});
    for (const auto& window : windows)
        delete window.data();
}

QUrl SceneHost::windowUrl(const QString& sceneID)
{
    if (sceneID == library)
        return QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/LibraryWindow.qml"));
    if (sceneID == onboarding)
        return QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/OnboardingWindow.qml"));
    if (sceneID == settings)
        return QUrl(QStringLiteral("qrc:/qt/qml/TalvoDesk/SettingsWindow.qml"));
    // An unknown scene has no file; its title below falls back to the id itself.
    return {};
}

QString SceneHost::windowTitle(const QString& sceneID)
{
    if (sceneID == library)
        return text("mac.window.library");
    if (sceneID == onboarding)
        return text("mac.window.onboarding");
    if (sceneID == settings)
        return text("mac.window.settings");
    return sceneID;
}

void SceneHost::setContent(const QString& sceneID, const QUrl& view, const QVariantMap& properties)
{
    // The signal tells of a scene's first content only. Replacing the content later stays silent
    // and leaves a window already made as it is, since open reads the content only when it makes
    // one.
    const bool wasAvailable = contents_.contains(sceneID);
    contents_.insert(sceneID, {view, properties});
    if (!wasAvailable)
        Q_EMIT availableScenesChanged();
}

QStringList SceneHost::availableScenes() const
{
    QStringList scenes;
    // The fixed order here decides the order of the result, not the order in which contents were
    // set.
    for (const QString& scene : {library, onboarding, settings})
        if (contents_.contains(scene))
            scenes.append(scene);
    return scenes;
}

bool SceneHost::prepare(const QString& sceneID)
{
    const auto content = contents_.constFind(sceneID);
    if (content == contents_.constEnd())
        return false;
    // A scene is prepared once: asking again answers true but starts no load, and prepared is not
    // emitted a second time.
    if (preparations_.contains(sceneID))
        return true;
    Preparation& preparation = preparations_[sceneID];
    preparation.since.start();
    preparation.window = std::make_unique<QQmlComponent>(&engine_, windowUrl(sceneID), QQmlComponent::Asynchronous);
    preparation.view = std::make_unique<QQmlComponent>(&engine_, content->view, QQmlComponent::Asynchronous);
    for (QQmlComponent* component : {preparation.window.get(), preparation.view.get()})
        connect(component, &QQmlComponent::statusChanged, this, [this, sceneID] { finishPreparing(sceneID); });
    // A file already loaded is ready at once, with no change to announce.
    QMetaObject::invokeMethod(
        this, [this, sceneID] { finishPreparing(sceneID); }, Qt::QueuedConnection);
    return true;
}

void SceneHost::finishPreparing(const QString& sceneID)
{
    const auto found = preparations_.find(sceneID);
    if (found == preparations_.end())
        return;
    Preparation& preparation = found->second;
    // Reached from either component's status changes and from the queued call, in no fixed order.
    // It goes on only when neither file is loading, and done lets that happen once.
    if (preparation.done || preparation.window->isLoading() || preparation.view->isLoading())
        return;
    preparation.done = true;
    // A failed load is logged and prepared is still emitted, so the signal means that the attempt
    // is over, not that it succeeded.
    for (const QQmlComponent* component : {preparation.window.get(), preparation.view.get()})
        if (component->isError())
            qCWarning(lcAppLifecycle).noquote()
                << QStringLiteral("Finestra %1 non preparata: %2").arg(sceneID, component->errorString());
    prepareFontsAndIcons();
    qCInfo(lcAppLifecycle).noquote()
        << QStringLiteral("Finestra %1 preparata in %2 ms").arg(sceneID).arg(preparation.since.elapsed());
    Q_EMIT prepared(sceneID);
}

void SceneHost::prepareFontsAndIcons()
{
    designkit::DS::Fonts::prepare();
    designkit::symbols::readIconTheme();
}

bool SceneHost::open(const QString& sceneID, QElapsedTimer askedSince)
{
    const auto content = contents_.constFind(sceneID);
    if (content == contents_.constEnd())
        return false;
    // A caller can pass a timer started at the user's request, so that the logged time includes
    // what came before this call; otherwise the count starts here.
    if (!askedSince.isValid())
        askedSince.start();
    QPointer<QQuickWindow>& window = windows_[sceneID];
    // The entry is a QPointer, so a window destroyed elsewhere reads as null and is made anew.
    const bool making = !window;
    if (making) {
        emit makingWindow(sceneID);
        QQmlComponent component(&engine_, windowUrl(sceneID));
        QVariantMap initial;
        initial.insert(QStringLiteral("contentSource"), content->view);
        initial.insert(QStringLiteral("contentProperties"), content->properties);
        QObject* made = component.createWithInitialProperties(initial);
        window = qobject_cast<QQuickWindow*>(made);
        // Also catches a file that loads but whose root is not a window; that object is deleted
        // below.
        if (!window) {
            qCCritical(lcAppLifecycle).noquote()
                << QStringLiteral("Finestra %1 non creata: %2").arg(sceneID, component.errorString());
            delete made;
            return false;
        }
        // Connected by name because the signal is not one QQuickWindow declares; it is looked up
        // on the object at run time.
        connect(window, SIGNAL(quitRequested()), this, SIGNAL(quitRequested()));
        // Emitted before the window is shown, and not at all when making it failed, though
        // makingWindow has gone out by then.
        emit windowMade(sceneID, window);
    }
    // Only a window about to appear is timed, and only for one frame. The handler runs directly on
    // the render thread, so it captures plain values and leaves this object alone.
    if (!window->isVisible()) {
        // What the user waited for, as the log tells it. The frame is swapped on the render loop's thread.
        connect(
            window, &QQuickWindow::frameSwapped, window,
            [sceneID, askedSince, making] {
                qCInfo(lcAppLifecycle).noquote()
                    << QStringLiteral("Finestra %1 %2: primo fotogramma dopo %3 ms")
                           .arg(sceneID, making ? QStringLiteral("creata") : QStringLiteral("mostrata di nuovo"))
                           .arg(double(askedSince.nsecsElapsed()) / 1e6, 0, 'f', 1);
            },
            Qt::ConnectionType(Qt::DirectConnection | Qt::SingleShotConnection));
    }
    window->show();
    window->raise();
    window->requestActivate();
    return true;
}

QQuickWindow* SceneHost::window(const QString& sceneID) const { return windows_.value(sceneID); }

bool SceneHost::hasVisibleWindows() const
{
    for (const auto& window : windows_)
        if (window && window->isVisible())
            return true;
    return false;
}

} // namespace talvo::desk

#include "moc_SceneHost.cpp"
