/*
 * Judges an address by its scheme, host and port alone. A handed-out address must first pass the
 * rule for configured ones; plain http then also needs the debug policy or the origin that handed
 * it out.
 */
#include "Networking/ServerAddress.h"

#include <QHostAddress>

namespace talvo::net {

namespace {

bool isLoopbackHost(const QString& host)
{
    if (host == u"localhost")
        return true;
    // QHostAddress parses literals and looks nothing up, so other names give a null address.
    const QHostAddress address(host);
    return !address.isNull() && address.isLoopback();
}

// Makes an absent port equal to its default, 443 or 80.
int portOf(const QUrl& url) { return url.port(url.scheme().toLower() == u"https" ? 443 : 80); }

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    return a.scheme().toLower() == b.scheme().toLower() && a.host().toLower() == b.host().toLower()
        && portOf(a) == portOf(b);
}

} // namespace

bool isAcceptableServerAddress(const QUrl& url)
{
    if (!url.isValid() || url.host().isEmpty())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme == u"https")
        return true;
    return scheme == u"http" && isLoopbackHost(url.host().toLower());
}

bool isAcceptableHandedOutAddress(const QUrl& url, const QUrl& handedOutBy, AddressPolicy policy)
{
    if (!isAcceptableServerAddress(url))
        return false;
    if (url.scheme().toLower() == u"https" || policy == AddressPolicy::debugBuild)
        return true;
    return isAcceptableServerAddress(handedOutBy) && sameOrigin(url, handedOutBy);
}

} // namespace talvo::net
