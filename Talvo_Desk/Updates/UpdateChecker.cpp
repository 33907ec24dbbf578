#include "Talvo_Desk/Updates/UpdateChecker.h"

#include "BackendRouting/UpdateManifestChoice.h"
#include "Networking/AnswerLimit.h"
#include "Networking/ServerAddress.h"
#include "Support/Coding/Json.h"
#include "Support/Log.h"

#include "BuildInfo.h"
#include "UpdateOrigins.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>
#include <vector>

TALVO_DEFINE_JSON_CODEC(talvo::desk::UpdateRelease)

namespace talvo::desk {
namespace {

TALVO_LOG_CATEGORY(lcUpdateChecker, "UpdateChecker")

void logUnreadManifest(const QUrl& url, const QString& reason)
{
    const QString host = url.host().isEmpty() ? QStringLiteral("?") : url.host();
    qCDebug(lcUpdateChecker, "Controllo aggiornamenti non riuscito su %s: %s", qUtf8Printable(host),
            qUtf8Printable(reason));
}

} // namespace

QList<QUrl> UpdateChecker::defaultManifestURLs()
{
    QUrl product(QString::fromUtf8(build::webOriginProduct));
    product.setPath(QStringLiteral("/downloads/talvo-notes.json"));
    QUrl earlier(QString::fromUtf8(build::webOriginEarlierBrand));
    earlier.setPath(QStringLiteral("/downloads/quenta-notes.json"));
    return {product, earlier};
}

QString UpdateChecker::buildVersion()
{
    const QString version = QString::fromUtf8(build::version).trimmed();
    return version.isEmpty() ? QStringLiteral("0.0.0") : version;
}

UpdateChecker::UpdateChecker(QList<QUrl> manifestURLs, QString currentVersion, QNetworkAccessManager& network,
                             const Clock& clock, QObject* parent)
    : QObject(parent)
    , manifestURLs_(std::move(manifestURLs))
    , currentVersion_(std::move(currentVersion))
    , network_(network)
    , clock_(clock)
{
}

UpdateChecker::~UpdateChecker()
{
    closing_ = true;
    // An aborted request finishes at once: the check runs to its end now.
    const auto replies = inFlight_;
    for (const QPointer<QNetworkReply>& reply : replies)
        if (reply)
            reply->abort();
}

QCoro::Task<> UpdateChecker::checkIfDue(double interval)
{
    if (lastCheck_ && clock_.now().secondsSince(*lastCheck_) < interval)
        co_return;
    auto checking = check();
    co_await checking;
}

QCoro::Task<> UpdateChecker::check()
{
    // Before any request: a check that fails still counts, and a second call
    // while this one runs finds it done.
    lastCheck_ = clock_.now();

    // Every request is on its way before the first answer is awaited; the
    // answers are then read in manifest order, whatever order they came in.
    inFlight_.removeAll(nullptr);
    std::vector<QCoro::Task<std::optional<Release>>> requests;
    requests.reserve(std::size_t(manifestURLs_.size()));
    for (const QUrl& url : std::as_const(manifestURLs_))
        requests.push_back(fetchRelease(network_, url, [this](QNetworkReply* reply) { inFlight_.append(reply); }));
    QPointer<UpdateChecker> self(this);
    QList<routing::UpdateCandidate<Release>> candidates;
    for (auto& request : requests) {
        std::optional<Release> release = co_await std::move(request);
        if (release)
            candidates.append({release->version, *release});
    }
    if (!self || closing_)
        co_return;
    std::optional<Release> chosen = routing::UpdateManifestChoice::newest(candidates, currentVersion_);
    if (chosen != available_) {
        available_ = std::move(chosen);
        emit availableChanged();
    }
}

QCoro::Task<std::optional<UpdateRelease>> UpdateChecker::fetchRelease(QNetworkAccessManager& network, QUrl url,
                                                                      std::function<void(QNetworkReply*)> sent)
{
    // A request of its own: nothing of the CRM session (token, workspace) goes with it.
    QNetworkRequest request(url);
    request.setTransferTimeout(requestTimeoutMs);
    request.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    request.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    std::unique_ptr<QNetworkReply, void (*)(QNetworkReply*)> reply(network.get(request),
                                                                   [](QNetworkReply* r) { r->deleteLater(); });
    if (sent)
        sent(reply.get());
    const net::AnswerLimitWatch limit(*reply, manifestLimit);
    co_await qCoro(reply.get()).waitForFinished();
    if (limit.exceeded()) {
        logUnreadManifest(url, QStringLiteral("manifesto oltre il limite di %1 byte").arg(manifestLimit));
        co_return std::nullopt;
    }
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid()) {
        logUnreadManifest(url, reply->errorString());
        co_return std::nullopt;
    }
    if (status.toInt() < 200 || status.toInt() > 299)
        co_return std::nullopt;
    std::optional<UpdateRelease> release;
    try {
        release = decodeJson<UpdateRelease>(reply->readAll());
    } catch (const std::exception& error) {
        logUnreadManifest(url, QString::fromUtf8(error.what()));
        co_return std::nullopt;
    }
    // The banner's only action is the download link: a release the browser
    // would be sent to in the clear, or to no address at all, is not offered.
    if (!net::isAcceptableHandedOutAddress(QUrl(release->url, QUrl::StrictMode), url)) {
        logUnreadManifest(url, QStringLiteral("indirizzo di scaricamento non sicuro"));
        co_return std::nullopt;
    }
    co_return release;
}

} // namespace talvo::desk

#include "moc_UpdateChecker.cpp"
