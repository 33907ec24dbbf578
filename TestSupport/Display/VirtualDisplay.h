#pragma once

// An X server of the test's own (Xvfb) on a display number it picks itself, so that
// tests can take key grabs, press keys with xdotool and run the app with a
// tray host, without touching the machine's display. Stopped with its
// fixture; a server that cannot start records a test failure.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <memory>

namespace talvo::testing {

class VirtualDisplay {
public:
    VirtualDisplay() = default;
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // A screen of the given size; false (and a failure) when Xvfb is missing or does not come up.
    bool start(int width = 1280, int height = 800);
    void stop();

    // ":<number>"
    QString name() const { return name_; }
    // The system environment with DISPLAY set to this server (and no Wayland display).
    QProcessEnvironment environment() const;
    // Runs xdotool against this display; false (and a failure) when it fails.
    bool xdotool(const QStringList& arguments);

private:
    std::unique_ptr<QProcess> server_;
    QString name_;
};

} // namespace talvo::testing
