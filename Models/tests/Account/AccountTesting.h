#pragma once

// A fixture that gives each test its own settings file as the standard store,
// so that the workspace language one test sets never leaks into another.

#include "Models/tests/WorkspaceLocaleSettings.h"
#include "TestSupport/TempFolder.h"

#include <memory>

namespace talvo::models::testing {

class WorkspaceLanguageTest : public talvo::testing::TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        store_ = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        scope_ = std::make_unique<ScopedWorkspaceSettings>(*store_);
    }
    void TearDown() override
    {
        scope_.reset();
        store_.reset();
    }
    SettingsStore& store() { return *store_; }

private:
    std::unique_ptr<SettingsStore> store_;
    std::unique_ptr<ScopedWorkspaceSettings> scope_;
};

} // namespace talvo::models::testing
