#pragma once

// A stand-in for the XDG desktop portal's Settings interface on a private
// bus: it answers Read as the portal does (the value wrapped in a second
// variant), answers an unknown setting with the portal's NotFound error, and
// emits SettingChanged when a test changes a setting. It can hold its
// answers back, so that a test can change a setting while a Read is on its
// way.

#include <QDBusConnection>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QMap>
#include <QObject>
#include <QVariant>

class FakeSettingsPortal : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")
public:
    void set(const QString& settingsNamespace, const QString& key, const QVariant& value)
    {
        values_[{settingsNamespace, key}] = value;
        emit SettingChanged(settingsNamespace, key, QDBusVariant(value));
    }
    // Sets a value without announcing it, as before the client started.
    void preset(const QString& settingsNamespace, const QString& key, const QVariant& value)
    {
        values_[{settingsNamespace, key}] = value;
    }

    void holdAnswers() { holding_ = true; }
    // Sends the held answers, with the values they had when asked.
    void releaseAnswers()
    {
        holding_ = false;
        for (const auto& [message, answer] : std::as_const(held_))
            connection_.send(answer.isValid() ? message.createReply(QVariant::fromValue(QDBusVariant(answer)))
                                              : notFound(message));
        held_.clear();
    }
    int readCount() const { return reads_; }

public Q_SLOTS:
    QDBusVariant Read(const QString& settingsNamespace, const QString& key)
    {
        ++reads_;
        const QVariant value = values_.value({settingsNamespace, key});
        if (holding_) {
            setDelayedReply(true);
            connection_ = connection();
            held_.append({message(), value.isValid() ? QVariant::fromValue(QDBusVariant(value)) : QVariant()});
            return {};
        }
        if (!value.isValid()) {
            sendErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                           QStringLiteral("Requested setting not found"));
            return {};
        }
        return QDBusVariant(QVariant::fromValue(QDBusVariant(value)));
    }

Q_SIGNALS:
    void SettingChanged(const QString& settingsNamespace, const QString& key, const QDBusVariant& value);

private:
    static QDBusMessage notFound(const QDBusMessage& message)
    {
        return message.createErrorReply(QStringLiteral("org.freedesktop.portal.Error.NotFound"),
                                        QStringLiteral("Requested setting not found"));
    }

    QMap<std::pair<QString, QString>, QVariant> values_;
    bool holding_ = false;
    QList<std::pair<QDBusMessage, QVariant>> held_;
    QDBusConnection connection_{QString()};
    int reads_ = 0;
};
