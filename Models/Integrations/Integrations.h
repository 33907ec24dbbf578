/*
 * Describes JSON records as plain members plus one static fields template that passes each member
 * with its key to a visitor. Since fields takes the record as auto&, one list accepts both a const
 * record and a mutable one, so writing and reading can share the same keys. Flags on a v call
 * loosen the reading of that field alone. Equality is defaulted and goes by the members, not by
 * fields: a new member is compared at once but has no JSON key until it gets a line in fields.
 */
#pragma once

// The state of the Google and Microsoft connections and what a manually started
// synchronisation did.

#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

// One account of a connection. Only its id is required; every other field
// that cannot be read is left out.
struct IntegrationAccountStatus {
    QString id;
    std::optional<QString> email;
    std::optional<bool> shared;
    std::optional<bool> ownedByMe; // the signed-in user owns the account
    std::optional<QString> contactsSyncMode;
    std::optional<Date> contactsLastSyncAt;
    // An empty optional compares unequal to true, so isHealthy returns true for unset as well as
    // for false.
    std::optional<bool> needsReconnect;

    // Healthy unless the service says it needs reconnecting.
    bool isHealthy() const { return needsReconnect != true; }

    template <class V>
    static void fields(V& v, auto& r)
    {
        // The id has no lenient flag, so an account without a readable id fails as a whole; the
        // lists in GoogleStatus and MicrosoftStatus then drop that account and keep the others.
        v(r.id, "id");
        v(r.email, "email", Field::lenient);
        v(r.shared, "shared", Field::lenient);
        v(r.ownedByMe, "ownedByMe", Field::lenient);
        v(r.contactsSyncMode, "contactsSyncMode", Field::lenient);
        v(r.contactsLastSyncAt, "contactsLastSyncAt", Field::lenient);
        v(r.needsReconnect, "needsReconnect", Field::lenient);
    }
    // Unset and false differ here: two accounts that both pass isHealthy still compare unequal
    // when needsReconnect is unset in one and false in the other.
    friend bool operator==(const IntegrationAccountStatus&, const IntegrationAccountStatus&) = default;
};

// The user's Google connection.
struct GoogleStatus {
    bool connected = false;
    std::optional<QString> email;
    std::optional<Date> gmailLastSyncAt;
    std::optional<Date> calendarLastSyncAt;
    std::optional<QString> driveFolderId;
    std::optional<Date> driveLastSyncAt;
    std::optional<bool> needsReconnect;
    std::optional<QList<IntegrationAccountStatus>> accounts; // unreadable accounts are skipped

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.connected, "connected");
        // From here to driveLastSyncAt no field is lenient, so email lacks the tolerance it has
        // inside an account.
        v(r.email, "email");
        v(r.gmailLastSyncAt, "gmailLastSyncAt");
        v(r.calendarLastSyncAt, "calendarLastSyncAt");
        v(r.driveFolderId, "driveFolderId");
        v(r.driveLastSyncAt, "driveLastSyncAt");
        v(r.needsReconnect, "needsReconnect", Field::lenient);
        // The two flags work at different levels: lenient covers the accounts value as a whole,
        // lossy its entries. Of three accounts where the second lacks an id, the list keeps the
        // first and third; a value that is no list at all leaves the member unset.
        v(r.accounts, "accounts", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const GoogleStatus&, const GoogleStatus&) = default;
};

// The user's Microsoft connection.
struct MicrosoftStatus {
    bool connected = false;
    std::optional<QString> email;
    // Belongs to the connection as a whole; each account carries its own contactsSyncMode, and
    // nothing here reconciles the two.
    std::optional<QString> contactsSyncMode;
    std::optional<Date> mailLastSyncAt;
    std::optional<Date> calendarLastSyncAt;
    std::optional<QString> driveFolderId;
    std::optional<Date> driveLastSyncAt;
    std::optional<bool> needsReconnect;
    std::optional<QList<IntegrationAccountStatus>> accounts; // unreadable accounts are skipped

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.connected, "connected");
        v(r.email, "email");
        v(r.contactsSyncMode, "contactsSyncMode");
        v(r.mailLastSyncAt, "mailLastSyncAt");
        v(r.calendarLastSyncAt, "calendarLastSyncAt");
        v(r.driveFolderId, "driveFolderId");
        v(r.driveLastSyncAt, "driveLastSyncAt");
        v(r.needsReconnect, "needsReconnect", Field::lenient);
        // An unset list and an empty one stay distinct: an empty one can also result from a list
        // whose entries were all skipped.
        v(r.accounts, "accounts", Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const MicrosoftStatus&, const MicrosoftStatus&) = default;
};

// A manual mail synchronisation; an empty body syncs everything.
struct GmailSyncBody {
    std::optional<QString> contactId;  // only this contact
    std::optional<qint64> maxMessages; // most messages to fetch

    // OutlookMailSyncBody is this same type, so a field or key changed here changes the Outlook
    // mail request too.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.maxMessages, "maxMessages");
    }
    friend bool operator==(const GmailSyncBody&, const GmailSyncBody&) = default;
};

// The Outlook mail sync takes the same body.
using OutlookMailSyncBody = GmailSyncBody;

// Counts for a single contact; GmailSyncSummary nests a list of these.
struct GmailSyncDetail {
    QString contactId;
    QString contactEmail;
    qint64 synced = 0;
    qint64 skipped = 0;
    qint64 errors = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId");
        v(r.contactEmail, "contactEmail");
        v(r.synced, "synced");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
    }
    friend bool operator==(const GmailSyncDetail&, const GmailSyncDetail&) = default;
};

