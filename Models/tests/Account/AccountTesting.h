#pragma once

// A fixture that hands each test's labels a workspace locale of its own, so
// that the workspace language one test sets never leaks into another.

#include "Models/tests/WorkspaceLocale.h"

#include <gtest/gtest.h>

namespace talvo::models::testing {

class WorkspaceLanguageTest : public ::testing::Test {
private:
    ScopedWorkspaceLocale locale_;
};

} // namespace talvo::models::testing
