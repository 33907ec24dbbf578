#pragma once

// Sharing a CRM list through a link, as the assistant proposes it: the
// proposal, the creation body with the user's confirmation of the right to
// share, and the service's two answers.

#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct ListShareProposal {
    QString listId;
    bool includeContactDetails = true;
    std::optional<QString> message; // at most 500 characters

    // Nothing without a valid list identifier.
    static std::optional<ListShareProposal> fromJson(const std::optional<CodableJSON::Object>& json);
    friend bool operator==(const ListShareProposal&, const ListShareProposal&) = default;
};

struct CreateListShareBody {
    bool confirmRightToShare = false;
    bool includeContactDetails = false;
    std::optional<QString> message;

    CreateListShareBody() = default;
    // The message trimmed; absent when nothing is left.
    CreateListShareBody(bool confirmRightToShare, bool includeContactDetails, const std::optional<QString>& message);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.confirmRightToShare, "confirmRightToShare");
        v(r.includeContactDetails, "includeContactDetails");
        v(r.message, "message", Field::writeNull);
    }
    friend bool operator==(const CreateListShareBody&, const CreateListShareBody&) = default;
};

struct ListShareStatus {
    std::optional<qint64> shareablePeople;
    // The elements of "shares", counted and not read.
    QList<CodableJSON> shares;
    qint64 activeLinks = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.shareablePeople, "shareablePeople", Field::lenient | IntegerCoding::exact);
        v(r.shares, "shares", Field::lenient | Field::decodeOnly);
    }
    void afterDecode() { activeLinks = shares.size(); }
    friend bool operator==(const ListShareStatus&, const ListShareStatus&) = default;
};

struct CreateListShareResult {
    struct Share {
        QString id;
        std::optional<QString> url;
        std::optional<qint64> people;
        bool includesContactDetails = false;
        std::optional<double> expiresAt;

        template <class V>
        static void fields(V& v, auto& r)
        {
            v(r.id, "id");
            v(r.url, "url", Field::lenient);
            v(r.people, "people", Field::lenient | IntegerCoding::exact);
            v(r.includesContactDetails, "includesContactDetails", Field::lenient);
            v(r.expiresAt, "expiresAt", Field::lenient);
        }
        friend bool operator==(const Share&, const Share&) = default;
    };

    QString shareId;
    QString url; // the top-level URL, else the share's, else empty
    std::optional<qint64> people;
    bool includesContactDetails = false;
    std::optional<double> expiresAt;
    std::optional<QString> shareText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.share_, "share", Field::decodeOnly);
        v(r.topUrl_, "url", Field::lenient | Field::decodeOnly);
        v(r.shareText, "shareText", Field::lenient | Field::decodeOnly);
    }
    void afterDecode();
    friend bool operator==(const CreateListShareResult& a, const CreateListShareResult& b)
    {
        return a.shareId == b.shareId && a.url == b.url && a.people == b.people
            && a.includesContactDetails == b.includesContactDetails && a.expiresAt == b.expiresAt
            && a.shareText == b.shareText;
    }

    // Read by the decoding only.
    Share share_;
    std::optional<QString> topUrl_;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CreateListShareBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::ListShareStatus)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateListShareResult::Share)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateListShareResult)
