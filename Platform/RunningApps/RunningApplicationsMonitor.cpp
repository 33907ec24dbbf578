/*
 * Polls the listing on a timer and turns the difference between two consecutive listings into
 * signals. start() takes a silent baseline; each timer callback then looks again and arms the next
 * one, so the chain ends once stop() clears the running flag and cancels the timer.
 */
#include "Platform/RunningApps/RunningApplicationsMonitor.h"

namespace talvo::platform {

RunningApplicationsMonitor::RunningApplicationsMonitor(const RunningApplications& applications, const Clock& clock,
                                                       Duration interval, QObject* parent)
    : QObject(parent), applications_(applications), clock_(clock), interval_(interval)
{
}

RunningApplicationsMonitor::~RunningApplicationsMonitor() { timer_.cancel(); }

void RunningApplicationsMonitor::start()
{
    if (running_)
        return;
    running_ = true;
    look(false);
    schedule();
}

void RunningApplicationsMonitor::stop()
{
    running_ = false;
    timer_.cancel();
}

void RunningApplicationsMonitor::schedule()
{
    timer_ = clock_.after(interval_, this, [this] {
        if (!running_)
            return;
        look(true);
        schedule();
    });
}

void RunningApplicationsMonitor::look(bool notify)
{
    // The new listing is stored before signals go out, so a slot calling current() already sees
    // it.
    const QList<RunningApplication> previous = std::exchange(current_, applications_.runningApplications());
    if (!notify)
        return;
    // A process is the same application while its id and identifier stay.
    auto same = [](const RunningApplication& a, const RunningApplication& b) {
        // If id 410 comes back with another identifier, that gives a terminated and then a
        // launched; a changed name alone gives neither.
        return a.processId == b.processId && a.bundleIdentifier == b.bundleIdentifier;
    };
    for (const RunningApplication& gone : previous) {
        if (std::none_of(current_.begin(), current_.end(), [&](const auto& now) { return same(now, gone); }))
            Q_EMIT terminated(gone);
    }
    for (const RunningApplication& now : std::as_const(current_)) {
        if (std::none_of(previous.begin(), previous.end(), [&](const auto& before) { return same(before, now); }))
            Q_EMIT launched(now);
    }
}

} // namespace talvo::platform
