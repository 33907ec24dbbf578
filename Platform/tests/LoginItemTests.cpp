// Starting at login: the component's rules over a scripted service, and the
// XDG autostart entry in a private config folder, checked by the desktop's
// own validator.

#include "Platform/LoginItem/AutostartEntry.h"
#include "Platform/LoginItem/LoginItem.h"
#include "Platform/Testing/FakeLoginItemService.h"

#include "Support/Log.h"
#include "TestSupport/TempFolder.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace talvo::platform {
namespace {

using testing::FakeLoginItemService;

// Checks LoginItem's rules for switching on and off over a fake service that counts calls, then
// runs the same class over AutostartEntry with real files in a temporary folder. setEnabled
// returns whether the request succeeded; status is asked of the service, which for AutostartEntry
// means the file on disk. Switching on is skipped when the item is already enabled, while
// switching off is passed on each time. Several later tests rely on this difference.
TEST(LoginItem, EnablingAnEnabledItemAsksNothingMore)
{
    FakeLoginItemService service;
    service.current = LoginItemStatus::enabled;
    LoginItem item(service);
    EXPECT_TRUE(item.setEnabled(true));
    EXPECT_EQ(service.registers, 0);
}

TEST(LoginItem, ARegistrationAwaitingApprovalCountsAsDone)
{
    FakeLoginItemService service;
    // The state the fake takes on once it is registered: accepted, but waiting for the user.
    service.afterRegistering = LoginItemStatus::requiresApproval;
    LoginItem item(service);
    // Waiting for approval is not a failure, so the call returns true while status still tells the
    // two states apart.
    EXPECT_TRUE(item.setEnabled(true));
    EXPECT_EQ(service.registers, 1);
    EXPECT_EQ(item.status(), LoginItemStatus::requiresApproval);
}

TEST(LoginItem, DisablingAlwaysAsksTheServiceAndAFailureIsLogged)
{
    struct Case {
        const char* name;
        bool enable;
        bool fails;
    };
    // The row where enabling succeeds is left out, as the tests above cover it.
    for (const Case& c :
         {Case{"disable", false, false}, Case{"disable fails", false, true}, Case{"enable fails", true, true}}) {
        SCOPED_TRACE(c.name);
        FakeLoginItemService service;
        // Already off, and still the disable rows expect one unregister call: unlike enabling,
        // disabling does not look at the status first.
        service.current = LoginItemStatus::notRegistered;
        // The conditional picks one of the two strings itself, not a copy, so the assignment arms
        // only the failure that this row will meet.
        if (c.fails)
            (c.enable ? service.registerFailure : service.unregisterFailure) = QStringLiteral("negato");
        LoginItem item(service);
        LogCapture log;
        EXPECT_EQ(item.setEnabled(c.enable), !c.fails);
        EXPECT_EQ(c.enable ? service.registers : service.unregisters, 1);
        // Compared with c.fails rather than just expected, so the row that succeeds also proves
        // that no error was logged.
        EXPECT_EQ(log.contains(u"LoginItem", QtCriticalMsg, u"Login item non aggiornato: negato"), c.fails)
            << log.dump().toStdString();
    }
}

TEST(AutostartExec, QuotesAndReadsBackEveryReservedCharacter)
{
    // Two layers of escaping are at work besides the C++ one. Quoting in Exec puts a backslash
    // before a double quote, dollar, backtick or backslash, and the desktop file's string rules
    // then double every backslash. So one backslash in the path becomes four in the file, a dollar
    // gets two in front, and a percent sign is doubled because a single one starts a field code.
    const QList<std::pair<QString, QString>> rows{
        {QStringLiteral("/opt/Talvo Desk/bin/talvo-desk"), QStringLiteral("\"/opt/Talvo Desk/bin/talvo-desk\"")},
        {QStringLiteral("/a/\"q\"$HOME`x`"), QStringLiteral("\"/a/\\\\\"q\\\\\"\\\\$HOME\\\\`x\\\\`\"")},
        {QStringLiteral("/a/back\\slash"), QStringLiteral("\"/a/back\\\\\\\\slash\"")},
        {QStringLiteral("/a/100%"), QStringLiteral("\"/a/100%%\"")},
    };
    for (const auto& [program, exec] : rows) {
        SCOPED_TRACE(program.toStdString());
        EXPECT_EQ(AutostartEntry::execLine(program), exec);
        // The way back has to undo both layers, or an entry written by this code would not be
        // recognised as its own.
        EXPECT_EQ(AutostartEntry::programOf(exec), program);
    }
    // Without quotes the program ends at the first space, and the arguments are dropped.
    EXPECT_EQ(AutostartEntry::programOf(QStringLiteral("talvo-desk %u")), QStringLiteral("talvo-desk"));
    // A quote that is never closed gives an empty result, not the part read so far.
    EXPECT_EQ(AutostartEntry::programOf(QStringLiteral("\"/never/closed")), QString());
}

class AutostartEntryTest : public talvo::testing::TempFolderTest {
protected:
    QString executable;
    std::unique_ptr<AutostartEntry> entry;

