#pragma once

// One social profile of a contact beside LinkedIn.

#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

enum class SocialNetwork { instagram, x, facebook, tiktok, youtube, github, other };

inline const EnumTable<SocialNetwork>& enumTable(SocialNetwork)
{
    using N = SocialNetwork;
    static const auto table = EnumTable<N>::strict({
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

struct SocialProfile {
    SocialNetwork network = SocialNetwork::other;
    QString url;
    std::optional<QString> label;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.network, "network");
        v(r.url, "url");
        v(r.label, "label");
    }
    friend bool operator==(const SocialProfile&, const SocialProfile&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::SocialProfile)
