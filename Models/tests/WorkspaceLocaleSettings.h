#pragma once

// Where the tests keep the workspace locale, as the app keeps it in the
// user's settings: each program's run has a settings file of its own
// (WorkspaceLocaleSettings.cpp), and a test that reads what is stored puts
// one of its own in its place for its life.

#include "Models/Common/ModelLocalization.h"
#include "Support/Settings.h"

namespace talvo::models::testing {

class ScopedWorkspaceSettings {
public:
    explicit ScopedWorkspaceSettings(SettingsStore& store) : previous_(ModelLocalization::useSettings(&store)) {}
    ~ScopedWorkspaceSettings() { ModelLocalization::useSettings(previous_); }
    ScopedWorkspaceSettings(const ScopedWorkspaceSettings&) = delete;
    ScopedWorkspaceSettings& operator=(const ScopedWorkspaceSettings&) = delete;

private:
    SettingsStore* previous_;
};

} // namespace talvo::models::testing
