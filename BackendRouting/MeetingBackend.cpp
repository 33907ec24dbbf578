#include "BackendRouting/MeetingBackend.h"

#include "Networking/APIRequest.h"

namespace talvo::routing {

MeetingBackend MeetingBackend::resolve(const std::optional<QString>& remoteOrigin, bool delivered,
                                       const BackendPair& pair)
{
    if (remoteOrigin && !remoteOrigin->isEmpty()) {
        if (const std::optional<BackendKind> side = pair.kind(remoteOrigin))
            return bound(*side);
        return unknown();
    }
    return delivered ? bound(BackendKind::legacy) : unbound();
}

std::optional<BackendKind> MeetingBackend::boundBackend() const
{
    return kind_ == Kind::bound ? std::optional<BackendKind>(backend_) : std::nullopt;
}

std::optional<BackendKind> MeetingBackend::effectiveBackend(BackendKind selected) const
{
    switch (kind_) {
    case Kind::bound:
        return backend_;
    case Kind::unbound:
        return selected;
    case Kind::unknown:
        break;
    }
    return std::nullopt;
}

bool MeetingBackend::isOn(BackendKind selected) const { return effectiveBackend(selected) == selected; }

namespace {

QUrl linkUnder(const QUrl& origin, const char* collection, const QString& id)
{
    QByteArray path = origin.path(QUrl::FullyEncoded).toUtf8();
    if (!path.endsWith('/'))
        path += '/';
    path += collection;
    path += '/';
    path += net::percentEncoded(id);
    QUrl url = origin;
    url.setPath(QString::fromUtf8(path), QUrl::StrictMode);
    return url;
}

std::optional<QUrl> linkFor(const MeetingBackend& backend, const std::optional<QString>& id, const BackendPair& pair,
                            const char* collection)
{
    const std::optional<BackendKind> side = backend.boundBackend();
    if (!id || id->isEmpty() || !side)
        return std::nullopt;
    return linkUnder(pair.url(*side), collection, *id);
}

bool isBlank(const std::optional<QString>& text) { return !text || text->isEmpty(); }

} // namespace

QUrl BackendLinks::transcriptURL(const QUrl& origin, const QString& id) { return linkUnder(origin, "transcripts", id); }

QUrl BackendLinks::dealURL(const QUrl& origin, const QString& id) { return linkUnder(origin, "deals", id); }

std::optional<QUrl> BackendLinks::transcriptURL(const MeetingBackend& backend, const std::optional<QString>& id,
                                                const BackendPair& pair)
{
    return linkFor(backend, id, pair, "transcripts");
}

std::optional<QUrl> BackendLinks::dealURL(const MeetingBackend& backend, const std::optional<QString>& id,
                                          const BackendPair& pair)
{
    return linkFor(backend, id, pair, "deals");
}

bool MeetingRelink::Links::isEmpty() const { return isBlank(dealID) && isBlank(contactID); }

MeetingRelink::Result MeetingRelink::resolve(const Links& before, const Links& after,
                                             const std::optional<QString>& currentOrigin, const MeetingBackend& backend,
                                             bool hasRemoteTranscript, BackendKind selected, const BackendPair& pair)
{
    if (before == after || hasRemoteTranscript)
        return {currentOrigin, after};
    if (after.isEmpty())
        return {std::nullopt, after};
    Links kept = after;
    const std::optional<BackendKind> effective = backend.effectiveBackend(selected);
    if (!effective || *effective != selected) {
        // Links noted on another backend mean nothing on the selected one:
        // only what the user chose now carries over.
        if (kept.dealID && before.dealID == kept.dealID)
            kept.dealID.reset();
        if (kept.contactID && before.contactID == kept.contactID)
            kept.contactID.reset();
    }
    if (kept.isEmpty())
        return {std::nullopt, kept};
    return {pair.originString(selected), kept};
}

} // namespace talvo::routing
