#pragma once

// Sharing a CRM contact with a person outside the workspace: the share as the
// service reports it, its creation, listing and revocation, the arrival of a
// claimed contact, and the rules that prepare what is shared. Read leniently:
// only the required keys can fail a record.

#include "Models/Cards/ContactCardSnapshot.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QUrl>

#include <optional>

namespace talvo::models {

namespace ContactShareLimits {
inline constexpr int shareLifetimeDays = 90;
inline constexpr int notesMaxLength = 1000;  // user-perceived characters
inline constexpr int messageMaxLength = 120; // user-perceived characters
} // namespace ContactShareLimits

struct CreateContactShareInput {
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<bool> includeLinkedin;
    std::optional<bool> includeWebsite;
    bool includeNotes = false;
    std::optional<QString> notes; // sent only with includeNotes
    std::optional<QString> message;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.email, "email", Field::encodeOnly);
        v(r.phone, "phone", Field::encodeOnly);
        v(r.includeLinkedin, "includeLinkedin", Field::encodeOnly);
        v(r.includeWebsite, "includeWebsite", Field::encodeOnly);
        v(r.includeNotes, "includeNotes", Field::encodeOnly);
        v(r.notes, "notes", Field::encodeOnly);
        v(r.message, "message", Field::encodeOnly);
    }
    friend bool operator==(const CreateContactShareInput&, const CreateContactShareInput&) = default;
};

struct ContactShareSummary {
    QString id;
    QString token;
    QString url;
    std::optional<QString> contactId;
    std::optional<QString> sharedByMemberId;
    bool includesNotes = false;
    bool hasMessage = false;
    Date createdAt; // the decoding time when the service sends none
    Date expiresAt; // createdAt + 90 days when the service sends none
    std::optional<Date> revokedAt;
    qint64 viewCount = 0;
    std::optional<Date> lastViewedAt;
    qint64 vcardSaveCount = 0;
    qint64 crmSaveClickCount = 0;
    qint64 claimCount = 0;
    qint64 signupCount = 0;

    bool isRevoked() const { return revokedAt.has_value(); }
    // Not revoked and expiring strictly after `instant`.
    bool isActive(Date instant) const { return !revokedAt && expiresAt > instant; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        constexpr Options count = Field::lenient | IntegerCoding::truncated;
        // A date as a number counts only above zero.
        constexpr Options date = Field::lenient | Field::positive;
        v(r.id, "id");
        v(r.token, "token", text);
        v(r.url, "url");
        v(r.contactId, "contactId", text);
        v(r.sharedByMemberId, "sharedByMemberId", text);
        v(r.includesNotes, "includesNotes", Field::lenient);
        v(r.hasMessage, "hasMessage", Field::lenient);
        v(r.createdAt, "createdAt", date);
        v(r.expiresAt, "expiresAt", Field::lenient);
        v(r.revokedAt, "revokedAt", date);
        v(r.viewCount, "viewCount", count);
        v(r.lastViewedAt, "lastViewedAt", date);
        v(r.vcardSaveCount, "vcardSaveCount", count);
        v(r.crmSaveClickCount, "crmSaveClickCount", count);
        v(r.claimCount, "claimCount", count);
        v(r.signupCount, "signupCount", count);
    }
    // Dates the service leaves out: created now, expiring after the share's lifetime.
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ContactShareSummary&, const ContactShareSummary&) = default;
};

struct CreateContactShareResult {
    ContactShareSummary share;
    QString url; // the share's url when the service sends none
    QString ogImageUrl;
    QString vcardUrl;
    QString shareText; // `url` when the service sends none

    std::optional<QUrl> shareURL() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.share, "share");
        v(r.url, "url", text);
        v(r.ogImageUrl, "ogImageUrl", text);
        v(r.vcardUrl, "vcardUrl", text);
        v(r.shareText, "shareText", text);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const CreateContactShareResult&, const CreateContactShareResult&) = default;
};

