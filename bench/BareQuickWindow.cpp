// The yardstick of the app's idle cost: a Qt Quick window with one rectangle
// in it, shown and left alone, on the same Qt and the same display.

#include <QGuiApplication>
#include <QQuickView>

#include <cstdio>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    // Qt has taken its own options (-platform, ...): whatever is left is not for this program.
    if (app.arguments().size() > 1) {
        const bool asked = app.arguments().at(1) == QStringLiteral("--help");
        std::fprintf(asked ? stdout : stderr, "uso: %s [opzioni di Qt]\n", argv[0]);
        return asked ? 0 : 2;
    }
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick; Rectangle { color: \"white\" }")));
    view.resize(320, 240);
    view.show();
    return app.exec();
}
