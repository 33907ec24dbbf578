// GoogleTest entry for every test executable: a Qt application on the
// offscreen platform, so that event loops, timers, coroutines and views work.
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    // Settings a test writes through the process-wide store, and what the
    // programs it starts write, land in a folder of this run's own, never in
    // the settings of whoever runs the tests. A test that wants a place of
    // its own still sets one.
    QTemporaryDir configHome;
    if (configHome.isValid())
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(configHome.path()));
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