    void SetUp() override
    {
        TempFolderTest::SetUp();
        // A program in a folder whose name holds a space, as under "/opt/Talvo Desk".
        executable = path(QStringLiteral("Talvo Desk/bin/talvo-desk"));
        writeFile(QStringLiteral("Talvo Desk/bin/talvo-desk"), "#!/bin/sh\n");
        QFile::setPermissions(executable, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        // Everything points into the temporary folder, so the user's real autostart entries stay
        // untouched. The config/autostart folder does not exist yet, so enabling has to create it.
        entry = std::make_unique<AutostartEntry>(AutostartEntry::Location{path(QStringLiteral("config/autostart")),
                                                                          QStringLiteral("it.ostrelsrl.quenta.notes"),
                                                                          executable, QStringLiteral("Talvo Desk")});
    }

    // Reads the file afresh on each call; a missing file gives an empty array, which fails the
    // content checks instead of stopping the test.
    QByteArray entryBytes() const
    {
        QFile file(entry->entryPath());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

TEST_F(AutostartEntryTest, EnablingWritesAValidEntryOnceAndDisablingRemovesIt)
{
    LoginItem item(*entry);
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    ASSERT_TRUE(item.setEnabled(true));
    EXPECT_EQ(entry->entryPath(), path(QStringLiteral("config/autostart/it.ostrelsrl.quenta.notes.desktop")));
    EXPECT_EQ(item.status(), LoginItemStatus::enabled);
    // The path holds a space, so it has to be in quotes, or the desktop would take
    // "Desk/bin/talvo-desk" for an argument.
    EXPECT_TRUE(entryBytes().contains("Exec=\"" + executable.toUtf8() + "\"\n")) << entryBytes().toStdString();

    const QString validator = QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    ASSERT_FALSE(validator.isEmpty()) << "desktop-file-validate missing: scripts/install-deps.sh installs it";
    QProcess validate;
    validate.start(validator, {entry->entryPath()});
    ASSERT_TRUE(validate.waitForFinished(10000));
    EXPECT_EQ(validate.exitCode(), 0) << validate.readAllStandardOutput().toStdString();
    // The validator can print warnings and still exit with 0, so its output must be empty too. The
    // message on the line above is evaluated only on failure, so the output is still there to
    // read.
    EXPECT_TRUE(validate.readAllStandardOutput().trimmed().isEmpty());

    // Enabling again writes nothing: a mark left in the file stays.
    QFile file(entry->entryPath());
    ASSERT_TRUE(file.open(QIODevice::Append));
    // A line starting with # is a comment in a desktop file, so the entry stays valid, while any
    // rewrite would lose the mark.
    file.write("# lasciato\n");
    file.close();
    EXPECT_TRUE(item.setEnabled(true));
    EXPECT_TRUE(entryBytes().endsWith("# lasciato\n"));

    EXPECT_TRUE(item.setEnabled(false));
    EXPECT_FALSE(QFile::exists(entry->entryPath()));
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
    EXPECT_TRUE(item.setEnabled(false)) << "no entry is already the wanted state";
}

TEST_F(AutostartEntryTest, StatusFollowsTheEntryOnDisk)
{
    const QString relative = QStringLiteral("config/autostart/it.ostrelsrl.quenta.notes.desktop");
    const QByteArray quoted = AutostartEntry::execLine(executable).toUtf8();
    struct Case {
        const char* name;
        QByteArray content;
        LoginItemStatus status;
        // Separate from status: an entry that is turned off can still name this program, and an
        // enabled one can name another.
        bool startsThisCopy;
    };
    // Status needs both a program that exists and an entry that is not switched off. Only the
    // [Desktop Entry] group counts, so an Exec line elsewhere is the same as none.
    const QList<Case> cases{
        {"ours", "[Desktop Entry]\nType=Application\nExec=" + quoted + "\n", LoginItemStatus::enabled, true},
        {"turned off by the user", "[Desktop Entry]\nExec=" + quoted + "\nHidden=true\n",
         LoginItemStatus::notRegistered, true},
        {"disabled in GNOME", "[Desktop Entry]\nExec=" + quoted + "\nX-GNOME-Autostart-enabled=false\n",
         LoginItemStatus::notRegistered, true},
        {"program gone", "[Desktop Entry]\nExec=\"/nowhere/talvo-desk\"\n", LoginItemStatus::notFound, false},
        {"no Exec", "[Desktop Entry]\nType=Application\n", LoginItemStatus::notFound, false},
        {"Exec in another group", "[Desktop Action x]\nExec=" + quoted + "\n", LoginItemStatus::notFound, false},
        {"another copy of the app", "[Desktop Entry]\nExec=/bin/sh\n", LoginItemStatus::enabled, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The same AutostartEntry object sees a new file in every round, so an answer remembered
        // from the row before would show up as a failure.
        writeFile(relative, c.content);
        EXPECT_EQ(entry->status(), c.status);
        EXPECT_EQ(entry->startsThisCopy(), c.startsThisCopy);
    }
    // Turned off and on again, the entry starts this copy.
    LoginItem item(*entry);
    // The last row left an entry for /bin/sh, which counts as enabled, so enabling alone would
    // change nothing. Switching off removes the file, and switching on then writes one for this
    // executable.
    EXPECT_TRUE(item.setEnabled(false));
    EXPECT_TRUE(item.setEnabled(true));
    EXPECT_TRUE(entry->startsThisCopy());
}

TEST_F(AutostartEntryTest, AnUnwritableFolderLogsAndReportsFailure)
{
    // A file where the autostart folder should be: no user, root included, can write there.
    writeFile(QStringLiteral("config/autostart"), "not a folder");
    LoginItem item(*entry);
    LogCapture log;
    EXPECT_FALSE(item.setEnabled(true));
    // Only the fixed start of the message is compared; the reason after it depends on the failure.
    EXPECT_TRUE(log.contains(u"LoginItem", QtCriticalMsg, u"Login item non aggiornato: ")) << log.dump().toStdString();
    // The failed attempt must leave no half-made state: with no entry to read, the item counts as
    // not registered.
    EXPECT_EQ(item.status(), LoginItemStatus::notRegistered);
}

TEST(AutostartEntryLocation, FollowsTheXdgConfigHome)
{
    const AutostartEntry::Location location = AutostartEntry::thisApp();
    // Qt takes this location from XDG_CONFIG_HOME, or from .config in the home folder when that is
    // unset, so the test holds for either.
    EXPECT_EQ(location.folder,
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/autostart"));
    EXPECT_EQ(location.appId, QStringLiteral("it.ostrelsrl.quenta.notes"));
    // Here the running program is the test binary itself, so the path can be checked on any
    // machine.
    EXPECT_TRUE(QFileInfo(location.executablePath).isExecutable());
}

} // namespace
} // namespace talvo::platform
