// The relaunch shell: it waits for a process to end and only then starts the
// program, whose path may hold spaces.

#include "Talvo_Desk/Shell/Relaunch.h"

#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

namespace talvo::desk {
namespace {

class Relaunch : public talvo::testing::TempFolderTest {};

TEST_F(Relaunch, StartsTheProgramOnlyAfterTheOldProcessEnded)
{
    // The "app": a script in a folder with spaces that leaves a mark of its start.
    const QString program = path(QStringLiteral("Talvo Desk app/bin/talvo desk"));
    const QString mark = path(QStringLiteral("started"));
    writeFile(QStringLiteral("Talvo Desk app/bin/talvo desk"),
              QStringLiteral("#!/bin/sh\necho \"$0\" > '%1'\n").arg(mark).toUtf8());
    QFile::setPermissions(program, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

    QProcess old;
    talvo::testing::dieWithTest(old);
    old.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(old.waitForStarted());

    const auto command = RelaunchCommand::waitingFor(old.processId(), program);
    EXPECT_EQ(command.program, QStringLiteral("/bin/sh"));
    ASSERT_EQ(command.arguments.size(), 3);
    EXPECT_EQ(command.arguments[2], program) << "the path travels as $0, untouched";
    ASSERT_TRUE(command.startDetached());

    // While the old process runs, nothing starts.
    QThread::msleep(700);
    EXPECT_FALSE(QFile::exists(mark));

    old.kill();
    old.waitForFinished();
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return QFile::exists(mark); }));
    ASSERT_TRUE(talvo::testing::waitUntil([&] { return !readFile(QStringLiteral("started")).isEmpty(); }));
    EXPECT_EQ(readFile(QStringLiteral("started")).trimmed(), program.toUtf8());
}

} // namespace
} // namespace talvo::desk
