/*
 * Runs a WorkspaceSelectionStore over a SettingsStore on a JSON file and checks which account is
 * active and which workspace it gets. Expectations are made through the store's queries and, in
 * some places, through the raw settings keys, since one key names the active account and a
 * separate key per account holds its workspace. In each test the settings are built before the
 * store that uses them, so they are destroyed after it.
 */
#include "Networking/WorkspaceSelectionStore.h"
#include "Support/Settings.h"
#include "TestSupport/TempFolder.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::net;

namespace {

class WorkspaceSelection : public talvo::testing::TempFolderTest {
protected:
    // The file name is fixed, so a test can open the same settings a second time.
    QString settingsFile() const { return path(QStringLiteral("settings.json")); }
};

TEST_F(WorkspaceSelection, StartsFromTheStoredActiveAccount)
{
    {
        // The inner block ends the first store and its settings before the file is opened again,
        // so the second half expects its answers from what was saved.
        SettingsStore settings(settingsFile());
        // Written under the raw key instead of through select(), which would also have made alice
        // active.
        settings.set(QStringLiteral("ves-quo.workspace.selected.alice"), QStringLiteral("ws-a"));
        WorkspaceSelectionStore store(settings);
        EXPECT_EQ(store.activeAccount(), std::nullopt) << "per-account selections alone make no account active";
        EXPECT_EQ(store.selectedWorkspaceId(), std::nullopt);
        EXPECT_EQ(store.selectedWorkspaceId(QStringLiteral("alice")), QStringLiteral("ws-a"));
        store.setActiveAccount(QStringLiteral("alice"));
    }
    SettingsStore reopened(settingsFile());
    WorkspaceSelectionStore store(reopened);
    EXPECT_EQ(store.activeAccount(), QStringLiteral("alice"));
    EXPECT_EQ(store.selectedWorkspaceId(), QStringLiteral("ws-a"));
}

TEST_F(WorkspaceSelection, SwitchingAccountsRestoresEachSelection)
{
    SettingsStore settings(settingsFile());
    WorkspaceSelectionStore store(settings);
    store.select(QStringLiteral("ws-a"), QStringLiteral("alice"));
    EXPECT_EQ(store.activeAccount(), QStringLiteral("alice")) << "selecting makes the account active";
    store.select(QStringLiteral("ws-b"), QStringLiteral("bob"));
    EXPECT_EQ(store.selectedWorkspaceId(), QStringLiteral("ws-b"));
    EXPECT_EQ(store.selectedWorkspaceId(QStringLiteral("alice")), QStringLiteral("ws-a"));

    store.setActiveAccount(QStringLiteral("alice"));
    EXPECT_EQ(store.selectedWorkspaceId(), QStringLiteral("ws-a"));
    EXPECT_EQ(settings.stringValue(QStringLiteral("ves-quo.workspace.activeAccount")), QStringLiteral("alice"));

    // With no entry of its own, carol must get no answer, not the ws-a left from alice.
    store.setActiveAccount(QStringLiteral("carol"));
    EXPECT_EQ(store.selectedWorkspaceId(), std::nullopt) << "an account that never chose";
    EXPECT_EQ(store.selectedWorkspaceId(QStringLiteral("carol")), std::nullopt);
}

TEST_F(WorkspaceSelection, EmptyAccountSignsOutButKeepsSelections)
{
    SettingsStore settings(settingsFile());
    WorkspaceSelectionStore store(settings);
    store.select(QStringLiteral("ws-a"), QStringLiteral("alice"));
    // No account comes in two forms, an absent optional and one holding an empty string. The
    // second round starts signed out, so it also covers signing out twice.
    for (const std::optional<QString>& none : {std::optional<QString>(), std::optional<QString>(QString())}) {
        store.setActiveAccount(none);
        EXPECT_EQ(store.activeAccount(), std::nullopt);
        EXPECT_EQ(store.selectedWorkspaceId(), std::nullopt);
        EXPECT_FALSE(settings.contains(QStringLiteral("ves-quo.workspace.activeAccount")));
    }
    EXPECT_EQ(settings.stringValue(QStringLiteral("ves-quo.workspace.selected.alice")), QStringLiteral("ws-a"));
}

TEST_F(WorkspaceSelection, EmptySelectionChangesNothing)
{
    SettingsStore settings(settingsFile());
    WorkspaceSelectionStore store(settings);
    store.select(QStringLiteral("ws-a"), QStringLiteral("alice"));
    // Taken after a valid selection, so a key added or removed by either rejected call below would
    // show. Values are not part of this list; the two expectations before the last cover them.
    const QStringList keys = settings.keys();
    store.select(QString(), QStringLiteral("bob"));
    store.select(QStringLiteral("ws-b"), QString());
    EXPECT_EQ(store.activeAccount(), QStringLiteral("alice"));
    EXPECT_EQ(store.selectedWorkspaceId(), QStringLiteral("ws-a"));
    EXPECT_EQ(settings.keys(), keys);
}

TEST_F(WorkspaceSelection, ActiveAccountIsAnsweredFromMemory)
{
    SettingsStore settings(settingsFile());
    WorkspaceSelectionStore store(settings);
    store.select(QStringLiteral("ws-a"), QStringLiteral("alice"));
    // Changed behind the store's back: the active account's answer stays the cached one.
    settings.set(QStringLiteral("ves-quo.workspace.selected.alice"), QStringLiteral("ws-z"));
    EXPECT_EQ(store.selectedWorkspaceId(QStringLiteral("alice")), QStringLiteral("ws-a"));
    // Bob is not the active account, so his answer is expected from the settings as they are now.
    settings.set(QStringLiteral("ves-quo.workspace.selected.bob"), QStringLiteral("ws-b"));
    EXPECT_EQ(store.selectedWorkspaceId(QStringLiteral("bob")), QStringLiteral("ws-b"));
}

} // namespace
