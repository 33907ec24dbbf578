#pragma once

// The app's windows: the library (at least 900 by 560, 1080 by 680 at first,
// its content pinned to the window), the onboarding (680 by 600, centred,
// not resizable) and the settings. Each is made the first time it is opened
// and brought forward after that. A window shows the view of the module that
// owns it; a window whose view is not part of the app is not offered at all.
// Main thread only.

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>

class QQmlComponent;
class QQmlEngine;
class QQuickWindow;

namespace talvo::desk {

class SceneHost final : public QObject {
    Q_OBJECT
public:
    static const QString library;    // "library"
    static const QString onboarding; // "onboarding"
    static const QString settings;   // "settings"

    // The engine must have the design system installed and outlive the host.
    explicit SceneHost(QQmlEngine& engine, QObject* parent = nullptr);
    ~SceneHost() override;

    // The window of a scene, made from the QML file of the window.
    static QUrl windowUrl(const QString& sceneID);
    // The title of a scene's window, as the window itself shows it (the tray menu's entry).
    static QString windowTitle(const QString& sceneID);

    // The view a scene's window shows (a QML component file) and the objects
    // it is given, by property name.
    void setContent(const QString& sceneID, const QUrl& view, const QVariantMap& properties = {});
    // The scenes that can be opened, in menu order.
    QStringList availableScenes() const;

    // Loads a scene's window and the view it shows on Qt's type loader thread,
    // makes the role fonts' engines and reads the icon theme, so that the
    // window's first opening only makes its objects, instead of also loading
    // every view it uses, the desktop's fonts and its icons' index. The
    // loaded views stay with the host. `prepared` follows once both have
    // loaded or failed to (an opening then says why); a scene prepared
    // before, or preparing, is left as it is. False for a scene without a
    // view.
    bool prepare(const QString& sceneID);
    // Makes the role fonts' engines and reads the icon theme, which the first
    // opening of every window needs (prepare() does it too): done once the
    // app's start is at rest, it costs an idle app a megabyte of its own
    // memory and takes the desktop's font database and the icons' index out
    // of every window's first opening, the tray window's included.
    static void prepareFontsAndIcons();
    // Opens the window or brings the existing one to the front; false for a
    // scene without a view or a window that could not be made (logged). A
    // window that was not on screen logs its first frame's time from
    // `askedSince` (a later start's message), or from this call.
    bool open(const QString& sceneID, QElapsedTimer askedSince = {});
    QQuickWindow* window(const QString& sceneID) const;
    bool hasVisibleWindows() const;
    // Destroys every window made so far, with its view; a later open makes
    // the window anew. At the app's end, before the models the views show.
    void destroyWindows();

Q_SIGNALS:
    void availableScenesChanged();
    // Ctrl+Q in one of the windows.
    void quitRequested();
    // A scene's window is about to be made (its views loaded, its objects
    // made), and was made, before it is first shown: what the window will
    // show may be read meanwhile.
    void makingWindow(const QString& sceneID);
    void windowMade(const QString& sceneID, QQuickWindow* window);
    // A scene's views are loaded, or failed to: prepare().
    void prepared(const QString& sceneID);

private:
    struct Content {
        QUrl view;
        QVariantMap properties;
    };

    struct Preparation {
        std::unique_ptr<QQmlComponent> window;
        std::unique_ptr<QQmlComponent> view;
        QElapsedTimer since;
        bool done = false;
    };
    void finishPreparing(const QString& sceneID);

    QQmlEngine& engine_;
    QHash<QString, Content> contents_;
    std::map<QString, Preparation> preparations_;
    QHash<QString, QPointer<QQuickWindow>> windows_;
};

} // namespace talvo::desk
