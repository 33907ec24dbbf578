#pragma once

#include "BackendRouting/BackendKind.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::routing {

// The new and the legacy origin of one environment. Only the built-in pairs
// exist: configuration selects one of them and never introduces an origin.
struct BackendPair {
    QUrl newBackend;
    QUrl legacy;

    // Built once from the origins fixed when the build was configured.
    static const BackendPair& production();
    static const BackendPair& beta();
    static const QList<BackendPair>& all(); // production, then beta

    const QUrl& url(BackendKind kind) const;

    // The normalised origin of that side, or its absolute text when it does
    // not normalise. This is the text meetings record as their remote origin.
    QString originString(BackendKind kind) const;

    // The side whose origin the text names, the new side first; nothing for an
    // absent text or one that does not normalise.
    std::optional<BackendKind> kind(const std::optional<QString>& origin) const;

    bool contains(const QUrl& url) const;

    // "https://" + lower-cased host, plus ":port" unless the port is absent or
    // 443; path, query, fragment and user information are dropped. Nothing for
    // an absent, blank or unparsable text, a scheme other than https (in any
    // case) or a missing host.
    static std::optional<QString> normalizedOrigin(const std::optional<QString>& text);

    // From the values of "API_BASE_URL_NEW" and "API_BASE_URL": the built-in
    // pair that the legacy origin names, provided the new origin (when given)
    // is that pair's too; the production pair otherwise.
    static const BackendPair& fromConfiguration(const std::optional<QString>& newOrigin,
                                                const std::optional<QString>& legacyOrigin);

    friend bool operator==(const BackendPair&, const BackendPair&) = default;
};

} // namespace talvo::routing
