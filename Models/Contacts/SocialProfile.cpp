/*
 * Turns typed handles and addresses into uniform profile addresses, and cleans and merges lists of
 * them. Input first passes through normalizedURL, which builds a handle's address from the network
 * or completes a typed address and has safeURL check it. The list functions rest on that result
 * and compare addresses by a folded key. linkURL runs the same check on the stored text, since a
 * decoded profile need not have been normalised.
 */
#include "Models/Contacts/SocialProfile.h"

#include "Models/Cards/ServiceDomains.h"
#include "Models/Common/Graphemes.h"
#include "Support/Coding/Json.h"
#include "Support/TextRules.h"

#include <QSet>
#include <QStringList>

TALVO_DEFINE_JSON_CODEC(talvo::models::SocialProfile)

namespace talvo::models {

namespace {

// The part of a network's profile address that comes before the handle.
std::optional<QString> profileBase(SocialNetwork network)
{
    const auto base = [](const char* domain, const char* path) {
        return QStringLiteral("https://") + QString::fromLatin1(domain) + QString::fromLatin1(path);
    };
    switch (network) {
    case SocialNetwork::instagram:
        return base(CardServiceDomains::instagram, "/");
    case SocialNetwork::x:
        return base(CardServiceDomains::x, "/");
    case SocialNetwork::facebook:
        return base(CardServiceDomains::facebook, "/");
    case SocialNetwork::tiktok:
        // The "@" belongs to the path here, so a handle must come without its own or the address
        // would carry two.
        return base(CardServiceDomains::tiktok, "/@");
    case SocialNetwork::youtube:
        return base(CardServiceDomains::youtube, "/@");
    case SocialNetwork::github:
        return base(CardServiceDomains::github, "/");
    case SocialNetwork::other:
        break;
    }
    return std::nullopt;
}

bool isHandleCharacter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'.' || c == u'_'
        || c == u'-';
}

bool beginsWithScheme(const QString& lower)
{
    // Expects lower-cased text, as capitals are not matched. "mailto:ann" has a scheme;
    // "example.com/ann" has none, because the slash ends the search before a colon is found.
    if (lower.isEmpty() || !(lower[0] >= u'a' && lower[0] <= u'z'))
        return false;
    for (qsizetype i = 1; i < lower.size(); ++i) {
        const QChar c = lower[i];
        if (c == u':')
            return true;
        if (!((c >= u'a' && c <= u'z') || (c >= u'0' && c <= u'9') || c == u'+' || c == u'.' || c == u'-'))
            return false;
    }
    return false;
}

QString profileKey(const QString& address)
{
    // Serves comparison only: paths "/Ann/" and "/ann" on one host give the same key, while the
    // stored address keeps its case.
    QString key = address.toLower();
    while (key.endsWith(u'/'))
        key.chop(1);
    return key;
}

} // namespace

std::optional<QString> profileURL(SocialNetwork network, const QString& handle)
{
    auto base = profileBase(network);
    if (!base)
        return std::nullopt;
    return *base + handle;
}

std::optional<QUrl> SocialProfile::linkURL() const { return SocialProfileRules::safeURL(url); }

QString SocialProfile::displayText() const
{
    if (label && !trimmedOfSpacesAndTabs(*label).isEmpty())
        return *label;
    const QUrl parsed(url, QUrl::StrictMode);
    // Text that does not parse strictly is shown as it stands.
    if (!parsed.isValid())
        return url;
    const QStringList pieces = parsed.path().split(u'/', Qt::SkipEmptyParts);
    if (!pieces.isEmpty()) {
        const QString& last = pieces.last();
        // A path "/in/ann" gives "@ann", and "/@ann" keeps its single "@".
        return last.startsWith(u'@') ? last : u'@' + last;
    }
    QString host = parsed.host();
    if (host.isEmpty())
        host = url;
    return host.remove(QStringLiteral("www."));
}

