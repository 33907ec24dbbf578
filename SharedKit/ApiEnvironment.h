#pragma once

// Which origin of the CRM service the companion apps talk to, and the names
// under which they meet in their shared app group. Every member is static and
// safe from any thread; nothing here is cached except the two built-in
// origins.

#include <QString>
#include <QUrl>
#include <QVariant>

#include <functional>
#include <optional>

namespace talvo::sharedkit {

// One value of the app's build configuration as the configuration holds it
// (text, number, Boolean, ...), or an invalid QVariant for a missing key. The
// app hands in its configuration reader; tests hand in a table.
using ConfigurationLookup = std::function<QVariant(const QString& key)>;

class ApiEnvironment final {
public:
    ApiEnvironment() = delete;

    static constexpr const char* appGroupIdentifier = "group.it.ostrel.quenta.shared";
    static constexpr const char* widgetDataFileName = "widget_data.json";
    static constexpr const char* moveIndexKey = "mosseGiorno.currentIndex";
    // The build configuration key that overrides the origin.
    static constexpr const char* baseUrlKey = "API_BASE_URL";

    // The origins fixed when the build was configured: https, a host, no path.
    static const QUrl& production();
    static const QUrl& beta();

    // The configured override when it is text that parses as a URL and is not
    // empty; the production origin otherwise.
    static QUrl baseURL(const ConfigurationLookup& configuration);
    // True when the host of baseURL differs from the production host.
    static bool isCustomEnvironment(const ConfigurationLookup& configuration);
    // The host of baseURL; its whole text when it has no host.
    static QString displayHost(const ConfigurationLookup& configuration);
    // "BETA" on the beta host, the upper-cased host ("?" when none) on any
    // other non-production host, nothing in production.
    static std::optional<QString> environmentBadge(const ConfigurationLookup& configuration);
};

} // namespace talvo::sharedkit
