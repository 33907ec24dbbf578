// The yardstick of the app's idle cost and of its first start: a Qt Quick
// window with one rectangle in it, shown and left alone, on the same Qt and
// the same display. It is the onboarding window's kind and size (a QML
// Window made by the engine, a fixed 680 by 600 dialog): the scene graph
// sizes its buffers, and its image atlas, from the window, so a smaller
// window would set the first start beside a cheaper yardstick than its own.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Qt has taken its own options (-platform, ...): whatever is left is not for this program.
    if (app.arguments().size() > 1) {
        const bool asked = app.arguments().at(1) == QStringLiteral("--help");
        std::fprintf(asked ? stdout : stderr, "usage: %s [Qt options]\n", argv[0]);
        return asked ? 0 : 2;
    }
    QQmlApplicationEngine engine;
    engine.loadData(R"(import QtQuick
Window {
    flags: Qt.Dialog | Qt.WindowTitleHint | Qt.WindowCloseButtonHint
    width: 680
    height: 600
    minimumWidth: 680
    maximumWidth: 680
    minimumHeight: 600
    maximumHeight: 600
    visible: true
    Rectangle {
        anchors.fill: parent
        color: "white"
    }
})");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
