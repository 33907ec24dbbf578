#pragma once

// The workspace locale a test hands the labels, as the app hands the one its
// settings read: none (the default locale) for the life of the scope, and the
// one before given back at its end, so that the language one test sets never
// leaks into another.

#include "Models/Common/ModelLocalization.h"

#include <optional>

namespace talvo::models::testing {

class ScopedWorkspaceLocale {
public:
    ScopedWorkspaceLocale() : previous_(ModelLocalization::useWorkspaceLocale(std::nullopt)) {}
    ~ScopedWorkspaceLocale() { ModelLocalization::useWorkspaceLocale(previous_); }
    ScopedWorkspaceLocale(const ScopedWorkspaceLocale&) = delete;
    ScopedWorkspaceLocale& operator=(const ScopedWorkspaceLocale&) = delete;

private:
    std::optional<QString> previous_;
};

} // namespace talvo::models::testing
