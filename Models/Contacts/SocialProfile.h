#pragma once

// The social profiles a contact carries beside LinkedIn, and the rules that
// turn what a user typed (a handle or an address) into a safe profile
// address, clean a list of profiles and merge two lists. Pure values and
// functions, safe on any thread.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

// An unknown network reads as `other`.
enum class SocialNetwork { instagram, x, facebook, tiktok, youtube, github, other };

inline const EnumTable<SocialNetwork>& enumTable(SocialNetwork)
{
    using N = SocialNetwork;
    static const auto table = EnumTable<N>::withFallback(N::other,
                                                         {
                                                             {N::instagram, "instagram"},
                                                             {N::x, "x"},
                                                             {N::facebook, "facebook"},
                                                             {N::tiktok, "tiktok"},
                                                             {N::youtube, "youtube"},
                                                             {N::github, "github"},
                                                             {N::other, "other"},
                                                         });
    return table;
}

// The https address of a handle (without its "@") on the network; nothing for `other`.
std::optional<QString> profileURL(SocialNetwork network, const QString& handle);

struct SocialProfile {
    SocialNetwork network = SocialNetwork::other;
    QString url;
    std::optional<QString> label;

    // The address when it is safe to open.
    std::optional<QUrl> linkURL() const;
    // The label, else "@" and the last piece of the path, else the host without "www.".
    QString displayText() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.network, "network");
        v(r.url, "url");
        v(r.label, "label");
    }
    friend bool operator==(const SocialProfile&, const SocialProfile&) = default;
};

namespace SocialProfileRules {

inline constexpr int maxInputLength = 500;  // characters typed
inline constexpr int maxHandleLength = 100; // characters of a handle
inline constexpr int maxProfiles = 10;

// An http or https address with a dotted host and no user or password.
std::optional<QUrl> safeURL(const QString& text);
// The profile address of a typed handle or address.
std::optional<QString> normalizedURL(SocialNetwork network, const QString& input);
// Normalised addresses, duplicates (by address, any network) dropped, at most ten.
QList<SocialProfile> normalized(const QList<SocialProfile>& profiles);
// The incoming profiles replace the existing ones of their network in place
// (`other` is always added), then the list is cleaned.
QList<SocialProfile> merged(const std::optional<QList<SocialProfile>>& existing, const QList<SocialProfile>& incoming);

} // namespace SocialProfileRules

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SocialProfile)
