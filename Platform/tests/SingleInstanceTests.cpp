/*
 * Checks the message that a start's arguments turn into, and how an instance treats its folder
 * before it becomes the primary one. The folder tests use real directories and permissions inside
 * a temporary folder.
 */
#include "Platform/SignIn/SingleInstance.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

#include <QFile>

#include <sys/stat.h>

namespace talvo::platform {
namespace {

TEST(SingleInstanceMessage, FirstAbsoluteAddressIsOpenedElseReopen)
{
    struct Case {
        QStringList arguments;
        QString message;
    };
    // A relative path has no scheme, so it counts as no address and gives the plain reopen
    // message.
    const Case cases[] = {
        {{}, QStringLiteral("reopen")},
        {{QStringLiteral("quenta-notes://kinde_callback?code=a&state=b")},
         QStringLiteral("open quenta-notes://kinde_callback?code=a&state=b")},
        // Options of the desktop or Qt are not addresses.
        {{QStringLiteral("--platform"), QStringLiteral("quenta-notes://kinde_logoutcallback")},
         QStringLiteral("open quenta-notes://kinde_logoutcallback")},
        {{QStringLiteral("relative/file.txt")}, QStringLiteral("reopen")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.arguments.join(QLatin1Char(' ')).toStdString());
        EXPECT_EQ(SingleInstance::messageForArguments(c.arguments), c.message);
    }
}

class SingleInstanceTest : public talvo::testing::TempFolderTest {};

TEST_F(SingleInstanceTest, FolderOthersMayEnterIsRefused)
{
    const QString shared = path(QStringLiteral("shared"));
    // Mode 0755 lets group and others enter the folder.
    ASSERT_EQ(::mkdir(QFile::encodeName(shared).constData(), 0755), 0);
    SingleInstance instance(shared);
    EXPECT_EQ(instance.start(QStringLiteral("reopen")), SingleInstance::Role::unavailable);
    // The refusal has to come before the socket is created, so nothing is left in the shared
    // folder.
    EXPECT_FALSE(QFile::exists(shared + QStringLiteral("/instance.socket")));
}

TEST_F(SingleInstanceTest, CreatesItsFolderPrivateAndListens)
{
    const QString folder = path(QStringLiteral("app"));
    SingleInstance instance(folder);
    ASSERT_EQ(instance.start(QStringLiteral("reopen")), SingleInstance::Role::primary);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(folder).constData(), &info), 0);
    // The mask drops the file type bits that st_mode also carries.
    EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A crashed instance leaves its socket file behind; nobody answers on it.
TEST_F(SingleInstanceTest, SocketLeftByACrashedInstanceIsTakenOver)
{
    const QString folder = path(QStringLiteral("app"));
    // Made private first, so the folder is accepted and the leftover file is what the start meets.
    ASSERT_EQ(::mkdir(QFile::encodeName(folder).constData(), 0700), 0);
    // An ordinary file takes the socket's place: connecting to it fails, as nobody listens there.
    QFile stale(folder + QStringLiteral("/instance.socket"));
    ASSERT_TRUE(stale.open(QIODevice::WriteOnly));
    stale.close();
    SingleInstance instance(folder);
    EXPECT_EQ(instance.start(QStringLiteral("reopen")), SingleInstance::Role::primary);
}

} // namespace
} // namespace talvo::platform