namespace SocialProfileRules {

std::optional<QUrl> safeURL(const QString& text)
{
    const QUrl url(trimmedOfSpacesAndTabs(text), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return std::nullopt;
    // Asking for a dot refuses bare names such as "localhost".
    if (url.host().isEmpty() || !url.host().contains(u'.'))
        return std::nullopt;
    if (!url.userName().isEmpty() || !url.password().isEmpty())
        return std::nullopt;
    return url;
}

std::optional<QString> normalizedURL(SocialNetwork network, const QString& input)
{
    const QString trimmed = input.trimmed();
    if (trimmed.isEmpty() || graphemeCount(trimmed) > maxInputLength)
        return std::nullopt;
    // The ends are trimmed already, so this refuses white space inside the input.
    for (QChar c : trimmed)
        if (c.isSpace())
            return std::nullopt;
    const bool typedAt = trimmed.startsWith(u'@');
    const QString handle = typedAt ? trimmed.mid(1) : trimmed;
    // A dot makes the input ambiguous, and a typed "@" settles it: "@ann.lee" is a handle,
    // "ann.lee" is read as a host.
    bool handleForm = !handle.isEmpty() && handle.size() <= maxHandleLength && (typedAt || !handle.contains(u'.'));
    for (QChar c : handle)
        handleForm = handleForm && isHandleCharacter(c);
    // For `other` there is no base address, so a handle goes on to the address branch, where "ann"
    // fails for want of a dotted host.
    if (handleForm)
        if (auto address = profileURL(network, handle))
            return address;

    QString candidate;
    const QString lower = trimmed.toLower();
    if (!beginsWithScheme(lower)) {
        qsizetype slashes = 0;
        // Leading slashes are dropped, so "//example.com/ann" and "example.com/ann" give the same
        // address.
        while (slashes < trimmed.size() && trimmed[slashes] == u'/')
            ++slashes;
        candidate = QStringLiteral("https://") + trimmed.mid(slashes);
    } else if (lower.startsWith(u"http://") || lower.startsWith(u"https://")) {
        candidate = trimmed;
    } else {
        return std::nullopt;
    }
    const auto url = safeURL(candidate);
    if (!url)
        return std::nullopt;
    return url->toString(QUrl::FullyEncoded);
}

QList<SocialProfile> normalized(const QList<SocialProfile>& profiles)
{
    QList<SocialProfile> cleaned;
    QSet<QString> seen;
    for (const SocialProfile& profile : profiles) {
        // The limit counts kept profiles; refused ones and duplicates use up no place.
        if (cleaned.size() >= maxProfiles)
            break;
        const auto address = normalizedURL(profile.network, profile.url);
        if (!address)
            continue;
        const QString key = profileKey(*address);
        // The first of several equal addresses stays, with its network and label.
        if (seen.contains(key))
            continue;
        seen.insert(key);
        std::optional<QString> label;
        if (profile.label) {
            const QString trimmedLabel = trimmedOfSpacesAndTabs(*profile.label);
            if (!trimmedLabel.isEmpty())
                label = trimmedLabel;
        }
        cleaned.append(SocialProfile{profile.network, *address, label});
    }
    return cleaned;
}

QList<SocialProfile> merged(const std::optional<QList<SocialProfile>>& existing, const QList<SocialProfile>& incoming)
{
    QList<SocialProfile> base = normalized(existing.value_or(QList<SocialProfile>()));
    for (const SocialProfile& profile : normalized(incoming)) {
        bool replaced = false;
        // Only the first entry of the network is overwritten, and it keeps its position. Of two
        // incoming profiles for one network, the later one therefore ends up in that place.
        if (profile.network != SocialNetwork::other) {
            for (SocialProfile& current : base) {
                if (current.network == profile.network) {
                    current = profile;
                    replaced = true;
                    break;
                }
            }
        }
        if (!replaced)
            base.append(profile);
    }
    // Replacing can create an address that another entry already has, and appending can pass the
    // limit. Additions stand at the end, so they are the first to be cut.
    return normalized(base);
}

} // namespace SocialProfileRules

} // namespace talvo::models
