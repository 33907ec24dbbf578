#pragma once

// Short confirmations of the live transcript views ("copied", "added"): a
// flag per key that goes on at once and off 1.6 s later. Every raise starts
// a wait of its own and none is cancelled, so two raises within 1.6 s end
// the confirmation 1.6 s after the first. Main thread only.

#include "Support/Clock.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <functional>

namespace talvo::desk {

class FeedbackFlags {
public:
    static constexpr Duration showing = std::chrono::milliseconds(1600);

    // `onChange` hears the key of every flag that went on or off. The waits
    // run on `clock` and end with `context`.
    FeedbackFlags(const Clock& clock, QObject* context, std::function<void(const QString& key)> onChange);

    bool isOn(const QString& key = {}) const { return on_.contains(key); }
    void raise(const QString& key = {});

private:
    const Clock& clock_;
    QObject* context_;
    std::function<void(const QString&)> onChange_;
    QHash<QString, bool> on_;
};

} // namespace talvo::desk
