// GoogleTest entry for every test executable: a Qt application on the
// offscreen platform, so that event loops, timers, coroutines and views work.
#include "TestSupport/Sanitizers.h"

#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <optional>

#ifdef TALVO_ADDRESS_SANITIZER
#include <cstdlib>
#include <sanitizer/lsan_interface.h>
#endif

namespace {
// The settings folder of the test program that started this one, if any.
constexpr const char* runConfigHome = "TALVO_TESTS_CONFIG_HOME";
} // namespace

int main(int argc, char** argv)
{
#ifdef TALVO_ADDRESS_SANITIZER
    // The leak check runs once the objects made during the run have gone
    // (the application, the thread pools, the statics made on first use),
    // and before Qt's own statics go. Among those is the key through which a
    // thread that ends gives up its Qt thread data: a thread still on its way
    // out when the key goes (a loaded machine is enough) would leave its data
    // behind, and the check at the very end of the exit would report it,
    // though no test made it leak. Registered before any of those objects
    // exists, this runs after they have gone.
    std::atexit([] { __lsan_do_leak_check(); });
#endif
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Settings a test writes through the process-wide store, and what the
    // programs it starts write, land in a folder of this run's own, never in
    // the settings of whoever runs the tests. A test that wants a place of
    // its own still sets one. A test program that a test runs as its child
    // (one it kills, to see what a crash leaves) keeps its parent's folder:
    // killed, it could not remove one of its own.
    std::optional<QTemporaryDir> configHome;
    if (qEnvironmentVariableIsEmpty(runConfigHome)) {
        configHome.emplace();
        if (configHome->isValid()) {
            qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome->path()));
            qputenv(runConfigHome, QFile::encodeName(configHome->path()));
        }
    } else {
        qputenv("XDG_CONFIG_HOME", qgetenv(runConfigHome));
    }
    ::testing::InitGoogleTest(&argc, argv);
    QGuiApplication app(argc, argv);
    QGuiApplication::setOrganizationName(QStringLiteral("TalvoTests"));
    QGuiApplication::setApplicationName(QStringLiteral("talvo-tests"));
    // The design's own body size, whatever this machine's default font: the
    // views are drawn at the sizes the design gives, and a test that wants
    // the desktop's larger font sets it.
    QFont font = QGuiApplication::font();
    font.setPixelSize(13);
    QGuiApplication::setFont(font);
    return RUN_ALL_TESTS();
}
