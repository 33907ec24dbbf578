/*
 * Models a scan as nested records: a result holds a draft and a match, and the match holds lists
 * of candidate contacts and deals. Each type names its JSON members once, in fields(), and the
 * visitor passed in decides what is done with them.
 */
#pragma once

// The service's reading of a conversation the user supplied: a draft of the
// interaction and the CRM records it may belong to. Decoding is strict: a
// value of the wrong type anywhere fails the whole result.

#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct ChatScanDraft {
    std::optional<QString> personName;
    std::optional<QString> phone;
    // Plain text rather than an enum, so a channel name unknown to this code is kept as it came.
    QString channel;
    QString summary;
    QString transcriptText;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.personName, "personName");
        v(r.phone, "phone");
        v(r.channel, "channel");
        v(r.summary, "summary");
        v(r.transcriptText, "transcriptText");
    }
    friend bool operator==(const ChatScanDraft&, const ChatScanDraft&) = default;
};

struct ContactCandidate {
    QString id;
    QString name;
    std::optional<QString> company;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name");
        v(r.company, "company");
    }
    friend bool operator==(const ContactCandidate&, const ContactCandidate&) = default;
};

struct DealCandidate {
    QString id;
    QString title;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.title, "title");
    }
    friend bool operator==(const DealCandidate&, const DealCandidate&) = default;
};

// Nothing here ties an id to its candidate list: contactId may be set while no candidate carries
// it, so look it up before relying on a name.
struct ChatScanMatch {
    std::optional<QString> contactId;
    QList<ContactCandidate> contactCandidates;
    std::optional<QString> dealId;
    QList<DealCandidate> dealCandidates;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        // A QList cannot show that its member was missing, so an empty list stands both for no
        // candidates and for none sent.
        v(r.contactCandidates, "contactCandidates", Field::optional);
        v(r.dealId, "dealId");
        v(r.dealCandidates, "dealCandidates", Field::optional);
    }
    friend bool operator==(const ChatScanMatch&, const ChatScanMatch&) = default;
};

struct ChatScanResult {
    ChatScanDraft draft;
    ChatScanMatch match;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Neither member is marked optional, unlike the candidate lists inside the match.
        v(r.draft, "draft");
        v(r.match, "match");
    }
    friend bool operator==(const ChatScanResult&, const ChatScanResult&) = default;
};

// Declared in the namespace of the candidate types, where Qt's containers find it by
// argument-dependent lookup.
size_t qHash(const ContactCandidate& candidate, size_t seed = 0) noexcept;
size_t qHash(const DealCandidate& candidate, size_t seed = 0) noexcept;

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::ChatScanDraft)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactCandidate)
TALVO_DECLARE_JSON_CODEC(talvo::models::DealCandidate)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatScanMatch)
TALVO_DECLARE_JSON_CODEC(talvo::models::ChatScanResult)
