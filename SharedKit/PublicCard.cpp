/*
 * Builds and recognises public card links and derives a handle from a name. Both cardURL() forms
 * start from the production origin and percent-encode what they insert; handle() and eventCode()
 * first pass the link through isCardURL() and then decode the same parts, so an encoded value
 * comes back whole apart from outer white space. suggest() is independent of the links and reduces
 * a name to ASCII, cuts it to length and rejects reserved words.
 */
#include "SharedKit/PublicCard.h"

#include "SharedKit/ApiEnvironment.h"

#include <QStringList>
#include <QUrlQuery>

namespace talvo::sharedkit {

namespace {

// Both limits apply to suggestions; cardURL() and handle() accept handles of other lengths.
constexpr qsizetype maxHandleLength = 30;
constexpr qsizetype minHandleLength = 3;

// Encodes the UTF-8 form, leaving just ASCII letters, digits and "-._~" as they are, so "a/b"
// becomes "a%2Fb" and the Latin-1 conversion loses nothing.
QString segmentEncoded(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

// The non-empty path segments, percent-decoded one by one, so that an encoded
// "/" inside a handle stays inside it.
QStringList pathSegments(const QUrl& url)
{
    // Skipping empty parts makes "//card//x/" read like "/card/x".
    QStringList segments = url.path(QUrl::FullyEncoded).split(u'/', Qt::SkipEmptyParts);
    for (QString& segment : segments)
        segment = QUrl::fromPercentEncoding(segment.toLatin1());
    return segments;
}

// Also strips dashes at both ends: "-a--b-" gives "a-b", and "---" gives an empty text.
QString collapsedDashes(const QString& text) { return text.split(u'-', Qt::SkipEmptyParts).join(u'-'); }

} // namespace

const QUrl& PublicCardHost::origin() { return ApiEnvironment::production(); }

const QString& PublicCardHost::host()
{
    static const QString lowerHost = origin().host().toLower();
    return lowerHost;
}

std::optional<QUrl> PublicCardHost::cardURL(const QString& handle)
{
    const QString trimmed = handle.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    // A copy, so the shared built-in origin keeps its empty path.
    QUrl url = origin();
    // The handle is already encoded, and StrictMode takes it that way; DecodedMode would escape
    // each "%" a second time.
    url.setPath(QStringLiteral("/card/") + segmentEncoded(trimmed), QUrl::StrictMode);
    if (!url.isValid())
        return std::nullopt;
    return url;
}

std::optional<QUrl> PublicCardHost::cardURL(const QString& handle, const QString& eventCode)
{
    // The handle rules are those of the other overload. The event code is not checked: a blank one
    // still gives a link, from which eventCode() reads nothing.
    std::optional<QUrl> url = cardURL(handle);
    if (!url)
        return std::nullopt;
    // Encoded in full, so that "&", "=" or "#" in a code stay part of it.
    url->setQuery(QStringLiteral("e=") + segmentEncoded(eventCode), QUrl::StrictMode);
    if (!url->isValid())
        return std::nullopt;
    return url;
}

bool PublicCardHost::isCardURL(const QUrl& url)
{
    if (url.scheme() != u"https" || url.host().isEmpty() || url.host().toLower() != host())
        return false;
    const QStringList segments = pathSegments(url);
    // "/card" alone has one segment and is no card link; "/card/x/more" is one.
    return segments.size() >= 2 && segments.at(0) == u"card" && !segments.at(1).isEmpty();
}

std::optional<QString> PublicCardHost::handle(const QUrl& url)
{
    if (!isCardURL(url))
        return std::nullopt;
    // Index 1 exists because isCardURL() has just required two segments. "/card/%20" passes that
    // check, yet its handle is blank after trimming, hence the test below.
    const QString handle = pathSegments(url).at(1).trimmed();
    if (handle.isEmpty())
        return std::nullopt;
    return handle;
}

std::optional<QString> PublicCardHost::eventCode(const QUrl& url)
{
    if (!isCardURL(url))
        return std::nullopt;
    const QUrlQuery query(url);
    // Items are split before decoding, so "e=a%26b" gives the code "a&b" rather than two items.
    const auto items = query.queryItems(QUrl::FullyDecoded);
    for (const auto& [name, value] : items) {
        if (name != u"e")
            continue;
        const QString code = value.trimmed();
        if (code.isEmpty())
            return std::nullopt;
        return code;
    }
    return std::nullopt;
}

const QSet<QString>& CardHandleSuggestion::reserved()
{
    // Entries must be lower case, as suggest() looks up a lower-cased handle. The whole handle is
    // compared: "admin" is refused, "admin-x" is not.
    static const QSet<QString> handles{
        QStringLiteral("about"),      QStringLiteral("admin"),     QStringLiteral("api"),
        QStringLiteral("app"),        QStringLiteral("apps"),      QStringLiteral("assets"),
        QStringLiteral("auth"),       QStringLiteral("billing"),   QStringLiteral("card"),
        QStringLiteral("cards"),      QStringLiteral("chat"),      QStringLiteral("checkout"),
        QStringLiteral("company"),    QStringLiteral("contact"),   QStringLiteral("contacts"),
        QStringLiteral("quenta"),     QStringLiteral("dashboard"), QStringLiteral("deals"),
        QStringLiteral("dev"),        QStringLiteral("docs"),      QStringLiteral("download"),
        QStringLiteral("faq"),        QStringLiteral("help"),      QStringLiteral("home"),
        QStringLiteral("legal"),      QStringLiteral("login"),     QStringLiteral("logout"),
        QStringLiteral("mail"),       QStringLiteral("me"),        QStringLiteral("new"),
        QStringLiteral("onboarding"), QStringLiteral("privacy"),   QStringLiteral("pricing"),
        QStringLiteral("profile"),    QStringLiteral("root"),      QStringLiteral("security"),
        QStringLiteral("settings"),   QStringLiteral("signup"),    QStringLiteral("static"),
        QStringLiteral("status"),     QStringLiteral("support"),   QStringLiteral("system"),
        QStringLiteral("team"),       QStringLiteral("terms"),     QStringLiteral("test"),
        QStringLiteral("ostrel"),     QStringLiteral("user"),      QStringLiteral("users"),
        QStringLiteral("www"),
    };
    return handles;
}

std::optional<QString> CardHandleSuggestion::suggest(const QString& name)
{
    // Decomposed, an accented letter is its base letter and combining marks.
    const QList<uint> scalars = name.normalized(QString::NormalizationForm_D).toUcs4();
    QString ascii;
    ascii.reserve(scalars.size());
    for (const uint scalar : scalars) {
        // Combining marks are dropped, not turned into dashes; otherwise "Müller" would become
        // "mu-ller".
        if (scalar >= 0x0300 && scalar <= 0x036F)
            continue;
        const bool digit = scalar >= '0' && scalar <= '9';
        const bool letter = (scalar >= 'A' && scalar <= 'Z') || (scalar >= 'a' && scalar <= 'z');
        // A letter that has no decomposition counts as a separator: "Søren" gives "s-ren".
        ascii += (digit || letter) ? QChar(static_cast<char16_t>(scalar)) : QChar(u'-');
    }
    // Dashes are collapsed before the cut so that runs of separators do not use up the 30
    // characters. If character 30 is itself a dash, the second pass leaves 29.
    QString handle = collapsedDashes(ascii.toLower()).left(maxHandleLength);
    // The cut may leave a "-" at the end.
    handle = collapsedDashes(handle);
    // Checked last, on the final form: "Al" is too short, "Admin" is reserved, and a name without
    // Latin letters or digits has shrunk to nothing.
    if (handle.size() < minHandleLength || reserved().contains(handle))
        return std::nullopt;
    return handle;
}

} // namespace talvo::sharedkit
