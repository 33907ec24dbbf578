/*
 * Turns a browser visit into an awaitable result that arrives from outside the coroutine.
 * authenticate() registers a shared record, opens the page and returns a task suspended in wait().
 * deliver(), cancel(), the time limit or a newer sign-in go through finish(), which stores the
 * outcome and posts the resumption; wait() then reads the record and returns the address or
 * throws.
 */
#include "Platform/SignIn/BrowserSignIn.h"

#include "Support/Async/ThreadAnchor.h"
#include "Support/Log.h"
#include "Support/Texts.h"

#include <QUrlQuery>

#include <coroutine>
#include <optional>

namespace talvo::platform {

TALVO_LOG_CATEGORY(lcWebSignIn, "auth")

WebAuthenticationError::WebAuthenticationError(Kind kind)
    : std::runtime_error(kind == Kind::cancelled ? "web authentication cancelled" : "no browser for web authentication")
    , kind_(kind)
{
}

QString WebAuthenticationError::description() const
{
    switch (kind_) {
    case Kind::cancelled:
        return qtTrId("auth.error.userCancelled");
    case Kind::browserUnavailable:
        break;
    }
    return qtTrId("auth.error.browserUnavailable");
}

namespace {

// The first match wins when a name is repeated. A missing name gives nullopt, which stays distinct
// from a name present with an empty value.
std::optional<QString> firstQueryValue(const QUrl& url, const QString& name)
{
    const QUrlQuery query(url);
    for (const auto& [key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key == name)
            return value;
    }
    return std::nullopt;
}

} // namespace

// Shared by the object and the waiting coroutine. Once done is set the outcome is final:
// browserFailed means no page was opened, otherwise a missing url means cancelled.
struct BrowserSignIn::Pending {
    QString scheme;
    std::optional<QString> state;
    std::optional<QUrl> url;
    bool done = false;
    bool browserFailed = false;
    std::coroutine_handle<> waiter;
    TimerHandle limit;

    // The caller's own shared_ptr keeps the object alive.
    struct Awaiter {
        Pending* pending;
        // When the sign-in ended before the caller awaited, the coroutine goes straight on; nobody
        // would resume it later.
        bool await_ready() const noexcept { return pending->done; }
        void await_suspend(std::coroutine_handle<> handle) { pending->waiter = handle; }
        void await_resume() const noexcept {}
    };
};

BrowserSignIn::BrowserSignIn(UrlOpener opener, const Clock& clock, Duration timeLimit, QObject* parent)
    : QObject(parent), opener_(std::move(opener)), clock_(clock), timeLimit_(timeLimit)
{
}

BrowserSignIn::~BrowserSignIn()
{
    // A waiter left behind stays suspended; its frame belongs to the caller's task.
    if (pending_)
        pending_->limit.cancel();
}

// Set up at once, before the caller awaits: the page is open and the
// pending sign-in registered when this returns.
QCoro::Task<QUrl> BrowserSignIn::authenticate(QUrl url, QString callbackScheme)
{
    if (pending_) {
        qCInfo(lcWebSignIn, "Nuovo accesso richiesto: quello in attesa viene annullato");
        finish(pending_, std::nullopt);
    }
    auto pending = std::make_shared<Pending>();
    pending->scheme = callbackScheme.toLower();
    pending->state = firstQueryValue(url, QStringLiteral("state"));
    // The timer callback holds only a weak reference, so it does not keep a finished sign-in
    // alive.
    std::weak_ptr<Pending> weak = pending;
    pending->limit = clock_.after(timeLimit_, this, [this, weak] {
        if (auto p = weak.lock(); p && !p->done) {
            qCInfo(lcWebSignIn, "Accesso nel browser scaduto");
            finish(p, std::nullopt);
        }
    });
    // Registered before the opener runs, so a callback that arrives during that call finds its
    // sign-in.
    pending_ = pending;
    emit pendingChanged();
    if (!opener_(url)) {
        qCWarning(lcWebSignIn, "Impossibile aprire il browser per l'accesso");
        pending->limit.cancel();
        pending->done = true;
        pending->browserFailed = true;
        // A slot or the opener may already have started another sign-in; that one must stay
        // registered.
        if (pending_ == pending) {
            pending_.reset();
            emit pendingChanged();
        }
    }
    return wait(std::move(pending));
}

QCoro::Task<QUrl> BrowserSignIn::wait(std::shared_ptr<Pending> pending)
{
    co_await Pending::Awaiter{pending.get()};
    if (pending->browserFailed)
        throw WebAuthenticationError(WebAuthenticationError::Kind::browserUnavailable);
    if (!pending->url)
        throw WebAuthenticationError(WebAuthenticationError::Kind::cancelled);
    co_return QUrl(*pending->url);
}

bool BrowserSignIn::openPage(const QUrl& url)
{
    const bool opened = opener_(url);
    if (!opened)
        qCWarning(lcWebSignIn, "Impossibile aprire il browser");
    return opened;
}

void BrowserSignIn::cancel()
{
    if (pending_)
        finish(pending_, std::nullopt);
}

bool BrowserSignIn::deliver(const QUrl& url)
{
    if (!pending_) {
        qCInfo(lcWebSignIn, "Indirizzo di ritorno ignorato: nessun accesso in attesa");
        return false;
    }
    if (url.scheme().toLower() != pending_->scheme) {
        qCInfo(lcWebSignIn, "Indirizzo di ritorno ignorato: schema diverso");
        return false;
    }
    // A request without a state skips this check. When it had one, an address lacking the
    // parameter yields nullopt and is refused like a wrong value.
    if (pending_->state && firstQueryValue(url, QStringLiteral("state")) != pending_->state) {
        qCWarning(lcWebSignIn, "Indirizzo di ritorno ignorato: stato diverso da quello della richiesta");
        return false;
    }
    finish(pending_, url);
    return true;
}

// The record is taken by value because callers pass pending_ itself, and the reset below would
// otherwise drop it while still in use. The first call decides the outcome; later ones return at
// once.
void BrowserSignIn::finish(std::shared_ptr<Pending> pending, std::optional<QUrl> url)
{
    if (pending->done)
        return;
    pending->done = true;
    pending->url = std::move(url);
    pending->limit.cancel();
    if (pending_ == pending) {
        pending_.reset();
        emit pendingChanged();
    }
    // Resumed through the event loop, never from inside the caller of
    // deliver() or cancel(): the sign-in goes on with a clean stack.
    if (pending->waiter)
        postResumption(this, std::exchange(pending->waiter, {}));
}

} // namespace talvo::platform
