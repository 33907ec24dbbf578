/*
 * Carries the size in GNOME's font setting over to Qt's application font. followDesktopFontSize()
 * makes sure through isQtFallbackFont() that no desktop font is in place, asks the portal, unwraps
 * the answer and has pangoFontSize() find the size in it. Every failure returns before setFont(),
 * so the application font is either fully updated or untouched.
 */
#include "DesignKit/DesktopFont.h"

#include "Support/Log.h"

#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QRegularExpression>

#include <cmath>

namespace talvo::designkit {

TALVO_LOG_CATEGORY(lcDesktopFont, "DesktopFont")

std::optional<PangoFontSize> pangoFontSize(const QString& description)
{
    // The family and styles come first; the size, when there is one, is the
    // last word.
    static const QRegularExpression size(QStringLiteral(R"(\s(\d+(?:\.\d+)?)(px)?\s*$)"));
    // The number must follow white space, so a family name that merely ends in a digit yields no
    // size. "Noto Sans Bold 10.5" gives 10.5 points; with "px" attached the second group is filled
    // and marks pixels.
    const QRegularExpressionMatch match = size.match(description);
    if (!match.hasMatch())
        return std::nullopt;
    const double value = match.captured(1).toDouble();
    if (value <= 0)
        return std::nullopt;
    return PangoFontSize{value, !match.captured(2).isEmpty()};
}

bool isQtFallbackFont(const QFont& font)
{
    // A font sized in points has a pixel size of -1. A double holds 9.0 exactly, so comparing with
    // == works.
    return font.family() == QLatin1String("Sans Serif") && font.pixelSize() <= 0 && font.pointSizeF() == 9.0;
}

bool followDesktopFontSize(const QDBusConnection& bus, std::chrono::milliseconds timeout)
{
    QFont font = QGuiApplication::font();
    if (!isQtFallbackFont(font) || !bus.isConnected())
        return false;
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.portal.Desktop"), QStringLiteral("/org/freedesktop/portal/desktop"),
        QStringLiteral("org.freedesktop.portal.Settings"), QStringLiteral("Read"));
    call << QStringLiteral("org.gnome.desktop.interface") << QStringLiteral("font-name");
    // Holds up the calling thread without running its event loop. A timeout comes back as an error
    // message and takes the branch below.
    const QDBusMessage reply = bus.call(call, QDBus::Block, int(timeout.count()));
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        qCInfo(lcDesktopFont).noquote() << "Carattere del desktop non letto dal portale:" << reply.errorName()
                                        << "- resta quello di Qt";
        return false;
    }
    // Read wraps the value in a second variant.
    QVariant value = reply.arguments().constFirst();
    // Looping rather than unwrapping a fixed number of times also reads an answer with fewer or
    // more layers.
    while (value.metaType() == QMetaType::fromType<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    const QString description = value.toString();
    const std::optional<PangoFontSize> size = pangoFontSize(description);
    if (!size) {
        qCWarning(lcDesktopFont).noquote() << "Carattere del desktop senza dimensione:" << description;
        return false;
    }
    // `font` began as a copy of the application font, so its family and style are kept. Pixel
    // sizes are whole numbers in QFont, hence the rounding; point sizes may be fractions.
    if (size->pixels)
        font.setPixelSize(int(std::lround(size->value)));
    else
        font.setPointSizeF(size->value);
    QGuiApplication::setFont(font);
    qCInfo(lcDesktopFont).noquote() << "Dimensione del carattere dal desktop:" << description;
    return true;
}

} // namespace talvo::designkit
