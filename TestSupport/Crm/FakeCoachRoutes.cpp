/*
 * Registers one computed reply per coach path on the CRM service and decides inside it what to
 * answer: the next scripted reply, else the default a test set, else the built-in one. The queues,
 * defaults and log live in one mutex-guarded state that the routes reach through weak pointers.
 * Since the CRM service checks tokens, workspaces and idempotency keys first, a request it answers
 * by itself neither appears in this log nor uses up a scripted reply.
 */
#include "TestSupport/Crm/FakeCoachRoutes.h"

#include <QJsonDocument>
#include <QJsonObject>

#include <deque>
#include <map>
#include <mutex>

namespace talvo::testing {

namespace detail {
struct CoachRoutesState {
    mutable std::mutex mutex;
    std::function<QString()> stamp;
    std::map<QString, std::deque<FakeReply>> queued;
    std::map<QString, FakeReply> defaults;
    QList<FakeCoachRoutes::Logged> log;
};
} // namespace detail

const QStringList& FakeCoachRoutes::paths()
{
    static const QStringList all = {
        QStringLiteral("/api/copilot/sales-gaps"),      QStringLiteral("/api/copilot/ask"),
        QStringLiteral("/api/copilot/status"),          QStringLiteral("/api/copilot/objection"),
        QStringLiteral("/api/copilot/objection-cards"), QStringLiteral("/api/copilot/context"),
        QStringLiteral("/api/copilot/deal-candidates"), QStringLiteral("/api/copilot/prepare"),
        QStringLiteral("/api/copilot/digest"),
    };
    return all;
}

namespace {
// Matching is by the end of the path, so "/objection" does not catch "/objection-cards" and the
// order of these tests does not matter.
FakeReply defaultCoachReply(const QString& path)
{
    if (path.endsWith(u"/sales-gaps"))
        return FakeReply::json(200, R"({"items":[],"gate":"evaluated","consumed":true})");
    if (path.endsWith(u"/ask"))
        return FakeReply::json(200, R"({"answer":"Risposta del coach","bullets":[]})");
    if (path.endsWith(u"/status"))
        return FakeReply::json(
            200, R"({"salesMethodEnabled":true,"available":true,"gateMode":"enforce","zefAvailable":true})");
    if (path.endsWith(u"/objection"))
        return FakeReply::json(200, R"({"decision":"none"})");
    if (path.endsWith(u"/objection-cards"))
        return FakeReply::json(200, R"({})");
    if (path.endsWith(u"/context"))
        return FakeReply::json(200, R"({"ready":true,"ms":12})");
    if (path.endsWith(u"/deal-candidates"))
        return FakeReply::json(200, R"({"candidates":[]})");
    if (path.endsWith(u"/digest"))
        return FakeReply::json(200, R"({"headline":"","points":[]})");
    return FakeReply::json(404, R"({})");
}

// The prepare answer for the deal the request names.
FakeReply defaultPrepareReply(const RecordedRequest& request)
{
    // A body that is not a JSON object parses to an empty one, and the answer then carries an
    // empty dealId instead of failing.
    const QJsonObject body = QJsonDocument::fromJson(request.body).object();
    QJsonObject answer;
    answer.insert(QStringLiteral("dealId"), body.value(QStringLiteral("dealId")).toString());
    answer.insert(QStringLiteral("title"), QStringLiteral("Trattativa"));
    return FakeReply::json(200, QJsonDocument(answer).toJson(QJsonDocument::Compact));
}
} // namespace

FakeCoachRoutes::FakeCoachRoutes(FakeCrmService& crm, std::function<QString()> stamp)
    : state_(std::make_shared<detail::CoachRoutesState>())
{
    state_->stamp = std::move(stamp);
    for (const QString& path : paths()) {
        const QString method = path.endsWith(u"/status") ? QStringLiteral("GET") : QStringLiteral("POST");
        // The CRM service keeps this function for as long as the route exists, possibly longer
        // than this object. The weak pointer lets the state go with its owner, and later requests
        // get 503.
        std::weak_ptr<detail::CoachRoutesState> weak = state_;
        crm.route(method, path).replyWith([weak, path](const RecordedRequest& request) {
            auto state = weak.lock();
            if (!state)
                return FakeReply::empty(503);
            std::function<QString()> stamp;
            {
                std::lock_guard lock(state->mutex);
                // The stamp function is copied under the lock but called outside it, because it is
                // the test's own code: if it called log() or script() with the mutex held, it
                // would deadlock.
                stamp = state->stamp;
            }
            const QString stamped = stamp ? stamp() : QString();
            // Logging and taking the reply share one lock, so with concurrent requests the order
            // of the log is the order in which scripted replies were handed out.
            std::lock_guard lock(state->mutex);
            state->log.append(FakeCoachRoutes::Logged{request.method, path, stamped, request.body});
            auto& queue = state->queued[path];
            if (!queue.empty()) {
                FakeReply reply = queue.front();
                queue.pop_front();
                return reply;
            }
            const auto custom = state->defaults.find(path);
            if (custom != state->defaults.end())
                return custom->second;
            return path.endsWith(u"/prepare") ? defaultPrepareReply(request) : defaultCoachReply(path);
        });
    }
}

void FakeCoachRoutes::script(const QString& path, FakeReply reply)
{
    std::lock_guard lock(state_->mutex);
    // A path outside paths() is stored without complaint, but no route ever reads its queue.
    state_->queued[path].push_back(std::move(reply));
}

void FakeCoachRoutes::setDefault(const QString& path, FakeReply reply)
{
    std::lock_guard lock(state_->mutex);
    state_->defaults[path] = std::move(reply);
}

QList<FakeCoachRoutes::Logged> FakeCoachRoutes::log() const
{
    std::lock_guard lock(state_->mutex);
    return state_->log;
}

QList<FakeCoachRoutes::Logged> FakeCoachRoutes::logOf(const QString& path) const
{
    QList<Logged> matching;
    // log() returns a copy, so the filtering runs without the lock while requests keep arriving.
    for (const Logged& entry : log()) {
        if (entry.path == path)
            matching.append(entry);
    }
    return matching;
}

} // namespace talvo::testing
