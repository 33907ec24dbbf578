#pragma once

// A view drawn on a page of the window's surface, in both languages and both
// schemes, for the offscreen view tests.

#include <QByteArray>
#include <QLocale>
#include <QSize>
#include <QString>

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

} // namespace talvo::desk::view_pages
