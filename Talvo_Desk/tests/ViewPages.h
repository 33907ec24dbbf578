#pragma once

// A view drawn on a page of the window's surface, in both languages and both
// schemes, for the offscreen view tests.

#include "MeetingDocumentTestSupport.h"

#include "TestSupport/ViewHarness.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QGuiApplication>
#include <QHash>
#include <QImage>
#include <QLocale>
#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <QRegularExpression>
#include <QSize>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <functional>
#include <optional>

namespace talvo::desk::view_pages {

struct ViewVariant {
    QLocale::Language language;
    bool dark;
    // The screenshot's name: "<view>-<it|en>-<light|dark>".
    QString name(const char* view) const
    {
        return QStringLiteral("%1-%2-%3")
            .arg(QLatin1String(view), language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en"),
                 dark ? QStringLiteral("dark") : QStringLiteral("light"));
    }
};

inline constexpr ViewVariant viewVariants[] = {
    {QLocale::Italian, false},
    {QLocale::Italian, true},
    {QLocale::English, false},
    {QLocale::English, true},
};

// A page around one view, which gets the page's `model` and `dark`.
inline QByteArray modelPage(const char* modelType, const char* body, QSize size)
{
    return QByteArray("import QtQuick\nimport DesignKit\nimport TalvoDesk\n"
                      "Rectangle {\n"
                      "    id: page\n"
                      "    required property bool dark\n"
                      "    required property ")
        + modelType + " model\n    width: " + QByteArray::number(size.width())
        + "\n    height: " + QByteArray::number(size.height())
        + "\n    color: ViewAppearance.palette.color(AppPalette.windowBackground)\n"
          "    ViewAppearance.scheme: page.dark ? Appearance.Dark : Appearance.Light\n"
        + body + "\n}\n";
}

namespace detail {

inline bool isText(const QQuickItem* item) { return item->inherits("QQuickText"); }

inline bool isEditableText(const QQuickItem* item)
{
    return item->inherits("QQuickTextEdit") || item->inherits("QQuickTextInput");
}

inline QString textName(const QQuickItem* item)
{
    return item->objectName().isEmpty() ? item->property("text").toString().left(40) : item->objectName();
}

// The part of a text item its lines cover, in the item's coordinates, placed
// by its alignment.
inline QRectF paintedRect(const QQuickItem* item)
{
    const double width = item->property("contentWidth").toDouble();
    const double height = item->property("contentHeight").toDouble();
    const QVariant effective = item->property("effectiveHorizontalAlignment");
    const int horizontal = (effective.isValid() ? effective : item->property("horizontalAlignment")).toInt();
    const int vertical = item->property("verticalAlignment").toInt();
    const double x = (horizontal & Qt::AlignRight) ? item->width() - width
        : (horizontal & Qt::AlignHCenter)          ? (item->width() - width) / 2
                                                   : 0;
    const double y = (vertical & Qt::AlignBottom) ? item->height() - height
        : (vertical & Qt::AlignVCenter)           ? (item->height() - height) / 2
                                                  : 0;
    return {x, y, width, height};
}

// What cuts a text off or frames it: an item that clips, and the nearest
// shape, rectangle or control around it (a capsule, a segment, a button,
// a row's box), whose size the text must stay within.
inline bool isBox(const QQuickItem* item)
{
    return item->width() > 0 && item->height() > 0
        && (item->inherits("QQuickRectangle") || item->inherits("talvo::designkit::RoundedShape")
            || item->inherits("QQuickControl"));
}

inline bool isVisibleHere(const QQuickItem* item) { return item->isVisible() && item->opacity() > 0; }

// Whether a text is partly moved off an item that clips it and is no
// scrolling view: a digit rolling by, a line sliding in.
inline bool isMovedOffItsClip(const QQuickItem* item)
{
    const QRectF painted = paintedRect(item);
    for (const QQuickItem* up = item->parentItem(); up; up = up->parentItem()) {
        if (up->inherits("QQuickFlickable"))
            return false;
        if (up->clip())
            return !QRectF(0, 0, up->width(), up->height())
                        .adjusted(-1, -1, 1, 1)
                        .contains(item->mapRectToItem(up, painted));
    }
    return false;
}

} // namespace detail

// The texts under `item` drawn outside their own box, or cut by the box that
// holds them: a line that neither wraps nor elides wider than its item,
// lines taller than it, and lines that reach beyond a shape, rectangle or
// control they sit in (text taller than a fixed-height segment, row or
// button) or beyond the first item that clips them; each as "<objectName or
// text>: ...". Hidden texts, and texts wholly outside a clipping item (a
// collapsed part), are left out; a scrolling view's own clip is its
// content's business, and boxes beyond it are not asked.
inline QStringList overflowingTexts(QQuickItem* item)
{
    QStringList found;
    if (!item || !detail::isVisibleHere(item))
        return found;
    if (detail::isText(item)) {
        const QString text = item->property("text").toString();
        const QString name = detail::textName(item);
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const bool elides = item->property("elide").toInt() != 0;
        const double width = item->property("contentWidth").toDouble();
        const double height = item->property("contentHeight").toDouble();
        if (!text.isEmpty() && !wraps && !elides && width > item->width() + 1)
            found.append(QStringLiteral("%1: %2 wide > %3").arg(name).arg(width).arg(item->width()));
        if (!text.isEmpty() && !elides && height > item->height() + 1)
            found.append(QStringLiteral("%1: %2 tall > %3").arg(name).arg(height).arg(item->height()));
        const QRectF painted = detail::paintedRect(item);
        for (QQuickItem* up = item->parentItem(); !text.isEmpty() && up; up = up->parentItem()) {
            if (up->inherits("QQuickFlickable")) {
                // Cut by the list's edge across the way it does not scroll:
                // nothing brings that part into view.
                const QRectF inside = item->mapRectToItem(up, painted);
                const bool scrollsAcross = up->property("contentWidth").toDouble() > up->width() + 1;
                if (!scrollsAcross && (inside.left() < -1 || inside.right() > up->width() + 1))
                    found.append(QStringLiteral("%1: %2 wide at %3 beyond the edge of %4, %5 wide")
                                     .arg(name)
                                     .arg(inside.width())
                                     .arg(inside.x())
                                     .arg(up->objectName().isEmpty()
                                              ? QString::fromLatin1(up->metaObject()->className())
                                              : up->objectName())
                                     .arg(up->width()));
                break;
            }
            const bool clips = up->clip();
            if (!clips && !detail::isBox(up))
                continue;
            const QRectF inside = item->mapRectToItem(up, painted);
            const QRectF box(0, 0, up->width(), up->height());
            if (clips && !inside.intersects(box))
                break;
            const bool larger = inside.width() > box.width() + 1 || inside.height() > box.height() + 1;
            const bool beyond = inside.left() < -1 || inside.top() < -1 || inside.right() > box.right() + 1
                || inside.bottom() > box.bottom() + 1;
            // A clip of just the text's size is a window that texts roll or
            // slide through (a clock's digits): there only a larger text is
            // cut.
            const bool window =
                clips && std::abs(box.width() - inside.width()) <= 1 && std::abs(box.height() - inside.height()) <= 1;
            if (window ? larger : beyond)
                found.append(QStringLiteral("%1: %2x%3 at %4,%5 beyond %6 %7x%8")
                                 .arg(name)
                                 .arg(inside.width())
                                 .arg(inside.height())
                                 .arg(inside.x())
                                 .arg(inside.y())
                                 .arg(up->objectName().isEmpty() ? QString::fromLatin1(up->metaObject()->className())
                                                                 : up->objectName())
                                 .arg(box.width())
                                 .arg(box.height()));
            if (clips)
                break;
        }
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        found += overflowingTexts(child);
    return found;
}

// The pixel size of the visible texts under `item`, the middle one of them:
// what a larger desktop font must make larger.
inline int middleTextPixelSize(QQuickItem* item)
{
    QList<int> sizes;
    const std::function<void(QQuickItem*)> visit = [&](QQuickItem* at) {
        if (!detail::isVisibleHere(at))
            return;
        if (detail::isText(at) && !at->property("text").toString().isEmpty())
            sizes.append(at->property("font").value<QFont>().pixelSize());
        const auto children = at->childItems();
        for (QQuickItem* child : children)
            visit(child);
    };
    if (item)
        visit(item);
    if (sizes.isEmpty())
        return 0;
    std::sort(sizes.begin(), sizes.end());
    return sizes[sizes.size() / 2];
}

// The contrast ratio of two opaque colours, as WCAG computes it.
inline double contrastRatio(const QColor& one, const QColor& other)
{
    const auto luminance = [](const QColor& color) {
        const auto linear = [](double channel) {
            return channel <= 0.04045 ? channel / 12.92 : std::pow((channel + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) + 0.0722 * linear(color.blueF());
    };
    const double a = luminance(one);
    const double b = luminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

// The texts under `item` that read at less than 4.5:1 on what they are
// drawn on in `image` (the window as drawn; 3:1 for large text, 24 pixels,
// or 19 bold): the ink is the item's colour at its opacity, the background
// what most of the pixels its lines cover show, leaving out those of the
// letters themselves (colours a step apart count as one, so that a gradient
// has a background too). Each as "<objectName or text>: <ink> on
// <background> <ratio>". Disabled controls' texts and separators without a
// letter or a digit are left out, as WCAG leaves them, and so are texts on
// their way in or out of a clipping item (a rolling digit).
inline QStringList lowContrastTexts(QQuickItem* item, const QImage& image, double opacity = 1.0)
{
    QStringList found;
    if (!item || !detail::isVisibleHere(item) || !item->isEnabled())
        return found;
    opacity *= item->opacity();
    const bool text = detail::isText(item) || detail::isEditableText(item);
    // A separator (a middle dot, a dash) says nothing to read.
    static const QRegularExpression words(QStringLiteral(R"([\p{L}\p{N}])"));
    if (text && item->property("text").toString().contains(words) && !detail::isMovedOffItsClip(item)) {
        const QColor color = item->property("color").value<QColor>();
        const QRectF scene = item->mapRectToScene(detail::isText(item) ? detail::paintedRect(item)
                                                                       : QRectF(0, 0, item->width(), item->height()));
        const QRect pixels = scene.toAlignedRect().intersected(image.rect());
        const double alpha = color.alphaF() * opacity;
        if (alpha > 0 && !pixels.isEmpty()) {
            const auto drawnOver = [&](const QColor& ground) {
                return QColor::fromRgbF(float(color.redF() * alpha + ground.redF() * (1 - alpha)),
                                        float(color.greenF() * alpha + ground.greenF() * (1 - alpha)),
                                        float(color.blueF() * alpha + ground.blueF() * (1 - alpha)));
            };
            const auto distance = [](const QColor& a, const QColor& b) {
                return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
            };
            // The commonest colour, by steps of 16 per channel, among the
            // pixels not near `ink`; its pixels' mean.
            const auto background = [&](const std::optional<QColor>& ink) -> std::optional<QColor> {
                QHash<int, std::array<qint64, 4>> buckets;
                for (int y = pixels.top(); y <= pixels.bottom(); ++y)
                    for (int x = pixels.left(); x <= pixels.right(); ++x) {
                        const QColor pixel = image.pixelColor(x, y);
                        if (ink && distance(pixel, *ink) <= 48)
                            continue;
                        auto& bucket = buckets[(pixel.red() / 16) << 8 | (pixel.green() / 16) << 4 | pixel.blue() / 16];
                        bucket[0] += pixel.red();
                        bucket[1] += pixel.green();
                        bucket[2] += pixel.blue();
                        ++bucket[3];
                    }
                const std::array<qint64, 4>* most = nullptr;
                for (auto it = buckets.cbegin(); it != buckets.cend(); ++it)
                    if (!most || it.value()[3] > (*most)[3])
                        most = &it.value();
                if (!most)
                    return std::nullopt;
                return QColor(int((*most)[0] / (*most)[3]), int((*most)[1] / (*most)[3]), int((*most)[2] / (*most)[3]));
            };
            // First guess, then again without the letters' own pixels; where
            // the letters are all there is, they stand on their own colour.
            const QColor guess = background(std::nullopt).value_or(QColor(Qt::black));
            const QColor ground = background(drawnOver(guess)).value_or(guess);
            const QColor ink = drawnOver(ground);
            const QFont font = item->property("font").value<QFont>();
            const bool large = font.pixelSize() >= 24 || (font.pixelSize() >= 19 && font.weight() >= QFont::Bold);
            const double ratio = contrastRatio(ink, ground);
            if (ratio < (large ? 3.0 : 4.5))
                found.append(QStringLiteral("%1: %2 on %3 %4:1")
                                 .arg(detail::textName(item), ink.name(), ground.name())
                                 .arg(ratio, 0, 'f', 2));
        }
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        found += lowContrastTexts(child, image, opacity);
    return found;
}

// The symbol a DSButton shows before its text; empty when it shows none.
inline QString buttonSymbol(const ::talvo::testing::ViewHarness& view, const QString& button)
{
    const QQuickItem* symbol = view.find(button + QStringLiteral(".symbol"));
    return symbol && symbol->isVisible() ? symbol->property("symbol").toString() : QString();
}

// The palette's focus ring as drawn: on the app's surfaces, and on the
// library sidebar's night surface, which is dark in either appearance.
inline QColor focusRingColor(bool dark) { return dark ? QColor(0x8A, 0xA2, 0xFB) : QColor(0x3B, 0x4C, 0xC8); }

// Whether a ring in `ring`'s colour goes round `item` in `after` that was not
// there in `before`: along each of its four sides (from a few pixels outside
// it to a few inside), new pixels of that colour over at least half the
// side's length. A tint, an underline, a border in another colour or a
// neighbour's ring touching one side is not one.
inline bool ringsItem(const QImage& before, const QImage& after, const QQuickItem* item, const QColor& ring)
{
    const auto near = [&](QRgb pixel) {
        const QColor color = QColor::fromRgb(pixel);
        return std::abs(color.red() - ring.red()) + std::abs(color.green() - ring.green())
            + std::abs(color.blue() - ring.blue())
            <= 40;
    };
    const auto fresh = [&](const QRect& band) {
        int count = 0;
        const QRect inside = band.intersected(after.rect());
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                if (near(after.pixel(x, y)) && !near(before.pixel(x, y)))
                    ++count;
        return count;
    };
    const QRect box = item->mapRectToScene(QRectF(0, 0, item->width(), item->height())).toAlignedRect();
    const int out = 6;
    const int in = std::min(10, std::min(box.width(), box.height()) / 2);
    const QRect top(box.left(), box.top() - out, box.width(), out + in);
    const QRect bottom(box.left(), box.bottom() - in + 1, box.width(), out + in);
    const QRect left(box.left() - out, box.top(), out + in, box.height());
    const QRect right(box.right() - in + 1, box.top(), out + in, box.height());
    return fresh(top) >= box.width() / 2 && fresh(bottom) >= box.width() / 2 && fresh(left) >= box.height() / 2
        && fresh(right) >= box.height() / 2;
}

// Presses Tab until the item named `objectName` has the keyboard focus, at
// most `limit` times; the item, or null when the focus never got there.
inline QQuickItem* tabTo(::talvo::testing::ViewHarness& view, const QString& objectName, int limit = 60)
{
    QQuickItem* item = view.find(objectName);
    for (int tabs = 0; item && tabs < limit && !item->hasActiveFocus(); ++tabs) {
        view.pressKey(Qt::Key_Tab);
        view.advance(std::chrono::milliseconds(16));
        item = view.find(objectName);
    }
    return item && item->hasActiveFocus() ? item : nullptr;
}

// The controls among `objectNames` that Tab does not reach, or that show no
// focus ring in the palette's colour when it does (against `unfocused`, the
// window before any of them had the focus): each as "<name>: not reached" or
// "<name>: no ring". One Tab after another, as a keyboard user goes.
inline QStringList unringedControls(::talvo::testing::ViewHarness& view, const QImage& unfocused,
                                    const QStringList& objectNames, bool dark)
{
    QStringList found;
    for (const QString& name : objectNames) {
        QQuickItem* item = tabTo(view, name);
        if (!item)
            found.append(name + QStringLiteral(": not reached"));
        else if (!ringsItem(unfocused, view.grab(), item, focusRingColor(dark)))
            found.append(name + QStringLiteral(": no ring"));
    }
    return found;
}

// The desktop's interface font at `factor` times the design's body size
// while it lives; the views loaded meanwhile take their sizes from it.
class DesktopFontScale {
public:
    explicit DesktopFontScale(double factor) : saved_(QGuiApplication::font())
    {
        QFont font = saved_;
        // Points at the offscreen screen's 96 dots per inch.
        font.setPointSizeF(13 * factor * 72 / 96);
        QGuiApplication::setFont(font);
    }
    ~DesktopFontScale() { QGuiApplication::setFont(saved_); }
    DesktopFontScale(const DesktopFontScale&) = delete;
    DesktopFontScale& operator=(const DesktopFontScale&) = delete;

private:
    QFont saved_;
};

// A view at the design's font size and at 1.5 times it, in Italian and
// English: `show` loads it into a fresh harness of `windowSize` in the state
// to look at (and lets it settle). At either size no text spills out of or
// is cut by its box; at 1.5 times the texts really are about that much
// larger. Saved as "<name>-font-<100|150>-<it|en>".
inline void expectFitsTheLargerFont(const QString& name, QSize windowSize,
                                    const std::function<bool(::talvo::testing::ViewHarness&)>& show)
{
    int designSize = 0;
    for (const double factor : {1.0, 1.5}) {
        for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
            const QString shot = QStringLiteral("%1-font-%2-%3")
                                     .arg(name)
                                     .arg(int(factor * 100))
                                     .arg(language == QLocale::Italian ? QStringLiteral("it") : QStringLiteral("en"));
            SCOPED_TRACE(shot.toStdString());
            const document_tests::DocumentLocale locale(language);
            const DesktopFontScale font(factor);
            ::talvo::testing::ViewHarness view(windowSize);
            ASSERT_TRUE(show(view));
            QQuickItem* content = view.window()->contentItem();
            EXPECT_EQ(overflowingTexts(content), QStringList());
            const int size = middleTextPixelSize(content);
            EXPECT_GT(size, 0);
            if (factor == 1.0)
                designSize = size;
            else
                EXPECT_GE(size, designSize * 1.4) << "the texts grew with the desktop's font";
            EXPECT_FALSE(view.saveScreenshot(shot).isEmpty());
            view.checkNoWarnings();
        }
    }
}

} // namespace talvo::desk::view_pages
