#pragma once

// The design's symbol names ("info.circle.fill", ...) drawn with the
// desktop's icon theme. One table maps each symbol to a freedesktop icon
// name (symbolic icons, which are drawn in one colour); the few symbols no
// freedesktop icon reads as (a waveform, a speech bubble with a letter) are
// drawn here in the same way. QML shows a symbol through the "symbol" image
// provider, tinted like text:
//
//     Image { source: DS.symbolSource("info.circle.fill", color) }
//
// Main thread only (QIcon): the Symbol component loads its image
// synchronously, so the provider is asked on the main thread.

#include <QColor>
#include <QHash>
#include <QImage>
#include <QMutex>
#include <QQuickImageProvider>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QUrl>

namespace talvo::designkit::symbols {

// The theme icon that stands for a symbol; empty for a symbol outside the
// table and for one drawn here.
QString themeIconName(const QString& symbol);
// Every symbol of the table.
QStringList knownSymbols();

// The symbol at `size` pixels, every pixel in `color` with the icon's
// coverage as alpha. A null image for an unknown symbol or an icon the
// theme does not have.
QImage render(const QString& symbol, QSize size, const QColor& color);

// "image://symbol/<symbol>/<AARRGGBB>".
QUrl source(const QString& symbol, const QColor& color);

// Makes sure the desktop's icon folders are searched, and that Adwaita
// (installed with the app) is the theme when the desktop names none and the
// fallback when the desktop's theme lacks an icon. Changes Qt's process-wide
// icon settings.
void prepareIconTheme();

// Draws one symbol: Qt reads the icon themes' indexes then, which the first
// symbol a window draws would otherwise wait for. Main thread only, as Qt's
// icon loader.
void readIconTheme();

// Keeps what it drew: a view asks for the same few symbols, colours and
// sizes over and over (each row of a list), and QImage shares its pixels.
class ImageProvider final : public QQuickImageProvider {
public:
    ImageProvider();
    QImage requestImage(const QString& id, QSize* size, const QSize& requestedSize) override;

private:
    QMutex mutex_;
    QHash<QString, QImage> drawn_;
};

} // namespace talvo::designkit::symbols
