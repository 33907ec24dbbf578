#pragma once

// The user's personal sign-up link with its counts, and the marketing e-mail
// subscription.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QString>

#include <optional>

namespace talvo::models {

// Counts the service leaves out are filled in while decoding: the allowance
// is 3; `used` falls back on `totalJoined`, then on `useCount`; `totalJoined`
// on `used`; `remaining` is the allowance less `used`, never below 0.
struct MySignupInvite {
    QString token;
    QString url;
    std::optional<Date> createdAt;
    qint64 useCount = 0;
    qint64 totalJoined = 0;
    std::optional<Date> lastUsedAt;
    std::optional<bool> shareInviterContact;
    qint64 allowance = 3;
    qint64 used = 0;
    qint64 remaining = 3;

    bool isExhausted() const { return remaining < 1; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.token, "token");
        v(r.url, "url");
        v(r.createdAt, "createdAt");
        v(r.useCount, "useCount");
        v(r.totalJoined, "totalJoined");
        v(r.lastUsedAt, "lastUsedAt");
        v(r.shareInviterContact, "shareInviterContact");
        v(r.allowance, "allowance");
        v(r.used, "used");
        v(r.remaining, "remaining");
    }
    friend bool operator==(const MySignupInvite&, const MySignupInvite&) = default;
};

struct MySignupInviteShareContactBody {
    bool shareInviterContact = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.shareInviterContact, "shareInviterContact");
    }
    friend bool operator==(const MySignupInviteShareContactBody&, const MySignupInviteShareContactBody&) = default;
};

// The request for a new link: an empty object; anything reads as it.
struct MySignupInviteRegenerateBody {
    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V&, auto&)
    {
    }
    friend bool operator==(const MySignupInviteRegenerateBody&, const MySignupInviteRegenerateBody&) = default;
};

struct MarketingEmailPatchBody {
    bool subscribed = false;
    std::optional<QString> source; // where in the product the change was made

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subscribed, "subscribed");
        v(r.source, "source");
    }
    friend bool operator==(const MarketingEmailPatchBody&, const MarketingEmailPatchBody&) = default;
};

// Anything but a readable true is not subscribed.
struct MarketingEmailPreference {
    bool subscribed = false;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.subscribed, "subscribed", Field::optional | Field::lenient);
    }
    friend bool operator==(const MarketingEmailPreference&, const MarketingEmailPreference&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::MySignupInvite)
TALVO_DECLARE_JSON_CODEC(talvo::models::MySignupInviteShareContactBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MySignupInviteRegenerateBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MarketingEmailPatchBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::MarketingEmailPreference)
