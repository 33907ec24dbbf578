/*
 * Runs an Xvfb server as a child process and points other programs at it. start() learns the
 * display number from the server's output and keeps it in name_, which environment() and, through
 * it, xdotool() pass on; both need a successful start() first. stop() ends the process and clears
 * the name, and the destructor calls it.
 */
#include "TestSupport/Display/VirtualDisplay.h"

#include "TestSupport/Audio/SoundServers.h"

#include <QCoreApplication>
#include <QDeadlineTimer>

#include <gtest/gtest.h>

#include <algorithm>

namespace talvo::testing {

VirtualDisplay::~VirtualDisplay() { stop(); }

bool VirtualDisplay::start(int width, int height)
{
    if (!programExists(QStringLiteral("Xvfb")))
        return false;
    // The server picks a free number itself and writes it once it listens:
    // test programs that start their displays at the same moment never end
    // up on one server, as they could choosing a number by its lock file.
    server_ = std::make_unique<QProcess>();
    dieWithTest(*server_);
    server_->setStandardErrorFile(QProcess::nullDevice());
    // "-displayfd 1" sends the number to standard output, the pipe read below.
    server_->start(QStringLiteral("Xvfb"),
                   {QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-screen"), QStringLiteral("0"),
                    QStringLiteral("%1x%2x24").arg(width).arg(height), QStringLiteral("-nolisten"),
                    QStringLiteral("tcp")});
    if (!server_->waitForStarted(5000)) {
        ADD_FAILURE() << "Xvfb non parte";
        server_.reset();
        return false;
    }
    QByteArray written;
    QDeadlineTimer deadline(10'000);
    // The newline marks a whole number: without it, a first read of "1" out of "12\n" would pass
    // for display 1.
    while (!written.contains('\n') && server_->state() == QProcess::Running && !deadline.hasExpired()) {
        server_->waitForReadyRead(int(std::clamp<qint64>(deadline.remainingTime(), 1, 10'000)));
        written += server_->readAllStandardOutput();
    }
    bool ok = false;
    const int number = written.left(written.indexOf('\n')).trimmed().toInt(&ok);
    // Without a newline, left(-1) returns all the bytes, which could still parse, so ok alone is
    // not enough.
    if (!written.contains('\n') || !ok) {
        ADD_FAILURE() << "Xvfb non ha dato il numero del suo display";
        endProcess(*server_);
        server_.reset();
        return false;
    }
    name_ = QStringLiteral(":%1").arg(number);
    return true;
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
    // A toolkit that prefers Wayland would otherwise open on the machine's own session.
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
