#include "MeetingCapture/Detection/ConferenceLink.h"

#include <QRegularExpression>

namespace talvo::capture {

namespace {

// A link with a scheme ("https://...", "zoommtg://..."), or a host name with
// at least one dot and an alphabetic top-level label, optionally followed by
// a port and a path. A host right after "@", a dot, a hyphen, a slash or a
// letter is part of something else (an e-mail address, a longer name).
const QRegularExpression& linkPattern()
{
    static const QRegularExpression pattern(
        QStringLiteral(R"((?<scheme>[A-Za-z][A-Za-z0-9+.\-]*://[^\s<>"'`]+))"
                       R"(|(?<![\w@.\-/])(?<bare>(?:[A-Za-z0-9](?:[A-Za-z0-9\-]{0,61}[A-Za-z0-9])?\.)+[A-Za-z]{2,63})"
                       R"((?::\d{1,5})?(?:[/?#][^\s<>"'`]*)?)(?![\w@\-]))"));
    return pattern;
}

// Punctuation that ends a sentence, and closing brackets without their
// opening one, are not part of the link before them.
QString trimmedLink(QString link)
{
    static const QString closers = QStringLiteral(")]}");
    static const QString openers = QStringLiteral("([{");
    while (!link.isEmpty()) {
        const QChar last = link.back();
        if (QStringLiteral(".,;:!?*").contains(last)) {
            link.chop(1);
            continue;
        }
        const qsizetype closer = closers.indexOf(last);
        if (closer >= 0 && link.count(last) > link.count(openers[closer])) {
            link.chop(1);
            continue;
        }
        break;
    }
    return link;
}

} // namespace

const QStringList& ConferenceLink::hosts()
{
    static const QStringList list{
        QStringLiteral("zoom.us"),         QStringLiteral("meet.google.com"), QStringLiteral("teams.microsoft.com"),
        QStringLiteral("teams.live.com"),  QStringLiteral("webex.com"),       QStringLiteral("whereby.com"),
        QStringLiteral("gotomeeting.com"), QStringLiteral("bluejeans.com"),
    };
    return list;
}

bool ConferenceLink::isConferenceURL(const QUrl& url)
{
    const QString host = url.host().toLower();
    if (host.isEmpty())
        return false;
    for (const QString& entry : hosts()) {
        if (host == entry || (host.endsWith(entry) && host[host.size() - entry.size() - 1] == u'.'))
            return true;
    }
    return false;
}

std::optional<QUrl> ConferenceLink::firstLink(const QString& text)
{
    const QRegularExpression& pattern = linkPattern();
    if (!pattern.isValid())
        return std::nullopt;
    auto matches = pattern.globalMatch(text);
    while (matches.hasNext()) {
        const QRegularExpressionMatch match = matches.next();
        const bool bare = match.capturedStart(QStringLiteral("scheme")) < 0;
        const QString link = trimmedLink(match.captured(0));
        const QUrl url =
            bare ? QUrl(QStringLiteral("https://") + link, QUrl::TolerantMode) : QUrl(link, QUrl::TolerantMode);
        if (url.isValid() && !url.host().isEmpty() && isConferenceURL(url))
            return url;
    }
    return std::nullopt;
}

std::optional<QUrl> ConferenceLinkCache::link(const QString& text)
{
    if (const auto cached = links_.constFind(text); cached != links_.cend())
        return *cached;
    if (links_.size() >= capacity)
        links_.clear();
    searches_ += 1;
    const std::optional<QUrl> found = ConferenceLink::firstLink(text);
    links_.insert(text, found);
    return found;
}

} // namespace talvo::capture
