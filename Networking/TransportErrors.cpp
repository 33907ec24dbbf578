/*
 * Sorts Qt's network errors into transport failures and HTTP answers, and translates the failures
 * into TransportError codes. For the two errors that a missing network can explain, it first looks
 * at the machine's interfaces, because that changes the resulting code.
 */
#include "Networking/TransportErrors.h"

#include <QNetworkInterface>

namespace talvo::net {

namespace {

// A failure before any server was reached, which no network at all explains.
bool foundNoWay(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    return error == E::HostNotFoundError || error == E::UnknownNetworkError;
}

// An interface that is up without a usable network may still hold a self-assigned link-local
// address, which proves no connection.
bool reachesNoOtherMachine(const QHostAddress& address) { return address.isLinkLocal() || address.isLoopback(); }

} // namespace

bool machineHasNetwork()
{
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    for (const QNetworkInterface& interface : interfaces) {
        const auto flags = interface.flags();
        if (!flags.testFlag(QNetworkInterface::IsUp) || !flags.testFlag(QNetworkInterface::IsRunning)
            || flags.testFlag(QNetworkInterface::IsLoopBack))
            continue;
        const QList<QNetworkAddressEntry> entries = interface.addressEntries();
        for (const QNetworkAddressEntry& entry : entries)
            if (!reachesNoOtherMachine(entry.ip()))
                return true;
    }
    // Also the result when the system lists no interface.
    return false;
}

TransportError transportError(QNetworkReply::NetworkError error, const QString& description)
{
    // The interfaces are read only for an error that foundNoWay() accepts; any other passes true
    // without the system call.
    return transportError(error, description, !foundNoWay(error) || machineHasNetwork());
}

bool isTransferFailure(QNetworkReply::NetworkError error)
{
    using E = QNetworkReply::NetworkError;
    if (error == E::NoError)
        return false;
    // The connection closed before the answer and the body would have had to
    // go out again (SingleSendBody.h): no status came.
    if (error == E::ContentReSendError)
        return true;
    // 1-199: the network and the proxy; 300-399: the protocol. The content and
    // server errors (200-299, 400-499) come with an HTTP status.
    const int code = int(error);
    // ContentReSendError is 205, outside both ranges, hence its own test above.
    // ProtocolInvalidOperationError, 302, counts as a failure here even when a 400 status came
    // with it.
    return (code >= 1 && code <= 199) || (code >= 300 && code <= 399);
}

TransportError transportError(QNetworkReply::NetworkError error, const QString& description, bool machineHasNetwork)
{
    using E = QNetworkReply::NetworkError;
    using C = TransportError::Code;
    // Has to come before the switch, which would turn HostNotFoundError into dnsLookupFailed and
    // UnknownNetworkError into other.
    if (!machineHasNetwork && foundNoWay(error))
        return TransportError::network(C::notConnectedToInternet, description);
    switch (error) {
    case E::ConnectionRefusedError:
        return TransportError::network(C::cannotConnectToHost, description);
    case E::RemoteHostClosedError:
    case E::ContentReSendError:
        return TransportError::network(C::networkConnectionLost, description);
    case E::HostNotFoundError:
        return TransportError::network(C::dnsLookupFailed, description);
    case E::TimeoutError:
        return TransportError::network(C::timedOut, description);
    case E::OperationCanceledError:
        return TransportError::network(C::cancelled, description);
    // Qt itself reports the network as gone here, so the code is the same whatever
    // machineHasNetwork says.
    case E::TemporaryNetworkFailureError:
    case E::NetworkSessionFailedError:
        return TransportError::network(C::notConnectedToInternet, description);
    case E::SslHandshakeFailedError:
        return TransportError::network(C::secureConnectionFailed, description);
    case E::ProtocolUnknownError:
    case E::ProtocolInvalidOperationError:
    case E::ProtocolFailure:
        return TransportError::network(C::badServerResponse, description);
    // Takes the proxy errors, and UnknownNetworkError on a machine that has a network.
    default:
        return TransportError::network(C::other, description);
    }
}

} // namespace talvo::net
