/*
 * Wraps routes of the HTTP server so that each request passes the token and workspace checks, then
 * the idempotency table, and only then takes a reply from its route. Service-wide settings and
 * remembered answers sit in one shared state, each route's replies and hit count in another, both
 * with their own mutex. The handlers hold these states by shared pointer and never keep the two
 * mutexes locked together. Storage routes are added directly on the server and so skip all of
 * these steps.
 */
#include "TestSupport/Crm/FakeCrmService.h"

#include <QMap>

#include <deque>
#include <mutex>
#include <variant>

namespace talvo::testing {

namespace detail {

struct CrmState {
    std::mutex mutex;
    QStringList tokens{QString::fromLatin1(FakeCrmService::defaultToken)};
    int refuseNext = 0;
    // Unset means any workspace passes; a list that is set but empty refuses every request that
    // names one.
    std::optional<QStringList> workspaces;
    // Per idempotency key (with method and path): the answer of the first
    // request, or nothing while it is under way.
    QMap<QString, std::optional<FakeReply>> idempotent;
};

struct CrmRouteState {
    mutable std::mutex mutex;
    // The last step is never removed, so it answers all further requests: with A and B queued, the
    // answers are A, B, B, B.
    std::deque<std::variant<FakeReply, ReplyFunction>> steps;
    qsizetype hits = 0;
};

} // namespace detail

namespace {

FakeReply unauthorized() { return FakeReply::json(401, R"({"statusMessage":"Unauthorized"})"); }

// What the service answers before the route does, if anything.
std::optional<FakeReply> gatekeeper(detail::CrmState& state, const RecordedRequest& request)
{
    std::lock_guard lock(state.mutex);
    // Comes before the token check, so a request with a bad token also uses up one of the planned
    // refusals.
    if (state.refuseNext > 0) {
        --state.refuseNext;
        return unauthorized();
    }
    const QByteArray authorization = request.header("Authorization");

    if (!authorization.startsWith("Bearer ") || !state.tokens.contains(QString::fromUtf8(authorization.mid(7))))
        return unauthorized();
    if (request.hasHeader("X-Workspace-Id")) {
        if (request.header("X-Workspace-Strict") != "1")
            return FakeReply::json(400, R"({"message":"X-Workspace-Strict mancante"})");
        if (state.workspaces && !state.workspaces->contains(QString::fromUtf8(request.header("X-Workspace-Id"))))
            return FakeReply::json(403, R"({"data":{"code":"WORKSPACE_UNAVAILABLE"}})");
    }
    return std::nullopt;
}

QString idempotencyEntry(const RecordedRequest& request)
{
    return request.method + u' ' + request.path + u' ' + QString::fromUtf8(request.header("Idempotency-Key"));
}

// The answer to remember: what was said, not how it was delivered.
FakeReply remembered(FakeReply reply)
{
    // A repeated request gets its stored answer at once, even when the first one was held by a
    // gate or delayed.
    reply.gate.reset();
    reply.delay = std::chrono::milliseconds(0);
    return reply;
}

} // namespace

// ---------------------------------------------------------------------------
// CrmRoute

CrmRoute::CrmRoute(std::shared_ptr<detail::CrmRouteState> state, FakeRoute route)
    : state_(std::move(state)), route_(std::move(route))
{
}

CrmRoute& CrmRoute::reply(FakeReply reply)
{
    std::lock_guard lock(state_->mutex);
    state_->steps.emplace_back(std::move(reply));
    return *this;
}

CrmRoute& CrmRoute::replyWith(ReplyFunction compute)
{
    std::lock_guard lock(state_->mutex);
    state_->steps.emplace_back(std::move(compute));
    return *this;
}

CrmRoute& CrmRoute::storeBodiesIn(const QString& folder, qint64 bytesPerSecond)
{
    route_.storeBodiesIn(folder, bytesPerSecond);
    return *this;
}

qsizetype CrmRoute::hits() const
{
    std::lock_guard lock(state_->mutex);
    return state_->hits;
}

// ---------------------------------------------------------------------------
// FakeCrmService

FakeCrmService::FakeCrmService() : state_(std::make_shared<detail::CrmState>()) {}

FakeCrmService::~FakeCrmService() { server_.stop(); }

void FakeCrmService::acceptTokens(const QStringList& tokens)
{
    std::lock_guard lock(state_->mutex);
    state_->tokens = tokens;
}

QString FakeCrmService::token() const
{
    std::lock_guard lock(state_->mutex);
    // value(0) gives an empty string when the test accepts no tokens at all, where at(0) would be
    // out of range.
    return state_->tokens.value(0);
}

void FakeCrmService::refuseNextRequests(int count)
{
    std::lock_guard lock(state_->mutex);
    // Replaces the count that is left; two calls with 1 before any request refuse one request, not
    // two.
    state_->refuseNext = count;
}

void FakeCrmService::allowWorkspaces(const QStringList& workspaceIds)
{
    std::lock_guard lock(state_->mutex);
    state_->workspaces = workspaceIds;
}

CrmRoute FakeCrmService::route(const QString& method, const QString& path)
{
    return add(method, [path](const QString& requested) { return requested == path; });
}

CrmRoute FakeCrmService::routeMatching(const QString& method, const QRegularExpression& pathPattern)
{
    // The pattern must cover the whole path: "/api/deals/\d+" takes "/api/deals/7" but not
    // "/api/deals/7/notes". Rebuilding it from its text drops the options, so they are passed
    // again.
    const QRegularExpression whole(QRegularExpression::anchoredPattern(pathPattern.pattern()),
                                   pathPattern.patternOptions());
    return add(method, [whole](const QString& requested) { return whole.match(requested).hasMatch(); });
}

CrmRoute FakeCrmService::add(const QString& method, std::function<bool(const QString&)> pathMatches)
{
    auto routeState = std::make_shared<detail::CrmRouteState>();
    // Runs under the server's lock: only the route's own state is read.
    FakeRoute route = server_.routeWhere([method, pathMatches, routeState](const RecordedRequest& request) {
        if (!method.isEmpty() && request.method != method)
            return false;
        if (!pathMatches(request.path))
            return false;
        std::lock_guard lock(routeState->mutex);
        // A route without replies does not match, so a request can still fall to another route for
        // the same path. It also guarantees that the handler below finds a step, as steps never
        // shrink back to empty.
        return !routeState->steps.empty();
    });
    route.replyWith([crm = state_, routeState](const RecordedRequest& request) -> FakeReply {
        if (auto refusal = gatekeeper(*crm, request))
            return *refusal;

        const bool idempotent = request.hasHeader("Idempotency-Key");
        const QString entry = idempotent ? idempotencyEntry(request) : QString();
        if (idempotent) {
            std::lock_guard lock(crm->mutex);
            const auto known = crm->idempotent.constFind(entry);
            if (known != crm->idempotent.cend()) {
                if (known.value())
                    return *known.value();
                return FakeReply::json(409, R"({"data":{"code":"idempotency_pending"}})");
            }
            // The empty entry marks the key as under way before the lock is released, so a second
            // request arriving while the reply is computed gets 409 instead of running the route
            // twice.
            crm->idempotent.insert(entry, std::nullopt);
        }

        std::variant<FakeReply, ReplyFunction> step;
        {
            std::lock_guard lock(routeState->mutex);
            ++routeState->hits;
            // The step is copied out and run after the lock is released, so a slow reply function
            // does not block the route's mutex and may itself queue further replies or read
            // hits().
            step = routeState->steps.front();
            if (routeState->steps.size() > 1)
                routeState->steps.pop_front();
        }
        FakeReply reply = std::holds_alternative<FakeReply>(step) ? std::get<FakeReply>(step)
                                                                  : std::get<ReplyFunction>(step)(request);

        if (idempotent) {
            std::lock_guard lock(crm->mutex);
            // Only a request that succeeded is not run again.
            if (reply.status >= 200 && reply.status <= 299 && !reply.dropConnection)
                crm->idempotent.insert(entry, remembered(reply));
            else
                crm->idempotent.remove(entry);
        }
        return reply;
    });
    return CrmRoute(routeState, route);
}

QUrl FakeCrmService::presignedUploadUrl(const QString& key, qint64 bytesPerSecond)
{
    // The route must exist before the address is used. Each call adds a new one, so calling it
    // again for a key puts a fresh 200 ahead of replies scripted earlier.
    storageRoute(key, bytesPerSecond).reply(FakeReply::empty(200));
    // Both values go through a single arg() call, so a "%2" inside the key is left alone instead
    // of being replaced by the signature.
    return server_.url(QStringLiteral("/storage/%1?X-Signature=%2").arg(key, QStringLiteral("c2lnbmF0dXJh")));
}

FakeRoute FakeCrmService::storageRoute(const QString& key, qint64 bytesPerSecond)
{
    return server_.route(QStringLiteral("PUT"), QStringLiteral("/storage/") + key)
        .storeBodiesIn(storage_.path(), bytesPerSecond);
}

} // namespace talvo::testing
