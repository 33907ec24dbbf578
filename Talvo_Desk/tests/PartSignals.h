#pragma once

// The check that each part of a view tells its view only of what changed
// for it: the test names the signals of the parts' models, then runs steps,
// each with the parts that must signal (each once) while no other does.

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <span>

namespace talvo::desk::testing {

class PartSignals {
public:
    struct Step {
        const char* name;
        std::function<void()> act;
        // The parts that signal, as named to `listen`, in alphabetical order.
        QStringList signalling;
    };

    // Counts `signal` of `sender` under `part`, until this object goes.
    template <typename Sender, typename Signal>
    void listen(const char* part, const Sender* sender, Signal signal)
    {
        QObject::connect(sender, signal, &context_, [this, part] { ++heard_[QLatin1String(part)]; });
    }

    // The parts heard since the last look, in alphabetical order; the count starts again.
    QStringList takeHeard()
    {
        const QStringList parts = heard_.keys();
        heard_.clear();
        return parts;
    }

    void expectSteps(std::span<const Step> steps)
    {
        for (const Step& step : steps) {
            SCOPED_TRACE(step.name);
            heard_.clear();
            step.act();
            EXPECT_EQ(QStringList(heard_.keys()), step.signalling);
            for (auto it = heard_.cbegin(); it != heard_.cend(); ++it)
                EXPECT_EQ(it.value(), 1) << qPrintable(it.key());
        }
        heard_.clear();
    }

private:
    QObject context_;
    QMap<QString, int> heard_;
};

} // namespace talvo::desk::testing
