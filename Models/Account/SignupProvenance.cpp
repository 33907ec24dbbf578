/*
 * Reads invitation, card, event, list and share references out of links or free text and reduces
 * them to one cleaned form. The text overload of parse tries several readings and hands each link
 * to the URL overload, which checks scheme and host before it looks at the path. The parsers and
 * normalized share the same token, handle and slug rules, so a malformed reference is treated like
 * an absent one. Merging goes back through normalized, and the intake decision depends on whether
 * any reference survived.
 */
#include "Models/Account/SignupProvenance.h"

#include "BuildInfo.h"
#include "Support/AppIdentity.h"
#include "Support/Coding/Json.h"

#include <QRegularExpression>
#include <QUrlQuery>

TALVO_DEFINE_JSON_CODEC(talvo::models::SignupEventRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::SignupCardRef)
TALVO_DEFINE_JSON_CODEC(talvo::models::SignupProvenance)

namespace talvo::models {

namespace {

// Accepts the text only if the pattern matches, and returns the whole text rather than the match.
// The pattern must therefore be anchored at both ends, or a valid piece inside a longer text would
// let all of it through.
std::optional<QString> provenanceMatch(const QString& text, const QRegularExpression& pattern)
{
    return pattern.match(text).hasMatch() ? std::optional<QString>(text) : std::nullopt;
}

// An absent value and one that fails its rule both come out as nullopt, so callers cannot tell
// them apart.
std::optional<QString> cleanedWith(const std::optional<QString>& value, std::optional<QString> (*rule)(const QString&))
{
    return value ? rule(*value) : std::nullopt;
}

QStringList provenancePathSegments(const QUrl& url)
{
    // Decoding happens before the split, so an encoded slash also separates segments. Empty parts
    // are dropped, which makes doubled or trailing slashes harmless to the positions parse relies
    // on.
    return url.path(QUrl::FullyDecoded).split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// The first link in free text, as a link detector reads it: an address with a
// scheme, or a bare host name (with an optional path) read as http.
std::optional<QUrl> firstLinkIn(const QString& text)
{
    // The lookbehind keeps a match from starting in the middle of a word or host name. A bare host
    // needs a dot and a last label of at least two letters.
    static const QRegularExpression link(QStringLiteral(
        R"((?<![\w.-])(?:[A-Za-z][A-Za-z0-9+.-]*://[^\s<>"]+|(?:[A-Za-z0-9-]+\.)+[A-Za-z]{2,}(?:/[^\s<>"]*)?))"));
    const auto match = link.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    QString found = match.captured();
    // Punctuation that closes a sentence is not part of the link.
    while (!found.isEmpty() && QStringLiteral(".,;:!?)]}'").contains(found.back()))
        found.chop(1);
    // Without a scheme QUrl would read the host as part of a path. The text overload of parse
    // later turns this http into https.
    if (!found.contains(QLatin1String("://")))
        found.prepend(QLatin1String("http://"));
    QUrl url(found, QUrl::StrictMode);
    return url.isValid() ? std::optional<QUrl>(url) : std::nullopt;
}

} // namespace

const QSet<QString>& SignupProvenance::acceptedHosts()
{
    // Built once, on first use. Hosts are compared whole, so a subdomain of an accepted host is
    // not accepted, and parse lower-cases its host to match these entries.
    static const QSet<QString> hosts{QUrl(QString::fromUtf8(build::originProductionNew)).host().toLower(),
                                     QUrl(QString::fromUtf8(build::originBetaNew)).host().toLower()};
    return hosts;
}

std::optional<QString> SignupProvenance::normalizedToken(const QString& text)
{
    static const QRegularExpression token(QRegularExpression::anchoredPattern(QStringLiteral("[A-Za-z0-9_-]{32}")));
    return provenanceMatch(text.trimmed(), token);
}

std::optional<QString> SignupProvenance::normalizedHandle(const QString& text)
{
    // Lower-casing comes before the match because the pattern knows only small letters: " Anna-B "
    // becomes "anna-b". A single character fails, since the second class needs at least one more.
    static const QRegularExpression handle(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]{1,39}")));
    return provenanceMatch(text.trimmed().toLower(), handle);
}

std::optional<QString> SignupProvenance::normalizedSlug(const QString& text)
{
    // Unlike a handle, a slug may be a single character, as the second class may match nothing.
    static const QRegularExpression slug(
        QRegularExpression::anchoredPattern(QStringLiteral("[a-z0-9][a-z0-9-]{0,79}")));
    return provenanceMatch(text.trimmed().toLower(), slug);
}

SignupProvenance SignupProvenance::normalized(std::optional<QString> inviteRef, std::optional<QString> cardHandle,
                                              std::optional<SignupEventRef> eventRef, std::optional<QString> listRef,
                                              std::optional<QString> shareRef, std::optional<QString> inviterName,
                                              Date at)
{
    SignupProvenance result;
    result.inviteRef = cleanedWith(inviteRef, normalizedToken);
    result.cardHandle = cleanedWith(cardHandle, normalizedHandle);
    // An event reference stands only if both halves pass; one bad half drops the pair but leaves
    // cardHandle untouched.
    if (eventRef) {
        auto handle = normalizedHandle(eventRef->handle);
        auto slug = normalizedSlug(eventRef->slug);
        if (handle && slug)
            result.eventRef = SignupEventRef{*handle, *slug};
    }
    result.listRef = cleanedWith(listRef, normalizedSlug);
    result.shareRef = cleanedWith(shareRef, normalizedToken);
    if (inviterName && !inviterName->trimmed().isEmpty())
        result.inviterName = inviterName->trimmed();
    result.at = at;
    return result;
}

bool SignupProvenance::hasReference() const { return inviteRef || cardHandle || eventRef || listRef || shareRef; }

OnboardingEntry SignupProvenance::entry() const
{
    if (inviteRef)
        return OnboardingEntry::invite;
    // Must come before the card check: an event link sets both eventRef and cardHandle, and would
    // otherwise be reported as a card.
    if (eventRef)
        return OnboardingEntry::event;
    if (cardHandle)
        return OnboardingEntry::card;
    if (listRef)
        return OnboardingEntry::list;
    if (shareRef)
        return OnboardingEntry::share;
    return OnboardingEntry::direct;
}

std::optional<QString> SignupProvenance::signupCardHandle() const
{
    if (cardHandle)
        return cardHandle;
    if (eventRef)
        return eventRef->handle;
    return std::nullopt;
}

bool SignupProvenance::isExpired(Date now) const { return now.secondsSince(at) > maxAge; }

SignupProvenance SignupProvenance::merging(const SignupProvenance& newer) const
{
    // Presence decides per field, so references from different links can add up: a stored card and
    // a newer invite are both kept, and entry() then reports invite.
    auto pick = [](const auto& newerValue, const auto& storedValue) { return newerValue ? newerValue : storedValue; };
    return normalized(pick(newer.inviteRef, inviteRef), pick(newer.cardHandle, cardHandle),
                      pick(newer.eventRef, eventRef), pick(newer.listRef, listRef), pick(newer.shareRef, shareRef),
                      pick(newer.inviterName, inviterName), newer.at >= at ? newer.at : at);
}

std::optional<SignupProvenance> SignupProvenance::parse(const QUrl& url, Date at)
{
    const QString scheme = url.scheme().toLower();
    QStringList segments;
    if (scheme == QLatin1String(appLinkScheme)) {
        const QString host = url.host(QUrl::FullyDecoded);
        if (host.isEmpty())
            return std::nullopt;
        // In an app link the kind stands in the host's place, so the host is put in front of the
        // path. After this both link forms have the kind at index 0 and the reference at index 1.
        segments = QStringList{host} + provenancePathSegments(url);
    } else if (scheme == QLatin1String("https")) {
        if (!acceptedHosts().contains(url.host(QUrl::FullyDecoded).toLower()))
            return std::nullopt;
        segments = provenancePathSegments(url);
    } else {
        return std::nullopt;
    }
    if (segments.size() < 2)
        return std::nullopt;

    const QString kind = segments.at(0).toLower();
    const QString& reference = segments.at(1);
    SignupProvenance result;
    result.at = at;
    if (kind == QLatin1String("invito") || kind == QLatin1String("invite")) {
        result.inviteRef = normalizedToken(reference);
        if (!result.inviteRef)
            return std::nullopt;
    } else if (kind == QLatin1String("card")) {
        result.cardHandle = normalizedHandle(reference);
        const auto items = QUrlQuery(url).queryItems(QUrl::FullyDecoded);
        // The first query item named "e" decides; later ones are not looked at. A missing, empty
        // or malformed slug still leaves a plain card reference.
        const auto event =
            std::find_if(items.begin(), items.end(), [](const auto& item) { return item.first == QLatin1String("e"); });
        if (event != items.end() && !event->second.isEmpty()) {
            auto handle = normalizedHandle(reference);
            auto slug = normalizedSlug(event->second);
            if (handle && slug)
                result.eventRef = SignupEventRef{*handle, *slug};
        }
        if (!result.cardHandle && !result.eventRef)
            return std::nullopt;
    } else if (kind == QLatin1String("l")) {
        result.listRef = normalizedSlug(reference);
        if (!result.listRef)
            return std::nullopt;
    } else if (kind == QLatin1String("c")) {
        result.shareRef = normalizedToken(reference);
        if (!result.shareRef)
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    return result;
}

std::optional<SignupProvenance> SignupProvenance::parse(const QString& text, Date at)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // Only the first link in the text is tried here. An http link, typed or made from a bare host,
    // is raised to https because the URL overload refuses http.
    if (auto detected = firstLinkIn(trimmed)) {
        if (detected->scheme().toLower() == QLatin1String("http")) {
            QUrl upgraded = *detected;
            upgraded.setScheme(QStringLiteral("https"));
            if (upgraded.isValid())
                detected = upgraded;
        }
        if (auto found = parse(*detected, at))
            return found;
    }
    // A bare invitation code also reads as a host name: a link that names
    // nothing leaves the text to the last reading.
    if (const QUrl asLink(trimmed, QUrl::StrictMode); asLink.isValid() && !asLink.scheme().isEmpty())
        if (auto found = parse(asLink, at))
            return found;
    // The prefix gets no text past the host check, since parse still demands an accepted host.
    if (const QUrl withScheme(QStringLiteral("https://") + trimmed, QUrl::StrictMode); withScheme.isValid())
        if (auto found = parse(withScheme, at))
            return found;
    // Only the token rule is tried on bare text, so a bare handle such as "anna" yields nothing.
    if (auto token = normalizedToken(trimmed)) {
        SignupProvenance result;
        result.inviteRef = token;
        result.at = at;
        return result;
    }
    return std::nullopt;
}

SignupProvenanceIntake SignupProvenanceIntake::decide(const SignupProvenance& provenance, bool recordDirectly)
{
    // Checked first so that recordDirectly cannot record an empty provenance; an inviter name
    // alone does not count as a reference.
    if (!provenance.hasReference())
        return {Ignore{}};
    if (recordDirectly)
        return {Record{provenance}};
    return {Confirm{provenance}};
}

} // namespace talvo::models
