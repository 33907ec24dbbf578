#pragma once

// The end of the machine's session as the system announces it: logind says
// PrepareForShutdown(true) before a power-off or a reboot, and waits for
// every "shutdown" delay lock that is held (at most InhibitDelayMaxSec, 5 s
// by default) before it goes on. The app holds such a lock while a meeting
// records or waits to be saved, so that it can write it down first. Main
// thread only.

#include <QObject>
#include <QString>

#include <memory>

class QDBusConnection;

namespace talvo::platform {

class ShutdownNotices : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    ~ShutdownNotices() override = default;

    // Takes or lets go of the delay lock; taking it twice holds one.
    virtual void setDelaying(bool delaying, const QString& reason) = 0;
    virtual bool isDelaying() const = 0;

Q_SIGNALS:
    // The machine is about to shut down or reboot.
    void shutdownRequested();
};

// logind on the system bus. When logind cannot be reached nothing is
// announced and no lock is held (logged once).
class LogindShutdownNotices final : public ShutdownNotices {
    Q_OBJECT
public:
    explicit LogindShutdownNotices(const QDBusConnection& bus);
    ~LogindShutdownNotices() override;

    void setDelaying(bool delaying, const QString& reason) override;
    bool isDelaying() const override;

private Q_SLOTS:
    void onPrepareForShutdown(bool start);

private:
    struct Private;
    std::unique_ptr<Private> d_;
};

} // namespace talvo::platform
