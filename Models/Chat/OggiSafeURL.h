#pragma once

// Which links in today-page content may be opened, and in which form: a phone
// number to dial, an https link to a meeting service, a LinkedIn profile or
// the service's own web domain, or a deep link of the app to a few sections.
// Anything else is refused with a short reason code. An accepted link is
// rebuilt from its checked parts; the text as typed is never handed on.

#include <QString>
#include <QStringList>
#include <QUrl>

#include <optional>

namespace talvo::models {

struct OggiSafeURL {
    struct Decision {
        enum class Kind { view, dial, rejected };
        Kind kind = Kind::rejected;
        QUrl target;    // view and dial
        QString reason; // rejected

        static Decision view(QUrl url) { return {Kind::view, std::move(url), {}}; }
        static Decision dial(QUrl url) { return {Kind::dial, std::move(url), {}}; }
        static Decision rejected(QString reason) { return {Kind::rejected, {}, std::move(reason)}; }

        std::optional<QUrl> url() const { return kind == Kind::rejected ? std::nullopt : std::optional<QUrl>(target); }
        friend bool operator==(const Decision&, const Decision&) = default;
    };

    // The hosts of the services whose links are opened.
    static constexpr const char* googleMeetHost = "meet.google.com";
    static constexpr const char* zoomHost = "zoom.us";
    static constexpr const char* teamsBusinessHost = "teams.microsoft.com";
    static constexpr const char* teamsConsumerHost = "teams.live.com";
    static constexpr const char* linkedInHost = "linkedin.com";
    // Where the canonical address of a LinkedIn profile lives.
    static constexpr const char* linkedInProfileHost = "www.linkedin.com";
    // The app's own scheme of deep links.
    static constexpr const char* deepLinkScheme = "quenta";

    static const QStringList& meetingHosts();
    static const QStringList& linkedInHosts();
    static const QStringList& zoomHosts();
    static const QStringList& teamsHosts();
    // The service's own web domain: the production origin of the build
    // without its first label ("https://app.talvo.it" gives "talvo.it").
    static const QStringList& ownHosts();
    static const QStringList& reservedOwnPaths();
    static const QStringList& deepLinkSectionsWithID();
    static const QStringList& deepLinkSectionsWithoutID();

    static Decision decide(const std::optional<QString>& text);
    static std::optional<QUrl> safeURL(const std::optional<QString>& text);
    static std::optional<QUrl> safeURL(const std::optional<QUrl>& url);
    static bool isAllowed(const QUrl& url);
    // A deep link to a record: only sections that take an id, with a valid id.
    static std::optional<QUrl> deepLink(const QString& section, const std::optional<QString>& id);

    // True when `host` is an entry of `hosts` or a subdomain of one.
    static bool hostMatches(const QString& host, const QStringList& hosts);
    // 1 to 80 ASCII letters, digits, "_" or "-": the identifier of a record in a link.
    static bool isValidIdentifier(const QString& id);
};

} // namespace talvo::models
