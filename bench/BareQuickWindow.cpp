// The yardstick of the app's idle cost: a Qt Quick window with one rectangle
// in it, shown and left alone, on the same Qt and the same display.

#include <QGuiApplication>
#include <QQuickView>

int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QQuickView view;
    view.setResizeMode(QQuickView::SizeRootObjectToView);
    view.setSource(QUrl(QStringLiteral("data:text/plain,import QtQuick; Rectangle { color: \"white\" }")));
    view.resize(320, 240);
    view.show();
    return app.exec();
}
