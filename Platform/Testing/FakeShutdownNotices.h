#pragma once

// The system's shutdown notices for tests: the test announces a shutdown and
// sees whether the delay lock is held. Part of talvo_platform_testing.

#include "Platform/Power/ShutdownNotices.h"

namespace talvo::platform::testing {

class ManualShutdownNotices final : public ShutdownNotices {
public:
    void setDelaying(bool delaying, const QString& reason) override
    {
        delaying_ = delaying;
        if (delaying)
            lastReason = reason;
    }
    bool isDelaying() const override { return delaying_; }

    void announceShutdown() { Q_EMIT shutdownRequested(); }

    QString lastReason;

private:
    bool delaying_ = false;
};

} // namespace talvo::platform::testing
