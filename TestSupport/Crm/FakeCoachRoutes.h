#pragma once

// The coach endpoints of the fake CRM service ("/api/copilot/..."): each of
// the nine routes answers from its own queue of scripted replies and, once the
// queue is empty, with a plain default answer of the route. Every request is
// logged (method, path, the stamp the test gives, the body), and the routes
// can hold answers behind a gate or drop the connection:
//
//     FakeCrmService crm;
//     FakeCoachRoutes coach(crm, [&] { return QString::number(clock.secondsSinceStart()); });
//     coach.script("/api/copilot/sales-gaps", FakeReply::json(429, "{}"));
//     ReplyGate gate;
//     coach.script("/api/copilot/prepare", FakeReply::json(200, body).heldBy(gate));
//
// The default prepare answer names the deal of its request. Threads: as
// FakeCrmService; scripting and reading the log are safe from any thread.

#include "TestSupport/Crm/FakeCrmService.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

namespace talvo::testing {

namespace detail {
struct CoachRoutesState;
}

class FakeCoachRoutes {
public:
    struct Logged {
        QString method;
        QString path;
        QString stamp; // what the stamp function gave when the request arrived
        QByteArray body;
    };

    // The nine coach paths, in route order.
    static const QStringList& paths();

    explicit FakeCoachRoutes(FakeCrmService& crm, std::function<QString()> stamp = {});

    // Queues the next reply of the route at `path` (one of paths()).
    void script(const QString& path, FakeReply reply);
    // Replaces the route's default answer for when its queue is empty.
    void setDefault(const QString& path, FakeReply reply);

    QList<Logged> log() const;
    QList<Logged> logOf(const QString& path) const;
    qsizetype count(const QString& path) const { return logOf(path).size(); }

private:
    std::shared_ptr<detail::CoachRoutesState> state_;
};

} // namespace talvo::testing
