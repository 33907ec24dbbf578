/*
 * Turns a symbol name and a colour into a one-colour image, taken from the desktop's icon theme
 * or, for a few symbols, drawn with QPainter. source() packs both into an image URL; Qt Quick
 * passes its path to ImageProvider::requestImage(), which splits it again, looks in a cache and
 * calls render() on a miss. render() lets themeIconName() choose the way: a name leads to the
 * theme, an empty string to the drawn symbols or to a null image. The cache is shared between
 * threads under a mutex, and its keys do not include the theme, so prepareIconTheme() belongs
 * before the first request.
 */
#include "DesignKit/SymbolIcons.h"

#include "Support/Log.h"

#include <QHash>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QStandardPaths>

#include <algorithm>
#include <cmath>

namespace talvo::designkit::symbols {

TALVO_LOG_CATEGORY(lcSymbols, "SymbolIcons")

namespace {

// Symbols and the icons that stand for them. The icons are the
// freedesktop names that Adwaita and Breeze both ship in symbolic form.
const QHash<QString, QString>& table()
{
    // Built on the first call, which C++ makes safe between threads, and only read afterwards, so
    // image requests on several threads need no lock here. The mapping has no inverse: "mic",
    // "mic.fill" and "waveform.badge.mic" share one icon.
    static const QHash<QString, QString> icons{
        {QStringLiteral("info.circle.fill"), QStringLiteral("help-about-symbolic")},
        {QStringLiteral("exclamationmark.circle.fill"), QStringLiteral("emblem-important-symbolic")},
        {QStringLiteral("exclamationmark.triangle.fill"), QStringLiteral("dialog-warning-symbolic")},
        {QStringLiteral("circle.fill"), QStringLiteral("media-record-symbolic")},
        {QStringLiteral("record.circle"), QStringLiteral("media-record-symbolic")},
        {QStringLiteral("checkmark.circle.fill"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("checkmark.circle"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("exclamationmark.circle"), QStringLiteral("emblem-important-symbolic")},
        {QStringLiteral("questionmark.circle"), QStringLiteral("dialog-question-symbolic")},
        {QStringLiteral("circle"), QStringLiteral("radio-checked-symbolic")},
        {QStringLiteral("circle.dotted"), QStringLiteral("radio-mixed-symbolic")},
        {QStringLiteral("target"), QStringLiteral("find-location-symbolic")},
        {QStringLiteral("checkmark"), QStringLiteral("object-select-symbolic")},
        {QStringLiteral("mic.fill"), QStringLiteral("audio-input-microphone-symbolic")},
        {QStringLiteral("calendar"), QStringLiteral("x-office-calendar-symbolic")},
        {QStringLiteral("person.fill"), QStringLiteral("avatar-default-symbolic")},
        {QStringLiteral("doc.text"), QStringLiteral("x-office-document-symbolic")},
        {QStringLiteral("keyboard"), QStringLiteral("input-keyboard-symbolic")},
        {QStringLiteral("star.fill"), QStringLiteral("starred-symbolic")},
        {QStringLiteral("phone.fill"), QStringLiteral("call-start-symbolic")},
        {QStringLiteral("magnifyingglass"), QStringLiteral("system-search-symbolic")},
        {QStringLiteral("folder"), QStringLiteral("folder-symbolic")},
        {QStringLiteral("square.and.arrow.up"), QStringLiteral("document-send-symbolic")},
        {QStringLiteral("chevron.down"), QStringLiteral("pan-down-symbolic")},
        {QStringLiteral("waveform.badge.mic"), QStringLiteral("audio-input-microphone-symbolic")},
        {QStringLiteral("record.circle.fill"), QStringLiteral("media-record-symbolic")},
        // The library window.
        {QStringLiteral("laptopcomputer"), QStringLiteral("computer-symbolic")},
        {QStringLiteral("arrow.up"), QStringLiteral("go-up-symbolic")},
        {QStringLiteral("checkmark.icloud"), QStringLiteral("emblem-ok-symbolic")},
        {QStringLiteral("icloud.slash"), QStringLiteral("network-offline-symbolic")},
        {QStringLiteral("house.fill"), QStringLiteral("go-home-symbolic")},
        {QStringLiteral("plus"), QStringLiteral("list-add-symbolic")},
        {QStringLiteral("xmark.circle.fill"), QStringLiteral("edit-clear-symbolic")},
        {QStringLiteral("person.2"), QStringLiteral("system-users-symbolic")},
        {QStringLiteral("person.crop.circle.badge.checkmark"), QStringLiteral("emblem-default-symbolic")},
        {QStringLiteral("arrow.uturn.backward.circle"), QStringLiteral("edit-undo-symbolic")},
        {QStringLiteral("trash"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("trash.circle"), QStringLiteral("user-trash-symbolic")},
        {QStringLiteral("mic.slash"), QStringLiteral("microphone-disabled-symbolic")},
        {QStringLiteral("lock"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("doc"), QStringLiteral("text-x-generic-symbolic")},
        {QStringLiteral("pencil"), QStringLiteral("document-edit-symbolic")},
        {QStringLiteral("arrow.up.circle"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("stop.circle"), QStringLiteral("media-playback-stop-symbolic")},
        {QStringLiteral("gearshape"), QStringLiteral("emblem-system-symbolic")},
        {QStringLiteral("xmark"), QStringLiteral("window-close-symbolic")},
        {QStringLiteral("doc.on.doc"), QStringLiteral("edit-copy-symbolic")},
        {QStringLiteral("line.3.horizontal"), QStringLiteral("open-menu-symbolic")},
        // A grip of dots: three lines read as a menu.
        {QStringLiteral("circle.grid.2x3.fill"), QStringLiteral("list-drag-handle-symbolic")},
        {QStringLiteral("arrow.down"), QStringLiteral("go-down-symbolic")},
        {QStringLiteral("chevron.up"), QStringLiteral("pan-up-symbolic")},
        // The themes draw a flag only filled: the mark's badge and its buttons look alike.
        {QStringLiteral("flag"), QStringLiteral("emoji-flags-symbolic")},
        {QStringLiteral("flag.fill"), QStringLiteral("emoji-flags-symbolic")},
        {QStringLiteral("arrow.up.left.and.arrow.down.right"), QStringLiteral("view-fullscreen-symbolic")},
        {QStringLiteral("arrow.down.right.and.arrow.up.left"), QStringLiteral("view-restore-symbolic")},
        {QStringLiteral("clock"), QStringLiteral("preferences-system-time-symbolic")},
        {QStringLiteral("circle.lefthalf.filled"), QStringLiteral("display-brightness-symbolic")},
        {QStringLiteral("sparkles"), QStringLiteral("starred-symbolic")},
        {QStringLiteral("textformat.size.smaller"), QStringLiteral("zoom-out-symbolic")},
        {QStringLiteral("textformat.size.larger"), QStringLiteral("zoom-in-symbolic")},
        {QStringLiteral("text.bubble"), QStringLiteral("chat-message-new-symbolic")},
        {QStringLiteral("briefcase"), QStringLiteral("folder-documents-symbolic")},
        {QStringLiteral("person"), QStringLiteral("avatar-default-symbolic")},
        {QStringLiteral("building.2"), QStringLiteral("go-home-symbolic")},
        {QStringLiteral("envelope.fill"), QStringLiteral("mail-unread-symbolic")},
        {QStringLiteral("note.text"), QStringLiteral("accessories-text-editor-symbolic")},
        {QStringLiteral("message.fill"), QStringLiteral("mail-message-new-symbolic")},
        {QStringLiteral("link"), QStringLiteral("insert-link-symbolic")},
        {QStringLiteral("arrow.up.right"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("arrow.clockwise"), QStringLiteral("view-refresh-symbolic")},
        {QStringLiteral("arrow.turn.up.right"), QStringLiteral("mail-forward-symbolic")},
        {QStringLiteral("square.on.square.dashed"), QStringLiteral("view-dual-symbolic")},
        {QStringLiteral("cursorarrow.motionlines"), QStringLiteral("input-mouse-symbolic")},
        // The tray window.
        {QStringLiteral("video.fill"), QStringLiteral("camera-video-symbolic")},
        {QStringLiteral("info.circle"), QStringLiteral("dialog-information-symbolic")},
        {QStringLiteral("arrow.down.circle.fill"), QStringLiteral("folder-download-symbolic")},
        {QStringLiteral("rectangle.stack"), QStringLiteral("view-list-symbolic")},
        {QStringLiteral("chevron.left"), QStringLiteral("go-previous-symbolic")},
        {QStringLiteral("arrow.right"), QStringLiteral("go-next-symbolic")},
        {QStringLiteral("speaker.wave.2.fill"), QStringLiteral("audio-volume-high-symbolic")},
        {QStringLiteral("text.viewfinder"), QStringLiteral("edit-find-symbolic")},
        {QStringLiteral("chevron.right"), QStringLiteral("go-next-symbolic")},
        {QStringLiteral("person.crop.circle"), QStringLiteral("avatar-default-symbolic")},
        // The settings window's sections.
        {QStringLiteral("person.crop.circle.fill"), QStringLiteral("avatar-default-symbolic")},
        {QStringLiteral("person.wave.2.fill"), QStringLiteral("user-available-symbolic")},
        {QStringLiteral("lock.shield"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("lock.shield.fill"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("lock.fill"), QStringLiteral("changes-prevent-symbolic")},
        {QStringLiteral("globe"), QStringLiteral("preferences-desktop-locale-symbolic")},
        {QStringLiteral("power"), QStringLiteral("system-shutdown-symbolic")},
        {QStringLiteral("timer"), QStringLiteral("alarm-symbolic")},
        {QStringLiteral("speedometer"), QStringLiteral("power-profile-performance-symbolic")},
        {QStringLiteral("command"), QStringLiteral("preferences-desktop-keyboard-shortcuts-symbolic")},
        {QStringLiteral("paperplane.fill"), QStringLiteral("mail-send-symbolic")},
        {QStringLiteral("book.fill"), QStringLiteral("help-browser-symbolic")},
        {QStringLiteral("menubar.rectangle"), QStringLiteral("view-more-horizontal-symbolic")},
        {QStringLiteral("icloud.and.arrow.up"), QStringLiteral("send-to-symbolic")},
        {QStringLiteral("rectangle.portrait.and.arrow.right"), QStringLiteral("system-log-out-symbolic")},
        // The library's home.
        {QStringLiteral("mic"), QStringLiteral("audio-input-microphone-symbolic")},
        {QStringLiteral("book"), QStringLiteral("help-browser-symbolic")},
        {QStringLiteral("sidebar.left"), QStringLiteral("view-dual-symbolic")},
        // The notes panel and the finished meeting's review.
        {QStringLiteral("person.crop.circle.badge.exclamationmark"), QStringLiteral("avatar-default-symbolic")},
        {QStringLiteral("wifi.slash"), QStringLiteral("network-wireless-offline-symbolic")},
        {QStringLiteral("exclamationmark.bubble"), QStringLiteral("emblem-important-symbolic")},
        {QStringLiteral("checklist"), QStringLiteral("view-list-symbolic")},
        {QStringLiteral("text.alignleft"), QStringLiteral("format-justify-left-symbolic")},
        {QStringLiteral("square.and.pencil"), QStringLiteral("document-edit-symbolic")},
        {QStringLiteral("stop.fill"), QStringLiteral("media-playback-stop-symbolic")},
        {QStringLiteral("arrow.up.circle.fill"), QStringLiteral("go-up-symbolic")},
        {QStringLiteral("bolt.fill"), QStringLiteral("power-profile-performance-symbolic")},
        {QStringLiteral("hourglass"), QStringLiteral("content-loading-symbolic")},
        {QStringLiteral("exclamationmark.bubble.fill"), QStringLiteral("mail-mark-important-symbolic")},
        {QStringLiteral("bubble.left.and.text.bubble.right"), QStringLiteral("chat-message-new-symbolic")},
        {QStringLiteral("questionmark.bubble"), QStringLiteral("help-faq-symbolic")},
        {QStringLiteral("checkmark.seal"), QStringLiteral("security-high-symbolic")},
        {QStringLiteral("ellipsis"), QStringLiteral("view-more-horizontal-symbolic")},
        {QStringLiteral("ellipsis.bubble"), QStringLiteral("view-more-symbolic")},
        {QStringLiteral("arrow.triangle.2.circlepath"), QStringLiteral("emblem-synchronizing-symbolic")},
        {QStringLiteral("wand.and.stars"), QStringLiteral("starred-symbolic")},
        {QStringLiteral("minus.circle"), QStringLiteral("list-remove-symbolic")},
        {QStringLiteral("largecircle.fill.circle"), QStringLiteral("radio-checked-symbolic")},
        {QStringLiteral("quote.bubble"), QStringLiteral("chat-message-new-symbolic")},
        {QStringLiteral("house"), QStringLiteral("go-home-symbolic")},
        // The recording card and the recovery notices.
        {QStringLiteral("pause.circle"), QStringLiteral("media-playback-pause-symbolic")},
        {QStringLiteral("arrow.uturn.backward.circle.fill"), QStringLiteral("edit-undo-symbolic")},
        {QStringLiteral("tray.and.arrow.down.fill"), QStringLiteral("folder-download-symbolic")},
        {QStringLiteral("tray"), QStringLiteral("folder-symbolic")},
        // The kinds of internal work and the stakeholder roles of the review.
        {QStringLiteral("chevron.left.forwardslash.chevron.right"), QStringLiteral("utilities-terminal-symbolic")},
        {QStringLiteral("arrow.triangle.branch"), QStringLiteral("media-playlist-shuffle-symbolic")},
        {QStringLiteral("banknote"), QStringLiteral("accessories-calculator-symbolic")},
        {QStringLiteral("nosign"), QStringLiteral("action-unavailable-symbolic")},
    };
    return icons;
}

// The five bars of a sound's level about the middle line, tallest in the
// middle; whole pixels wide and apart, so that they stay apart at 16 pixels.
void drawBars(QPainter& painter, const QRectF& box)
{
    // Shares of the tallest bar, left to right. The row's width below counts five bars and four
    // gaps by hand, so adding or removing an entry means changing that sum too.
    static constexpr double heights[] = {0.42, 0.74, 1.0, 0.62, 0.34};
    const double side = std::min(box.width(), box.height());
    // Rounding to whole pixels with a floor of one keeps both bar and gap visible at small sizes:
    // for a side of 7, 7/16 would round to a gap of 0 and the bars would merge into a block.
    const double bar = std::max(1.0, std::round(side / 8));
    const double gap = std::max(1.0, std::round(side / 16));
    // Centres the row on a whole-pixel offset from the box. For a side of 16 the bar is 2 and the
    // gap 1, the row is 5 * 2 + 4 * 1 = 14 wide, and x starts at 1; the bars stand at 1, 4, 7, 10
    // and 13, and the last ends at 15.
    double x = box.left() + std::round((box.width() - (5 * bar + 4 * gap)) / 2);
    // At a side of 16 the full share gives 2 * round(7) = 14 pixels, and the row becomes 6, 10,
    // 14, 8 and 4 high. The lower limit of one bar width keeps a short bar from becoming flatter
    // than it is wide.
    for (const double share : heights) {
        // An even number of pixels, so that a bar stands on the middle line at whole pixels.
        const double height = std::max(bar, 2 * std::round(share * side * 0.875 / 2));
        // A corner radius of half the bar's width rounds its ends fully. The pen and brush are
        // whatever the caller has set.
        painter.drawRoundedRect(QRectF(x, box.center().y() - height / 2, bar, height), bar / 2, bar / 2);
        x += bar + gap;
    }
}

void drawWaveform(QPainter& painter, double side, const QColor& color)
{
    // drawBars() sets no pen of its own, and one left on the painter would outline each bar and
    // eat into gaps that may be a single pixel wide.
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    drawBars(painter, QRectF(0, 0, side, side));
}

void drawWaveformCircle(QPainter& painter, double side, const QColor& color)
{
    // The ring's thickness in whole pixels: 1 for a side of 16, 2 for a side of 32.
    const double line = std::max(1.0, std::round(side / 14));
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(color, line));
    // A stroke lies half on each side of its path, so the ellipse is drawn in by half a line. With
    // a side of 16 and a line of 1 it spans 0.5 to 15.5, and the ink reaches exactly from 0 to 16
    // instead of being cut at the image's edge.
    painter.drawEllipse(QRectF(line / 2, line / 2, side - line, side - line));
    painter.setPen(Qt::NoPen);
    painter.setBrush(color);
    // Inside the ring, from a whole pixel: bars one pixel wide stay sharp.
    const double inner = std::round(side * 0.56);
    // Rounded down, since drawBars() adds whole pixels to the box's left edge and would carry a
    // fraction into every bar. At a side of 16, inner is 9 and (16 - 9) / 2 = 3.5 becomes 3; the
    // bars are then 1 wide with gaps of 1 and stand at 3, 5, 7, 9 and 11.
    const double inset = std::floor((side - inner) / 2);
    drawBars(painter, QRectF(inset, inset, inner, inner));
}

// A speech bubble with a letter in it: what a translation is about, where
// the themes draw their locale icon as a flag.
void drawCharacterBubble(QPainter& painter, double side, const QColor& color)
{
    // Not rounded as the other symbols' lines are, because the slanted strokes do not follow the
    // pixel grid anyway. The lower limit takes effect below a side of 15; at 16 the line is about
    // 1.33.
    const double line = std::max(1.25, side / 12);
    QPainterPath bubble;
    // All coordinates are shares of the side, so the drawing scales as a whole. The body ends at
    // 0.73 of the height and leaves the rest to the tail.
    bubble.addRoundedRect(QRectF(0.06 * side, 0.07 * side, 0.88 * side, 0.66 * side), 0.2 * side, 0.2 * side);
    QPainterPath tail;
    // The tail starts at 0.6, inside the body, so that the two shapes overlap and can be merged
    // into one outline. Its tip at 0.95 leaves room for half the line, about 0.04 of the side at
    // 15 pixels and above.
    tail.moveTo(0.2 * side, 0.6 * side);
    tail.lineTo(0.16 * side, 0.95 * side);
    tail.lineTo(0.46 * side, 0.6 * side);
    tail.closeSubpath();
    painter.setBrush(Qt::NoBrush);
    // Round joins matter at the tail's narrow tip: a mitred corner would shoot out past the point
    // and could leave the image. The same pen draws the letter, with round ends.
    painter.setPen(QPen(color, line, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // Uniting the paths first removes the edges that lie inside the other shape; drawn one after
    // the other, the body's lower edge would run across the mouth of the tail.
    painter.drawPath(bubble.united(tail));
    QPainterPath letter;
    // Two legs meeting at the top, then a separate crossbar after the second moveTo. The bar runs
    // from 0.39 to 0.61 because that is where the legs are at a height of 0.45, so its ends touch
    // them. The empty brush set above keeps the open path from being filled.
    letter.moveTo(0.33 * side, 0.58 * side);
    letter.lineTo(0.5 * side, 0.2 * side);
    letter.lineTo(0.67 * side, 0.58 * side);
    letter.moveTo(0.39 * side, 0.45 * side);
    letter.lineTo(0.61 * side, 0.45 * side);
    painter.drawPath(letter);
}

// Symbols that no freedesktop icon reads as: drawn here, in one colour as a
// symbolic icon is, unless the desktop's theme has an icon of its own for
// them (none of Adwaita's does).
struct DrawnSymbol {
    const char* themeIcon; // null: always drawn
    // Draws into the square from (0, 0) to (side, side), where drawnImage() has already moved the
    // origin. A function may leave its pen and brush on the painter, which is used for this one
    // symbol only.
    void (*draw)(QPainter&, double side, const QColor& color);
};

// Looked up before table(), so a symbol entered in both would follow its entry here. Like that
// table it is built once and only read after that.
const QHash<QString, DrawnSymbol>& drawnTable()
{
    static const QHash<QString, DrawnSymbol> drawn{
        {QStringLiteral("waveform"), {"waveform-symbolic", drawWaveform}},
        {QStringLiteral("waveform.circle"), {nullptr, drawWaveformCircle}},
        {QStringLiteral("character.bubble"), {nullptr, drawCharacterBubble}},
    };
    return drawn;
}

// Expects a size that is not empty, which render() checks first. The symbol is drawn as the
// largest centred square: at 24 by 16 the side is 16 and the origin moves 4 pixels to the right.
QImage drawnImage(const DrawnSymbol& symbol, QSize size, const QColor& color)
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    // A new QImage of a given size holds undefined pixels, so it has to be cleared before anything
    // is drawn over it.
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    const double side = std::min(size.width(), size.height());
    painter.translate((size.width() - side) / 2, (size.height() - side) / 2);
    symbol.draw(painter, side, color);
    return image;
}

} // namespace

// An empty result has two meanings: a symbol to be drawn here, or one in neither table; render()
// tells them apart by looking in drawnTable(). The theme is asked only about drawn symbols. So
// "waveform" yields its icon name only if the theme has that icon, "waveform.circle" yields
// nothing, and "trash" yields "user-trash-symbolic" whether or not the theme can supply it.
QString themeIconName(const QString& symbol)
{
    if (const auto drawn = drawnTable().constFind(symbol); drawn != drawnTable().cend()) {
        const QString icon = drawn->themeIcon ? QString::fromLatin1(drawn->themeIcon) : QString();
        return !icon.isEmpty() && QIcon::hasThemeIcon(icon) ? icon : QString();
    }
    // value() gives an empty string for a symbol that is not in the table.
    return table().value(symbol);
}

QStringList knownSymbols()
{
    // The lists are joined without removing duplicates, which works while no symbol is in both
    // tables. Sorting is what makes the result repeatable, since a QHash returns its keys in no
    // fixed order.
    QStringList symbols = table().keys() + drawnTable().keys();
    symbols.sort();
    return symbols;
}

// Returns a null image when the size is empty, the symbol is unknown or the theme yields no
// picture; callers have to test for that. Nothing is cached or logged here, both being left to
// requestImage().
QImage render(const QString& symbol, QSize size, const QColor& color)
{
    if (size.isEmpty())
        return {};
    const QString name = themeIconName(symbol);
    // Drawn symbols get the colour directly from their draw function and leave here, so the
    // recolouring below concerns theme icons only.
    if (name.isEmpty()) {
        const auto drawn = drawnTable().constFind(symbol);
        return drawn == drawnTable().cend() ? QImage() : drawnImage(*drawn, size, color);
    }
    const QIcon icon = QIcon::fromTheme(name);
    if (icon.isNull())
        return {};
    // The pixmap's size can differ from the one asked for, for instance when the theme has only a
    // smaller bitmap. The conversion guarantees an alpha channel in the format QPainter works with
    // best, whatever the pixmap's own format was.
    QImage image = icon.pixmap(size).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull())
        return {};
    // Symbolic icons carry their shape in the alpha channel: keep it, and
    // draw every pixel in the colour.
    QPainter painter(&image);
    // SourceIn replaces each pixel by the fill colour multiplied by the alpha already there:
    // transparent pixels stay transparent, and a soft edge at half alpha becomes the colour at
    // half alpha. With a half-transparent colour that edge ends at about a quarter.
    painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    painter.fillRect(image.rect(), color);
    return image;
}

// The counterpart of the parsing in requestImage(); the two have to change together. The colour
// goes last, as alpha, red, green and blue in hexadecimal: "trash" in opaque red has the path
// /trash/ffff0000.
QUrl source(const QString& symbol, const QColor& color)
{
    QUrl url;
    url.setScheme(QStringLiteral("image"));
    // Qt Quick reads the host as the provider's id, so ImageProvider has to be registered with the
    // QML engine under this same name.
    url.setHost(QStringLiteral("symbol"));
    // The leading slash is required, as a URL with a host is invalid if its path does not start
    // with one. Padding holds the colour at eight digits: black with an alpha of 10 is "0a000000",
    // not "a000000".
    url.setPath(u'/' + symbol + u'/' + QString::number(color.rgba(), 16).rightJustified(8, u'0'));
    return url;
}

// Completes Qt's icon theme settings where they are missing and keeps those the desktop has made.
// Needed before the first icon is rendered, since images already in the provider's cache are not
// drawn again when the theme changes.
void prepareIconTheme()
{
    // Without a desktop platform theme (a bare X11 session, the offscreen
    // platform) Qt knows neither the theme nor where themes live.
    QStringList searchPaths = QIcon::themeSearchPaths();
    const QStringList shared = QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                         QStandardPaths::LocateDirectory);
    bool added = false;
    // New folders go to the end of the list, so the paths Qt already had keep their precedence
    // when a theme exists in both places.
    for (const QString& folder : shared) {
        if (!searchPaths.contains(folder)) {
            searchPaths.append(folder);
            added = true;
        }
    }
    if (added)
        QIcon::setThemeSearchPaths(searchPaths);
    const QString adwaita = QStringLiteral("Adwaita");
    // Qt's generic theme (X11 without a desktop's platform theme, GNOME
    // without Qt's GTK theme) names "hicolor", the base theme that holds no
    // symbolic icons, and a fallback theme is not searched once a theme is
    // found: every symbol would draw nothing.
    const QString current = QIcon::themeName();
    // A real desktop theme such as Breeze is left alone; only an empty name or "hicolor" gives way
    // to Adwaita.
    if (current.isEmpty() || current == QLatin1String("hicolor"))
        QIcon::setThemeName(adwaita);
    // Judged separately from the theme itself: a desktop that names Breeze but no fallback keeps
    // Breeze and still gets Adwaita behind it.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(adwaita);
}

// Renders one icon and drops the image; what remains is that Qt has looked up the theme, which it
// otherwise does at the first icon shown. The symbol has to come from table(), as a drawn one such
// as "waveform.circle" would not touch the theme. Of use only after prepareIconTheme().
void readIconTheme() { render(QStringLiteral("magnifyingglass"), QSize(16, 16), Qt::black); }

// The Image type makes Qt Quick call requestImage(), and lets it do so outside the main thread,
// which is why the cache needs its mutex.
ImageProvider::ImageProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}

// The id is the URL's path without its first slash, as in "trash/ffff0000". A null result from
// render() does not reach the view: it is replaced by a transparent image.
QImage ImageProvider::requestImage(const QString& id, QSize* size, const QSize& requestedSize)
{
    // The last slash separates the colour. With none, or one only at the start, the whole id is
    // taken as the symbol and the colour falls back to black.
    const qsizetype slash = id.lastIndexOf(u'/');
    bool ok = false;
    // The flag, not the number, tells whether a colour was read, since 0 is itself a valid one,
    // fully transparent. For "trash/red" the parse fails and the symbol is still "trash", drawn in
    // black.
    const QRgb rgba = slash > 0 ? id.mid(slash + 1).toUInt(&ok, 16) : 0;
    const QString symbol = slash > 0 ? id.left(slash) : id;
    // Covers a view that gives no source size, and one that gives a single side: 24 by 0 counts as
    // empty and becomes 16 by 16.
    const QSize wanted = requestedSize.isValid() && !requestedSize.isEmpty() ? requestedSize : QSize(16, 16);
    // Uses the size after the default is applied, so a request without a size and one for 16 by 16
    // share an entry. The colour is part of the id, so each colour has an entry of its own.
    const QString key = id + u'@' + QString::number(wanted.width()) + u'x' + QString::number(wanted.height());
    {
        // Held for the lookup only and released before rendering, so a slow icon does not hold up
        // requests for others. Two threads may therefore miss the same key and both render it; the
        // later insert just replaces an equal image.
        const QMutexLocker lock(&mutex_);
        if (const auto known = drawn_.constFind(key); known != drawn_.cend()) {
            if (size)
                *size = known->size();
            // Copied while the lock is still held, because another thread's insert or clear would
            // invalidate the iterator. The copy is cheap: QImage shares its pixels.
            return *known;
        }
    }
    QImage image = render(symbol, wanted, ok ? QColor::fromRgba(rgba) : QColor(Qt::black));
    if (!image.isNull()) {
        const QMutexLocker lock(&mutex_);
        // A bound that no set of views reaches: symbols, colours and sizes are few.
        if (drawn_.size() >= 1024)
            drawn_.clear();
        // The bound is checked before inserting, so the cache holds at most 1024 images; the next
        // one empties it and becomes its only entry. Images already handed out keep their shared
        // pixels.
        drawn_.insert(key, image);
    } else {
        // Reached for an unknown symbol as well as for one the theme lacks. The failure is not
        // cached, so each further request tries the theme again and logs again.
        qCWarning(lcSymbols) << "Simbolo senza icona nel tema:" << symbol;
        // A transparent image of the wanted size keeps the view's layout, where a null one would
        // make Qt Quick report a loading error.
        image = QImage(wanted, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
    }
    // Reports the size of the image actually returned, which for a theme icon can differ from the
    // wanted one.
    if (size)
        *size = image.size();
    return image;
}

} // namespace talvo::designkit::symbols
