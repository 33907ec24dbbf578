#pragma once

// The signed-in user's own profile as the assistant knows it, and the outcome
// of a profile enrichment. Every reader is lenient and never fails: whatever
// cannot be read takes its default and the rest is still read.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

struct UserProfileIdentity {
    std::optional<QString> name;
    std::optional<QString> role;
    std::optional<QString> company;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name", Field::lenient);
        v(r.role, "role", Field::lenient);
        v(r.company, "company", Field::lenient);
    }
    friend bool operator==(const UserProfileIdentity&, const UserProfileIdentity&) = default;
};

// A mailbox connected to the account. One read without a usable id gets a
// fresh one (from the coding layer's id source), different at every read.
struct UserMailbox {
    QString id = generatedId();
    std::optional<QString> emailAddress;
    std::optional<QString> displayName;
    bool isPrimary = false;
    bool hasSignature = false;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;
    static QString generatedId();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id", Field::optional | Field::lenient);
        v(r.emailAddress, "emailAddress", Field::lenient);
        v(r.displayName, "displayName", Field::lenient);
        v(r.isPrimary, "isPrimary", Field::optional | Field::lenient);
        v(r.hasSignature, "hasSignature", Field::optional | Field::lenient);
    }
    friend bool operator==(const UserMailbox&, const UserMailbox&) = default;
};

// A document the service proposes for the assistant's memory; known by its path.
struct MemoryCandidate {
    QString path;
    std::optional<QString> title;
    std::optional<QString> excerpt;
    std::optional<QString> body;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    QString id() const { return path; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.path, "path", Field::optional | Field::lenient);
        v(r.title, "title", Field::lenient);
        v(r.excerpt, "excerpt", Field::lenient);
        v(r.body, "body", Field::lenient);
    }
    friend bool operator==(const MemoryCandidate&, const MemoryCandidate&) = default;
};

struct UserProfile {
    std::optional<UserProfileIdentity> identity;
    QList<UserMailbox> mailboxes;
    std::optional<QString> styleNotes;
    std::optional<QString> currentContext;
    std::optional<Date> profileUpdatedAt; // milliseconds on the wire; a text reads as absent
    QList<MemoryCandidate> pendingCandidates;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.identity, "identity", Field::lenient);
        v(r.mailboxes, "mailboxes", Field::optional | Field::lenient);
        v(r.styleNotes, "styleNotes", Field::lenient);
        v(r.currentContext, "currentContext", Field::lenient);
        v(r.profileUpdatedAt, "profileUpdatedAt", Field::lenient | DateCoding::millisFractional);
        v(r.pendingCandidates, "pendingCandidates", Field::optional | Field::lenient);
    }
    friend bool operator==(const UserProfile&, const UserProfile&) = default;
};

struct ProfileEnrichResult {
    bool updated = false;
    qint64 candidates = 0;
    bool skipped = false;

    static constexpr NotAnObject notAnObject = NotAnObject::readsAsEmpty;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.updated, "updated", Field::optional | Field::lenient);
        v(r.candidates, "candidates", Field::optional | Field::lenient);
        v(r.skipped, "skipped", Field::optional | Field::lenient);
    }
    friend bool operator==(const ProfileEnrichResult&, const ProfileEnrichResult&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::UserProfileIdentity)
TALVO_DECLARE_JSON_CODEC(talvo::models::UserMailbox)
TALVO_DECLARE_JSON_CODEC(talvo::models::MemoryCandidate)
TALVO_DECLARE_JSON_CODEC(talvo::models::UserProfile)
TALVO_DECLARE_JSON_CODEC(talvo::models::ProfileEnrichResult)
