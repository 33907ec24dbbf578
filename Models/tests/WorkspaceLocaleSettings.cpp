// The settings file of the whole run, for the tests that set the workspace
// locale without a file of their own.

#include "WorkspaceLocaleSettings.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <memory>

namespace talvo::models::testing {
namespace {

class RunSettings final : public ::testing::Environment {
public:
    void SetUp() override
    {
        folder_ = std::make_unique<QTemporaryDir>();
        ASSERT_TRUE(folder_->isValid());
        store_ = std::make_unique<SettingsStore>(folder_->filePath(QStringLiteral("settings.json")));
        ModelLocalization::useSettings(store_.get());
    }
    void TearDown() override
    {
        ModelLocalization::useSettings(nullptr);
        store_.reset();
        folder_.reset();
    }

private:
    std::unique_ptr<QTemporaryDir> folder_;
    std::unique_ptr<SettingsStore> store_;
};

[[maybe_unused]] const ::testing::Environment* const runSettings = ::testing::AddGlobalTestEnvironment(new RunSettings);

} // namespace
} // namespace talvo::models::testing
