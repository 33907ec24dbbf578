#pragma once

// A login item service for tests: the status the test sets, the calls
// counted, and a failure scripted per call.

#include "Platform/LoginItem/LoginItem.h"

#include <optional>

namespace talvo::platform::testing {

class FakeLoginItemService final : public LoginItemService {
public:
    LoginItemStatus current = LoginItemStatus::notRegistered;
    // What a successful registration leaves (requiresApproval: the user must still allow it).
    LoginItemStatus afterRegistering = LoginItemStatus::enabled;
    std::optional<QString> registerFailure;
    std::optional<QString> unregisterFailure;
    int registers = 0;
    int unregisters = 0;
    mutable int statusReads = 0;

    LoginItemStatus status() const override
    {
        ++statusReads;
        return current;
    }
    void registerApp() override
    {
        ++registers;
        if (registerFailure)
            throw LoginItemError(*registerFailure);
        current = afterRegistering;
    }
    void unregisterApp() override
    {
        ++unregisters;
        if (unregisterFailure)
            throw LoginItemError(*unregisterFailure);
        current = LoginItemStatus::notRegistered;
    }
};

} // namespace talvo::platform::testing
