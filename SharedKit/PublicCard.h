#pragma once

// Public business-card links on the CRM service's web app: built from a
// handle (optionally tagged with the code of the event where the card was
// handed out), recognised when they come back into an app, and a handle
// suggested from a person's name. Nothing here fails: unusable input gives
// nothing. Pure, any thread.

#include <QSet>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::sharedkit {

class PublicCardHost final {
public:
    PublicCardHost() = delete;

    // The production origin: public cards live there in every build.
    static const QUrl& origin();
    // Its host, lower case.
    static const QString& host();

    // origin/card/<handle>, the handle trimmed and percent-encoded as one path
    // segment; nothing for a blank handle.
    static std::optional<QUrl> cardURL(const QString& handle);
    // The same with the query "e=<event code>".
    static std::optional<QUrl> cardURL(const QString& handle, const QString& eventCode);

    // https, the card host in any case, and at least "/card/<handle>" as the
    // path; further path segments, the query and the fragment play no part.
    static bool isCardURL(const QUrl& url);
    // The decoded, trimmed handle of a card link; nothing when empty.
    static std::optional<QString> handle(const QUrl& url);
    // The trimmed value of the first "e" query item of a card link; nothing
    // when it is missing or empty (later "e" items are not consulted).
    static std::optional<QString> eventCode(const QUrl& url);
};

class CardHandleSuggestion final {
public:
    CardHandleSuggestion() = delete;

    // Handles that collide with the web app's own paths and words.
    static const QSet<QString>& reserved();

    // Lower-case ASCII letters and digits joined by single "-": accents are
    // dropped, anything else separates; at most 30 characters, at least 3,
    // and not reserved. "José Müller" gives "jose-muller".
    static std::optional<QString> suggest(const QString& name);
};

} // namespace talvo::sharedkit
