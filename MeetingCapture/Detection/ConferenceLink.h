#pragma once

// Conference links: which hosts belong to a conference service, where the
// first such link stands in a free text (an event's location or notes, with
// or without "https://"), and the cache that spares the search of a text
// already searched. Main thread.

#include <QHash>
#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace talvo::capture {

namespace ConferenceLink {

// Zoom, Google Meet, Microsoft Teams (work and personal), Webex, Whereby,
// GoToMeeting, BlueJeans, in the order they are tested. A host matches an
// entry when it is the entry or ends with "." and the entry.
const QStringList& hosts();

bool isConferenceURL(const QUrl& url);

// The first link in the text, by position, whose host is a conference host.
// A link written without a scheme is read as https.
std::optional<QUrl> firstLink(const QString& text);

} // namespace ConferenceLink

// What each searched text gave, found or not, so that no text is searched
// twice. Holds at most `capacity` texts: a new text arriving when it is full
// empties it first.
class ConferenceLinkCache {
public:
    static constexpr qsizetype capacity = 512;

    std::optional<QUrl> link(const QString& text);

    qsizetype size() const { return links_.size(); }
    // Texts actually searched (cache misses).
    int searches() const { return searches_; }

private:
    QHash<QString, std::optional<QUrl>> links_;
    int searches_ = 0;
};

} // namespace talvo::capture