// The shares of a contact; one that fails to read is left out.
struct ContactShareListResult {
    QList<ContactShareSummary> shares;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.shares, "shares", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const ContactShareListResult&, const ContactShareListResult&) = default;
};

struct RevokeContactShareResult {
    ContactShareSummary share;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.share, "share");
    }
    friend bool operator==(const RevokeContactShareResult&, const RevokeContactShareResult&) = default;
};

struct ContactShareVisual {
    QString accentColorHex = QString::fromLatin1(ContactCardSnapshot::defaultAccentColorHex);
    QString style = QStringLiteral("gradient");
    std::optional<QString> backgroundPreset;
    std::optional<QString> imageUrl;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.accentColorHex, "accentColorHex", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.style, "style", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.backgroundPreset, "backgroundPreset", Field::lenient | Field::trim | Field::blankIsAbsent);
        v(r.imageUrl, "imageUrl", Field::lenient | Field::trim | Field::blankIsAbsent);
    }
    friend bool operator==(const ContactShareVisual&, const ContactShareVisual&) = default;
};

struct ContactShareArrival {
    QString contactId;
    QString contactName;
    std::optional<QString> role;
    std::optional<QString> company;
    QString sharerName;
    std::optional<QString> notes;
    ContactShareVisual visual;
    Date claimedAt; // the decoding time when the service sends none

    // The arrived contact as a card snapshot: who and how the card looked.
    ContactCardSnapshot cardSnapshot() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        constexpr Options text = Field::lenient | Field::trim | Field::blankIsAbsent;
        v(r.contactId, "contactId");
        v(r.contactName, "contactName", text);
        v(r.role, "role", text);
        v(r.company, "company", text);
        v(r.sharerName, "sharerName", text);
        v(r.notes, "notes", text);
        v(r.visual, "visual", Field::lenient);
        v(r.claimedAt, "claimedAt", Field::lenient | Field::positive);
    }
    void afterDecode(const DecodedKeys& keys);
    friend bool operator==(const ContactShareArrival&, const ContactShareArrival&) = default;
};

struct ContactShareArrivalResult {
    std::optional<ContactShareArrival> arrival;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.arrival, "arrival", Field::lenient);
    }
    friend bool operator==(const ContactShareArrivalResult&, const ContactShareArrivalResult&) = default;
};

enum class ContactShareErrorCode {
    shareNotFound,
    contactNotFound,
    channelNotOnContact,
    notesTooLong,
    messageTooLong,
    notesEmpty,
    notAllowed,
};

inline const EnumTable<ContactShareErrorCode>& enumTable(ContactShareErrorCode)
{
    using C = ContactShareErrorCode;
    static const auto table = EnumTable<C>::strict({
        {C::shareNotFound, "SHARE_NOT_FOUND"},
        {C::contactNotFound, "CONTACT_NOT_FOUND"},
        {C::channelNotOnContact, "CHANNEL_NOT_ON_CONTACT"},
        {C::notesTooLong, "NOTES_TOO_LONG"},
        {C::messageTooLong, "MESSAGE_TOO_LONG"},
        {C::notesEmpty, "NOTES_EMPTY"},
        {C::notAllowed, "NOT_ALLOWED"},
    });
    return table;
}

namespace ContactShareRules {
// A line the CRM wrote about how the contact came in (created automatically, imported by, ...).
bool isMachineNote(const QString& text);
// The person-written lines of the notes, trimmed and cut to 1000 characters.
QString shareableNotes(const std::optional<QString>& notes);
// The first 120 characters, untrimmed.
QString clampMessage(const QString& text);
// One of eight accent colours, the same for a name in any letter case.
QString accentColor(const QString& text);
} // namespace ContactShareRules

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CreateContactShareInput)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactShareSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::CreateContactShareResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactShareListResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::RevokeContactShareResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactShareVisual)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactShareArrival)
TALVO_DECLARE_JSON_CODEC(talvo::models::ContactShareArrivalResult)
