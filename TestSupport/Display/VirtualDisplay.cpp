#include "TestSupport/Display/VirtualDisplay.h"

#include "TestSupport/Audio/SoundServers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

namespace talvo::testing {

VirtualDisplay::~VirtualDisplay() { stop(); }

bool VirtualDisplay::start(int width, int height)
{
    if (!programExists(QStringLiteral("Xvfb")))
        return false;
    // A number no other server uses: its lock file is free.
    for (int number = 90 + int(QCoreApplication::applicationPid() % 200); number < 600; number += 7) {
        if (QFile::exists(QStringLiteral("/tmp/.X%1-lock").arg(number))
            || QFile::exists(QStringLiteral("/tmp/.X11-unix/X%1").arg(number)))
            continue;
        server_ = std::make_unique<QProcess>();
        dieWithTest(*server_);
        server_->setStandardOutputFile(QProcess::nullDevice());
        server_->setProcessChannelMode(QProcess::MergedChannels);
        server_->start(QStringLiteral("Xvfb"),
                       {QStringLiteral(":%1").arg(number), QStringLiteral("-screen"), QStringLiteral("0"),
                        QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                        QStringLiteral("tcp")});
        if (!server_->waitForStarted(5000)) {
            ADD_FAILURE() << "Xvfb non parte";
            return false;
        }
        const QString socket = QStringLiteral("/tmp/.X11-unix/X%1").arg(number);
        QDeadlineTimer deadline(10'000);
        while (!QFile::exists(socket) && server_->state() == QProcess::Running && !deadline.hasExpired())
            QThread::msleep(20);
        if (QFile::exists(socket)) {
            name_ = QStringLiteral(":%1").arg(number);
            return true;
        }
        // Another server took the number meanwhile: try the next one.
        endProcess(*server_);
        server_.reset();
    }
    ADD_FAILURE() << "Xvfb non ha trovato un numero di display libero";
    return false;
}

void VirtualDisplay::stop()
{
    if (server_)
        endProcess(*server_);
    server_.reset();
    name_.clear();
}

QProcessEnvironment VirtualDisplay::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), name_);
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    return environment;
}

bool VirtualDisplay::xdotool(const QStringList& arguments)
{
    if (!programExists(QStringLiteral("xdotool")))
        return false;
    return runProgram(QStringLiteral("xdotool"), arguments, environment()).ok;
}

} // namespace talvo::testing
