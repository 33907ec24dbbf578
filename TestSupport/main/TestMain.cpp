// GoogleTest entry for every test executable: a Qt application on the
// offscreen platform, so that event loops, timers, coroutines and views work.
#include <QFont>
#include <QGuiApplication>
#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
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
