#pragma once

// A view drawn on a page of the window's surface, in both languages and both
// schemes, for the offscreen view tests.

#include <QByteArray>
#include <QFont>
#include <QGuiApplication>
#include <QLocale>
#include <QQuickItem>
#include <QSize>
#include <QString>
#include <QStringList>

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

// The texts under `item` drawn outside their own box: a line that neither
// wraps nor elides wider than its item, or lines taller than it; each as
// "<objectName or text>: <painted> > <box>". Hidden texts are left out.
inline QStringList overflowingTexts(QQuickItem* item)
{
    QStringList found;
    if (!item || !item->isVisible() || item->opacity() <= 0)
        return found;
    if (qstrcmp(item->metaObject()->className(), "QQuickText") == 0 || item->inherits("QQuickText")) {
        const QString text = item->property("text").toString();
        const QString name = item->objectName().isEmpty() ? text.left(40) : item->objectName();
        const bool wraps = item->property("wrapMode").toInt() != 0;
        const bool elides = item->property("elide").toInt() != 0;
        const double width = item->property("contentWidth").toDouble();
        const double height = item->property("contentHeight").toDouble();
        if (!text.isEmpty() && !wraps && !elides && width > item->width() + 1)
            found.append(QStringLiteral("%1: %2 wide > %3").arg(name).arg(width).arg(item->width()));
        if (!text.isEmpty() && !elides && height > item->height() + 1)
            found.append(QStringLiteral("%1: %2 tall > %3").arg(name).arg(height).arg(item->height()));
    }
    const auto children = item->childItems();
    for (QQuickItem* child : children)
        found += overflowingTexts(child);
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

} // namespace talvo::desk::view_pages
