// GoogleTest entry for every test executable: a Qt application on the
// offscreen platform, so that event loops, timers, coroutines and views work.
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
    return RUN_ALL_TESTS();
}
