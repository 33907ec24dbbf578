/*
 * Decides whether a link may be opened by taking it apart, checking each part against a list of
 * accepted forms and building a new address from what passed. OggiSafeURL::decide applies the
 * checks common to all links, then hands the text after the scheme to the phone, https or deep
 * link branch. The https branch splits again by host into own domain, meeting services and
 * LinkedIn. Built addresses go through safeUrlParsed, so QUrl has the last word. The safeURL
 * overloads and isAllowed rest on decide, while deepLink builds its address directly from a
 * section and an identifier.
 */
#include "Models/Chat/OggiSafeURL.h"

#include "BuildInfo.h"

#include <QRegularExpression>

namespace talvo::models {

namespace {

// Every pattern is matched against the whole text, case-sensitive.
#define TALVO_SAFE_URL_PATTERN(name, text)                                                                             \
    bool name(const QString& value)                                                                                    \
    {                                                                                                                  \
        static const QRegularExpression expression(QStringLiteral(text));                                              \
        return expression.match(value).hasMatch();                                                                     \
    }

// The host pattern wants lower case, at least two labels of up to 63 characters and 253 in total.
// In the plain path a segment can't be empty or start with a dot, which keeps out "//" and "/..".
// The escaped path also takes percent escapes except %2E, %2F and %5C, so a dot, slash or
// backslash can't come in encoded that way.
TALVO_SAFE_URL_PATTERN(safeUrlHostPattern,
                       R"(^(?=.{1,253}$)([a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?)(\.[a-z0-9]([a-z0-9-]{0,61}[a-z0-9])?)+$)")
TALVO_SAFE_URL_PATTERN(safeUrlPlainPath, R"(^(/[A-Za-z0-9_~-][A-Za-z0-9._~-]*)*/?$)")
TALVO_SAFE_URL_PATTERN(safeUrlEscapedPath,
                       R"(^(/([A-Za-z0-9_~-]|%(?![2][eEfF]|[5][cC])[0-9A-Fa-f]{2}))"
                       R"(([A-Za-z0-9._~-]|%(?![2][eEfF]|[5][cC])[0-9A-Fa-f]{2})*)*/?$)")
TALVO_SAFE_URL_PATTERN(safeUrlMeetPath, R"(^/[a-z]{3,4}-[a-z]{4}-[a-z]{3,4}/?$)")
TALVO_SAFE_URL_PATTERN(safeUrlZoomPath, R"(^/(j|w|my)/[A-Za-z0-9._-]{1,64}/?$)")
TALVO_SAFE_URL_PATTERN(safeUrlZoomQuery, R"(^pwd=[A-Za-z0-9._-]{1,128}$)")
TALVO_SAFE_URL_PATTERN(safeUrlTeamsPath,
                       R"(^/(l/meetup-join/[A-Za-z0-9._~%-]+(/[A-Za-z0-9._~%-]+)*|meet/[0-9]{6,20})/?$)")
TALVO_SAFE_URL_PATTERN(safeUrlTeamsQuery,
                       R"(^(context|p|anon)=[A-Za-z0-9._~%-]{1,512}(&(context|p|anon)=[A-Za-z0-9._~%-]{1,512})*$)")
TALVO_SAFE_URL_PATTERN(safeUrlLinkedInName, R"(^[A-Za-z0-9_-]{2,100}$)")
TALVO_SAFE_URL_PATTERN(safeUrlIdentifier, R"(^[A-Za-z0-9_-]{1,80}$)")

#undef TALVO_SAFE_URL_PATTERN

using SafeUrlDecision = OggiSafeURL::Decision;

// A built text as an address; none when the URL parser refuses it.
std::optional<QUrl> safeUrlParsed(const QString& text)
{
    // Strict mode makes QUrl refuse malformed text where its default mode would try to repair it.
    // A relative result has no scheme and is of no use to a caller.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid() || url.isRelative())
        return std::nullopt;
    return url;
}

SafeUrlDecision safeUrlView(const QString& text)
{
    const auto url = safeUrlParsed(text);
    return url ? SafeUrlDecision::view(*url) : SafeUrlDecision::rejected(QStringLiteral("unbuildable"));
}

// Rebuilds the number from its digits and an optional leading plus: "+39 (06) 123-4567" becomes
// "tel:+39061234567", with 11 digits counted. A letter or other sign refuses the whole text
// instead of being skipped, so extensions and parameters don't pass.
std::optional<QUrl> safeUrlPhone(const QString& rest)
{
    const QString trimmed = rest.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    QString number;
    int digits = 0;
    const QList<uint> scalars = trimmed.toUcs4();
    for (qsizetype i = 0; i < scalars.size(); ++i) {
        const uint c = scalars.at(i);
        if (c >= '0' && c <= '9') {
            number += QChar(char16_t(c));
            ++digits;
        } else if (c == '+' && i == 0) {
            // Accepted only as the first character after trimming, and not counted as a digit.
            number += QLatin1Char('+');
        } else if (c == ' ' || c == '-' || c == '.' || c == '(' || c == ')' || c == '/') {
            continue;
        } else {
            return std::nullopt;
        }
    }
    // Separators don't count towards the limits, so "1-2-3-4" has four digits and is refused.
    if (digits < 5 || digits > 20)
        return std::nullopt;
    return safeUrlParsed(QLatin1String("tel:") + number);
}

// The path is empty or starts with its slash. The query comes without its question mark and is
// absent when the link has none.
struct SafeUrlParts {
    QString authority;
    QString path;
    std::optional<QString> query;
};

// Splits "//zoom.us/j/123?pwd=ab" into "zoom.us", "/j/123" and "pwd=ab". A "#" anywhere refuses
// the link, so no fragment reaches the later checks.
std::optional<SafeUrlParts> safeUrlLinkParts(const QString& rest)
{
    if (!rest.startsWith(QLatin1String("//")) || rest.contains(QLatin1Char('#')))
        return std::nullopt;
    const QString afterSlashes = rest.mid(2);
    // The authority also ends at a question mark, since a link may have a query and no path:
    // "//zoom.us?a=1" gives an empty path and "a=1".
    qsizetype authorityEnd = 0;
    while (authorityEnd < afterSlashes.size() && afterSlashes.at(authorityEnd) != QLatin1Char('/')
           && afterSlashes.at(authorityEnd) != QLatin1Char('?'))
        ++authorityEnd;
    SafeUrlParts parts;
    parts.authority = afterSlashes.left(authorityEnd);
    const QString tail = afterSlashes.mid(authorityEnd);
    const qsizetype question = tail.indexOf(QLatin1Char('?'));
    if (question < 0) {
        parts.path = tail;
        return parts;
    }
    parts.path = tail.left(question);
    const QString query = tail.mid(question + 1);
    // A bare "?" at the end is malformed; a query that is present is therefore never empty.
    if (query.isEmpty())
        return std::nullopt;
    parts.query = query;
    return parts;
}

// A port, user information, a percent escape or a final dot refuses the link even for a listed
// host: "zoom.us:443" gives nothing. The host is returned as it came, not lowered.
std::optional<QString> safeUrlHost(const QString& authority)
{
    if (authority.isEmpty() || authority.contains(QLatin1Char('@')) || authority.contains(QLatin1Char(':'))
        || authority.contains(QLatin1Char('%')) || authority.endsWith(QLatin1Char('.'))
        || !safeUrlHostPattern(authority))
        return std::nullopt;
    return authority;
}

SafeUrlDecision safeUrlMeeting(const QString& host, const QString& path, const std::optional<QString>& query)
{
    // A null queryPattern means that the service takes no query, so a Meet link with one ends as
    // bad_query.
    bool (*pathPattern)(const QString&) = nullptr;
    bool (*queryPattern)(const QString&) = nullptr;
    // Meet is compared for equality, while Zoom and Teams also accept subdomains. A subdomain of
    // the Meet host passes hostMatches in safeUrlHttps but ends here in host_not_allowed.
    if (host == QLatin1String(OggiSafeURL::googleMeetHost)) {
        pathPattern = safeUrlMeetPath;
    } else if (OggiSafeURL::hostMatches(host, OggiSafeURL::zoomHosts())) {
        pathPattern = safeUrlZoomPath;
        queryPattern = safeUrlZoomQuery;
    } else if (OggiSafeURL::hostMatches(host, OggiSafeURL::teamsHosts())) {
        pathPattern = safeUrlTeamsPath;
        queryPattern = safeUrlTeamsQuery;
    } else {
        return SafeUrlDecision::rejected(QStringLiteral("host_not_allowed"));
    }
    // Each of these patterns starts with a slash, so a meeting host without a path is refused here
    // although safeUrlHttps lets an empty path through.
    if (!pathPattern(path))
        return SafeUrlDecision::rejected(QStringLiteral("meeting_path_not_allowed"));
    if (!query)
        return safeUrlView(QLatin1String("https://") + host + path);
    if (!queryPattern || !queryPattern(*query))
        return SafeUrlDecision::rejected(QStringLiteral("bad_query"));
    return safeUrlView(QLatin1String("https://") + host + path + QLatin1Char('?') + *query);
}

SafeUrlDecision safeUrlHttps(const QString& rest)
{
    const auto parts = safeUrlLinkParts(rest);
    if (!parts)
        return SafeUrlDecision::rejected(QStringLiteral("malformed"));
    const auto host = safeUrlHost(parts->authority);
    if (!host)
        return SafeUrlDecision::rejected(QStringLiteral("bad_authority"));
    // Needed before the path check, because only meeting hosts may have percent escapes in the
    // path.
    const bool meeting = OggiSafeURL::hostMatches(*host, OggiSafeURL::meetingHosts());
    const QString& path = parts->path;
    if (!path.isEmpty() && !safeUrlPlainPath(path) && !(meeting && safeUrlEscapedPath(path)))
        return SafeUrlDecision::rejected(QStringLiteral("bad_path"));

    if (OggiSafeURL::hostMatches(*host, OggiSafeURL::ownHosts())) {
        if (parts->query)
            return SafeUrlDecision::rejected(QStringLiteral("query_not_allowed"));
        // Lowered for the comparison only; the rebuilt link keeps its case. The added slash limits
        // the match to whole segments: "/API/x" is refused, "/apiary" passes.
        const QString lowered = path.toLower();
        for (const QString& reserved : OggiSafeURL::reservedOwnPaths()) {
            if (lowered == reserved || lowered.startsWith(reserved + QLatin1Char('/')))
                return SafeUrlDecision::rejected(QStringLiteral("own_path_not_allowed"));
        }
        return safeUrlView(QLatin1String("https://") + *host + path);
    }
    if (meeting)
        return safeUrlMeeting(*host, path, parts->query);
    if (OggiSafeURL::hostMatches(*host, OggiSafeURL::linkedInHosts())) {
        QString name = path.mid(4);
        while (name.endsWith(QLatin1Char('/')))
            name.chop(1);
        if (!path.startsWith(QLatin1String("/in/")) || !safeUrlLinkedInName(name) || parts->query)
            return SafeUrlDecision::rejected(QStringLiteral("linkedin_not_profile"));
        return safeUrlView(QLatin1String("https://") + QLatin1String(OggiSafeURL::linkedInProfileHost)
                           + QLatin1String("/in/") + name);
    }
    return SafeUrlDecision::rejected(QStringLiteral("host_not_allowed"));
}

SafeUrlDecision safeUrlDeepLink(const QString& rest)
{
    const auto parts = safeUrlLinkParts(rest);
    if (!parts)
        return SafeUrlDecision::rejected(QStringLiteral("malformed"));
    if (parts->query)
        return SafeUrlDecision::rejected(QStringLiteral("query_not_allowed"));
    const QString& authority = parts->authority;
    // Upper case is refused here, not normalised, unlike the scheme, which decide lowers.
    if (authority != authority.toLower())
        return SafeUrlDecision::rejected(QStringLiteral("bad_authority"));
    const QString prefix = QLatin1String(OggiSafeURL::deepLinkScheme) + QLatin1String("://");
    if (OggiSafeURL::deepLinkSectionsWithoutID().contains(authority)) {
        if (!parts->path.isEmpty() && parts->path != QLatin1String("/"))
            return SafeUrlDecision::rejected(QStringLiteral("bad_path"));
        return safeUrlView(prefix + authority);
    }
    if (OggiSafeURL::deepLinkSectionsWithID().contains(authority)) {
        // What follows the first slash must be one identifier. A slash isn't among its characters,
        // so "/abc/" and "/a/b" are both refused.
        if (!parts->path.startsWith(QLatin1Char('/')) || !safeUrlIdentifier(parts->path.mid(1)))
            return SafeUrlDecision::rejected(QStringLiteral("bad_id"));
        return safeUrlView(prefix + authority + parts->path);
    }
    return SafeUrlDecision::rejected(QStringLiteral("deeplink_not_allowed"));
}

} // namespace

// safeUrlHttps uses this list to route a link to safeUrlMeeting. A host added here also needs a
// branch there, or its links are refused as host_not_allowed.
const QStringList& OggiSafeURL::meetingHosts()
{
    static const QStringList hosts{QLatin1String(googleMeetHost), QLatin1String(zoomHost),
                                   QLatin1String(teamsBusinessHost), QLatin1String(teamsConsumerHost)};
    return hosts;
}

const QStringList& OggiSafeURL::linkedInHosts()
{
    static const QStringList hosts{QLatin1String(linkedInHost)};
    return hosts;
}

const QStringList& OggiSafeURL::zoomHosts()
{
    static const QStringList hosts{QLatin1String(zoomHost)};
    return hosts;
}

const QStringList& OggiSafeURL::teamsHosts()
{
    static const QStringList hosts{QLatin1String(teamsBusinessHost), QLatin1String(teamsConsumerHost)};
    return hosts;
}

const QStringList& OggiSafeURL::ownHosts()
{
    // Computed once from the build's origin. The first label goes only when at least two dots are
    // present, so "talvo.it" stays whole and isn't cut down to "it".
    static const QStringList hosts = [] {
        QString host = QUrl(QString::fromUtf8(build::originProductionNew)).host().toLower();
        if (host.count(QLatin1Char('.')) >= 2)
            host = host.mid(host.indexOf(QLatin1Char('.')) + 1);
        return QStringList{host};
    }();
    return hosts;
}

// Entries must be lower case and without a final slash, because the path is lowered and the slash
// added when they are compared.
const QStringList& OggiSafeURL::reservedOwnPaths()
{
    static const QStringList paths{QStringLiteral("/card"), QStringLiteral("/api"), QStringLiteral("/auth"),
                                   QStringLiteral("/login"), QStringLiteral("/logout")};
    return paths;
}

const QStringList& OggiSafeURL::deepLinkSectionsWithID()
{
    static const QStringList sections{QStringLiteral("deals"), QStringLiteral("contacts"), QStringLiteral("companies")};
    return sections;
}

const QStringList& OggiSafeURL::deepLinkSectionsWithoutID()
{
    static const QStringList sections{QStringLiteral("briefing"), QStringLiteral("pipeline")};
    return sections;
}

bool OggiSafeURL::hostMatches(const QString& host, const QStringList& hosts)
{
    for (const QString& entry : hosts) {
        // The dot before the entry keeps the match on a label boundary: "us02web.zoom.us" matches
        // "zoom.us", "notzoom.us" doesn't. The comparison is case-sensitive.
        if (host == entry || host.endsWith(QLatin1Char('.') + entry))
            return true;
    }
    return false;
}

bool OggiSafeURL::isValidIdentifier(const QString& id) { return safeUrlIdentifier(id); }

OggiSafeURL::Decision OggiSafeURL::decide(const std::optional<QString>& input)
{
    // Absent text becomes empty and gets the same reason as blank text. The length below is
    // counted after trimming.
    const QString text = input.value_or(QString()).trimmed();
    if (text.isEmpty())
        return Decision::rejected(QStringLiteral("empty"));
    // Counted in Unicode scalars, as the limit is meant.
    const QList<uint> scalars = text.toUcs4();
    if (scalars.size() > 2048)
        return Decision::rejected(QStringLiteral("too_long"));
    // Runs before the scheme is known, so every branch works on printable ASCII, without tabs or
    // line breaks. A space inside the text still passes, as phone numbers may have one; the link
    // checks refuse it later.
    for (uint c : scalars) {
        if (c < 0x20 || c > 0x7E)
            return Decision::rejected(QStringLiteral("non_ascii"));
    }
    // Some URL parsers read a backslash as a slash and would see another host or path than the
    // checks here.
    if (text.contains(QLatin1Char('\\')))
        return Decision::rejected(QStringLiteral("backslash"));
    const qsizetype colon = text.indexOf(QLatin1Char(':'));
    if (colon <= 0)
        return Decision::rejected(QStringLiteral("no_scheme"));
    const QString scheme = text.left(colon).toLower();
    const QString rest = text.mid(colon + 1);
    if (scheme == QLatin1String("tel")) {
        const auto phone = safeUrlPhone(rest);
        return phone ? Decision::dial(*phone) : Decision::rejected(QStringLiteral("bad_phone"));
    }
    if (scheme == QLatin1String("https"))
        return safeUrlHttps(rest);
    if (scheme == QLatin1String(deepLinkScheme))
        return safeUrlDeepLink(rest);
    return Decision::rejected(QStringLiteral("scheme_not_allowed"));
}

std::optional<QUrl> OggiSafeURL::safeURL(const std::optional<QString>& text) { return decide(text).url(); }

// Goes back to encoded text so that an address already parsed meets the same rules as typed text.
std::optional<QUrl> OggiSafeURL::safeURL(const std::optional<QUrl>& url)
{
    if (!url)
        return std::nullopt;
    return decide(url->toString(QUrl::FullyEncoded)).url();
}

// True doesn't mean that the address is already in its final form: a LinkedIn profile on another
// subdomain is allowed, but only safeURL returns the rebuilt one.
bool OggiSafeURL::isAllowed(const QUrl& url) { return decide(url.toString(QUrl::FullyEncoded)).url().has_value(); }

// Sections without an identifier give nothing here, although decide accepts them as links.
std::optional<QUrl> OggiSafeURL::deepLink(const QString& section, const std::optional<QString>& id)
{
    if (!deepLinkSectionsWithID().contains(section) || !id || !safeUrlIdentifier(*id))
        return std::nullopt;
    return safeUrlParsed(QLatin1String(deepLinkScheme) + QLatin1String("://") + section + QLatin1Char('/') + *id);
}

} // namespace talvo::models
