#pragma once

// A stand-in for systemd-logind's manager object on a private bus: it hands
// out inhibitor locks (one end of a pipe, so a test can see the lock being
// released) and emits PrepareForSleep when told to.

#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QStringList>

#include <mutex>
#include <unistd.h>

class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    ~FakeLogind() override
    {
        std::lock_guard lock(mutex);
        for (int fd : readEnds)
            ::close(fd);
    }

    mutable std::mutex mutex;
    QList<QStringList> inhibitCalls;
    QList<int> readEnds; // the test's ends of the handed-out locks

public Q_SLOTS:
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        int ends[2];
        if (::pipe(ends) != 0)
            return {};
        QDBusUnixFileDescriptor handedOut(ends[1]); // duplicates it
        ::close(ends[1]);
        std::lock_guard lock(mutex);
        inhibitCalls.append({what, who, why, mode});
        readEnds.append(ends[0]);
        return handedOut;
    }

Q_SIGNALS:
    void PrepareForSleep(bool start);
    void PrepareForShutdown(bool start);
};