// Result of a mail sync. The contact fields are optional, so a run over one contact and a run over
// many both fit. The counters are not checked against details: synced 5 beside details that add up
// to 4 is kept unchanged.
struct GmailSyncSummary {
    std::optional<qint64> contacts;
    std::optional<QString> contactId;
    std::optional<QString> contactEmail;
    qint64 synced = 0;
    qint64 skipped = 0;
    qint64 errors = 0;
    std::optional<QList<GmailSyncDetail>> details;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contacts, "contacts");
        v(r.contactId, "contactId");
        v(r.contactEmail, "contactEmail");
        v(r.synced, "synced");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
        v(r.details, "details");
    }
    friend bool operator==(const GmailSyncSummary&, const GmailSyncSummary&) = default;
};

// The counters start at zero, so a default-built summary equals one received with 0, 0 and 0.
struct SyncNowSummary {
    qint64 synced = 0;
    qint64 skipped = 0;
    qint64 errors = 0;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.synced, "synced");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
    }
    friend bool operator==(const SyncNowSummary&, const SyncNowSummary&) = default;
};

struct GoogleContactsSyncSummary {
    qint64 created = 0;
    qint64 linked = 0;
    qint64 updated = 0;
    qint64 skipped = 0;
    qint64 errors = 0;
    // Optional unlike the counters above: unset says that no figure was given, 0 that nothing was
    // fetched.
    std::optional<qint64> mainFetched;
    std::optional<qint64> otherFetched;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.created, "created");
        v(r.linked, "linked");
        v(r.updated, "updated");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
        v(r.mainFetched, "mainFetched");
        v(r.otherFetched, "otherFetched");
    }
    friend bool operator==(const GoogleContactsSyncSummary&, const GoogleContactsSyncSummary&) = default;
};

struct OutlookMailSyncSummary {
    std::optional<qint64> contacts;
    qint64 synced = 0;
    qint64 skipped = 0;
    qint64 errors = 0;
    // Kept as text rather than an enumeration, so a name the client does not know survives
    // unchanged.
    std::optional<QString> mode; // as the service names it

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contacts, "contacts");
        v(r.synced, "synced");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
        v(r.mode, "mode");
    }
    friend bool operator==(const OutlookMailSyncSummary&, const OutlookMailSyncSummary&) = default;
};

// Every counter is optional here, whereas OutlookMailSyncSummary has plain synced, skipped and
// errors. Code that adds them up has to handle unset first, as dereferencing an empty optional is
// undefined behaviour.
struct OutlookCalendarSyncSummary {
    std::optional<qint64> contacts;
    std::optional<qint64> contactsCreated;
    std::optional<qint64> synced;
    std::optional<qint64> skipped;
    std::optional<qint64> errors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contacts, "contacts");
        v(r.contactsCreated, "contactsCreated");
        v(r.synced, "synced");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
    }
    friend bool operator==(const OutlookCalendarSyncSummary&, const OutlookCalendarSyncSummary&) = default;
};

struct OutlookContactsSyncSummary {
    std::optional<qint64> fetched;
    qint64 created = 0;
    qint64 linked = 0;
    qint64 updated = 0;
    qint64 skipped = 0;
    qint64 errors = 0;
    // Zero counters alone do not tell a run that found nothing to change from a call made during
    // another run; this flag does.
    std::optional<bool> alreadyRunning; // a synchronisation was already under way

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.fetched, "fetched");
        v(r.created, "created");
        v(r.linked, "linked");
        v(r.updated, "updated");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
        v(r.alreadyRunning, "alreadyRunning");
    }
    friend bool operator==(const OutlookContactsSyncSummary&, const OutlookContactsSyncSummary&) = default;
};

// A default-built record holds no values at all and differs from one whose counters are all 0.
struct OutlookDriveSyncSummary {
    std::optional<QString> folderId;
    std::optional<qint64> fetched;
    std::optional<qint64> processed;
    std::optional<qint64> imported;
    std::optional<qint64> skipped;
    std::optional<qint64> errors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.folderId, "folderId");
        v(r.fetched, "fetched");
        v(r.processed, "processed");
        v(r.imported, "imported");
        v(r.skipped, "skipped");
        v(r.errors, "errors");
    }
    friend bool operator==(const OutlookDriveSyncSummary&, const OutlookDriveSyncSummary&) = default;
};

} // namespace talvo::models

// Each line has its TALVO_DEFINE_JSON_CODEC counterpart in Integrations.cpp; a new record needs
// both.
TALVO_DECLARE_JSON_CODEC(talvo::models::IntegrationAccountStatus)
TALVO_DECLARE_JSON_CODEC(talvo::models::GoogleStatus)
TALVO_DECLARE_JSON_CODEC(talvo::models::MicrosoftStatus)
TALVO_DECLARE_JSON_CODEC(talvo::models::GmailSyncBody)
TALVO_DECLARE_JSON_CODEC(talvo::models::GmailSyncDetail)
TALVO_DECLARE_JSON_CODEC(talvo::models::GmailSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::SyncNowSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::GoogleContactsSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutlookMailSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutlookCalendarSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutlookContactsSyncSummary)
TALVO_DECLARE_JSON_CODEC(talvo::models::OutlookDriveSyncSummary)
