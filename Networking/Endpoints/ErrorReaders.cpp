/*
 * Sorts a thrown APIError into what the caller has to act on: a yes or no, a status, a sync error
 * or the outcome of a follow-up send. Each reader looks at the error's kind first, because status,
 * body and transport details are read just for the kinds they belong to. The sync error is decoded
 * through three nested wire records and then copied into the model type, while the follow-up
 * reader runs an ordered list of tests where the first match wins.
 */
#include "Networking/Endpoints/ErrorReaders.h"

#include "Support/Coding/Json.h"

namespace talvo::net {

namespace errorreaders {

// The sync error as ContactSyncError reads it, but its time in
// milliseconds since 1970 only: a time of another form reads as none, as the
// record reads any time it cannot read.
struct SyncErrorWire {
    models::ContactSyncErrorCode code = models::ContactSyncErrorCode::unknown;
    QString message;
    std::optional<Date> at;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.code, "code", Field::optional | Field::lenient);
        v(r.message, "message", Field::optional | Field::lenient);
        v(r.at, "at", Field::lenient | DateCoding::millis);
    }
};

// {"data":{"syncError":{...}}} of a refused contact push.
struct SyncErrorInner {
    std::optional<SyncErrorWire> syncError;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.syncError, "syncError");
    }
};

// The outermost record, the one handed to decodeJson; each level is optional, so contactSyncError
// has to test both before it reaches the error.
struct SyncErrorEnvelope {
    std::optional<SyncErrorInner> data;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.data, "data");
    }
};

} // namespace errorreaders

} // namespace talvo::net

// The macros take fully qualified names outside the namespace, which is closed above and opened
// again below. They stand ahead of contactSyncError, which decodes the envelope; the matching
// definitions end the file.
TALVO_DECLARE_JSON_CODEC(talvo::net::errorreaders::SyncErrorWire)
TALVO_DECLARE_JSON_CODEC(talvo::net::errorreaders::SyncErrorInner)
TALVO_DECLARE_JSON_CODEC(talvo::net::errorreaders::SyncErrorEnvelope)

namespace talvo::net {

bool isBulkInProgress(const APIError& error)
{
    if (error.kind() != APIError::Kind::http || error.status() != 409)
        return false;
    // A 409 without any code holds no value here, which compares unequal to the text and gives
    // false.
    return error.serverCode() == QStringLiteral("bulk_in_progress");
}

bool isChangedConflict(const APIError& error)
{
    return error.kind() == APIError::Kind::http && error.status() == 409
        && error.body().contains(QLatin1String("CHANGED_"), Qt::CaseSensitive);
}

std::optional<models::ContactSyncError> contactSyncError(const APIError& error)
{
    if (error.kind() != APIError::Kind::http)
        return std::nullopt;
    try {
        const auto envelope = decodeJson<errorreaders::SyncErrorEnvelope>(error.body().toUtf8());
        if (!envelope.data || !envelope.data->syncError)
            return std::nullopt;
        const errorreaders::SyncErrorWire& wire = *envelope.data->syncError;
        // Field by field, in the member order of ContactSyncError, since the initialiser names no
        // members.
        return models::ContactSyncError{wire.code, wire.message, wire.at};
    } catch (const DecodeError&) {
        // Just DecodeError is turned into none; an exception of another type still reaches the
        // caller.
        return std::nullopt;
    }
}

std::optional<int> httpStatusCode(const APIError& error)
{
    switch (error.kind()) {
    case APIError::Kind::noMembership:
    case APIError::Kind::forbiddenCode:
    case APIError::Kind::forbidden:
        // These kinds stand for a fixed status, so error.status() is not asked.
        return 403;
    case APIError::Kind::notFound:
        return 404;
    case APIError::Kind::unauthorized:
        return 401;
    case APIError::Kind::http:
        return error.status();
    default:
        // Transport, decoding and unexpectedResponse errors end here too.
        return std::nullopt;
    }
}

namespace {

bool followupMentionsSubject(const QString& description)
{
    // Lowered first so that "Oggetto mancante" and "Missing Subject" both match; the Italian and
    // the English word are looked for.
    const QString lower = description.toLower();
    return lower.contains(QLatin1String("oggetto")) || lower.contains(QLatin1String("subject"));
}

// The failures that mean the request never reached a server: no host by that
// name, nobody listening, no network at all. A timeout or a connection lost
// midway may have delivered it.
bool followupNeverReachedServer(const TransportError& transport)
{
    if (transport.domain != TransportError::Domain::network)
        return false;
    switch (transport.code) {
    case TransportError::Code::dnsLookupFailed:
    case TransportError::Code::cannotConnectToHost:
    case TransportError::Code::notConnectedToInternet:
    // The TLS handshake comes before the HTTP request, so a failure there means the request was
    // not sent.
    case TransportError::Code::secureConnectionFailed:
        return true;
    default:
        return false;
    }
}

} // namespace

FollowupSendFailure followupSendFailure(const APIError& error)
{
    const QString description = error.errorDescription();
    switch (error.kind()) {
    case APIError::Kind::http: {
        const std::optional<QString> code = error.serverCode();
        // Tested first, so this code wins over the status: a 409 with FOLLOWUP_NOT_SENDABLE is
        // notSendable, not alreadyDecided.
        if (error.status() == 422 || code == QStringLiteral("FOLLOWUP_NOT_SENDABLE"))
            return FollowupSendFailure::notSendable(description, followupMentionsSubject(description));
        if (error.status() == 409 || code == QStringLiteral("PROPOSAL_ALREADY_DECIDED"))
            return FollowupSendFailure::alreadyDecided(description);
        // A server error may come after the e-mail went out, so 500 or 502 is uncertain; 503 is
        // taken as a refusal and falls through to rejected, as a 400 does.
        if (error.status() >= 500 && error.status() != 503)
            return FollowupSendFailure::uncertain();
        return FollowupSendFailure::rejected(description);
    }
    case APIError::Kind::decoding:
    case APIError::Kind::unexpectedResponse:
        // An answer did arrive but could not be read, so the send may well have succeeded.
        return FollowupSendFailure::uncertain();
    case APIError::Kind::transport:
        if (followupNeverReachedServer(error.transportError()))
            return FollowupSendFailure::rejected(description);
        return FollowupSendFailure::uncertain();
    default:
        return FollowupSendFailure::rejected(description);
    }
}

} // namespace talvo::net

TALVO_DEFINE_JSON_CODEC(talvo::net::errorreaders::SyncErrorWire)
TALVO_DEFINE_JSON_CODEC(talvo::net::errorreaders::SyncErrorInner)
TALVO_DEFINE_JSON_CODEC(talvo::net::errorreaders::SyncErrorEnvelope)
