/*
 * Models what the service sends and takes in an address book review, for all but the apply request
 * through one fields() list per record. A page brings counts and items; the items feed the review
 * board, whose decisions leave as apply requests and come back as totals with errors per row.
 * Removals are then listed under an auditId, which a restore request sends back to undo one. A
 * field without flags, such as an item's id, is required, while a lenient one falls back to its
 * default.
 */
#pragma once

// The review of an imported address book as the service pages it: counts,
// contacts with the service's proposal and suggestion, the batches of
// decisions the client sends back, and the removals it can undo. Read
// leniently: a review screen shows what it can and drops only the contacts
// that have no id.

#include "Models/AddressBook/AddressBookClassifier.h"
#include "Models/Contacts/AddressBookReviewStatus.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

// Declared without its header because the function below takes it only by reference.
struct Contact;

// A contact still waiting in the review or set aside as personal.
bool isAddressBookPendingOrPersonal(const Contact& contact);

// A text outside the table reads as unknown, whereas an item without any proposal holds an empty
// optional, so the two cases stay apart.
enum class AddressBookReviewProposal { keep, remove, unknown };

// The parameter has no name because only its type counts: it selects the overload for this enum.
inline const EnumTable<AddressBookReviewProposal>& enumTable(AddressBookReviewProposal)
{
    using P = AddressBookReviewProposal;
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const auto table = EnumTable<P>::withUnknown(P::unknown,
                                                        {
                                                            {P::keep, "keep"},
                                                            {P::remove, "remove"},
                                                            {P::unknown, "unknown"},
                                                        });
    return table;
}

// The groups in which a review screen shows contacts. Never on the wire.
enum class AddressBookReviewGroup { personal, unsure, work };

inline const EnumTable<AddressBookReviewGroup>& enumTable(AddressBookReviewGroup)
{
    using G = AddressBookReviewGroup;
    // A strict table has no fallback value, so a text outside these three maps to none of the
    // groups.
    static const auto table = EnumTable<G>::strict({
        {G::personal, "personal"},
        {G::unsure, "unsure"},
        {G::work, "work"},
    });
    return table;
}

AddressBookReviewGroup reviewGroup(AddressBookSuggestion suggestion);

// The two lists of the review screen. Never on the wire.
enum class AddressBookReviewList { toRemove, toKeep };

inline const EnumTable<AddressBookReviewList>& enumTable(AddressBookReviewList)
{
    using L = AddressBookReviewList;
    static const auto table = EnumTable<L>::strict({
        {L::toRemove, "toRemove"},
        {L::toKeep, "toKeep"},
    });
    return table;
}

inline bool isRemoval(AddressBookReviewList list) { return list == AddressBookReviewList::toRemove; }

// The service's numbers are stored as sent; nothing here checks that work, personal and unsure add
// up to total.
struct AddressBookReviewCounts {
    qint64 total = 0;
    qint64 work = 0;
    qint64 personal = 0;
    qint64 unsure = 0;
    // Empty when the service gave no readable number, which differs from 0. The four counts above
    // do not make that difference: a missing one reads as 0.
    std::optional<qint64> pending;
    std::optional<qint64> kept;

    // personal + unsure, held at the 64-bit bounds: only a corrupt answer reaches them.
    qint64 nonWorkCount() const;

    // One list serves both directions: the visitor v decides whether a field is read or written,
    // and auto& lets r be a const record when writing. A member left out here would be neither
    // read nor sent.
    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.total, "total", Field::optional | Field::lenient);
        v(r.work, "work", Field::optional | Field::lenient);
        v(r.personal, "personal", Field::optional | Field::lenient);
        v(r.unsure, "unsure", Field::optional | Field::lenient);
        v(r.pending, "pending", Field::lenient);
        v(r.kept, "kept", Field::lenient);
    }
    friend bool operator==(const AddressBookReviewCounts&, const AddressBookReviewCounts&) = default;
};

// One contact of a page. The board uses its id, isKept() and initialList(); the id is how every
// later decision refers to the contact.
struct AddressBookReviewItem {
    QString id;
    QString name;
    std::optional<QString> company;
    std::optional<QString> role;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> source;
    std::optional<AddressBookReviewStatus> status;
    std::optional<AddressBookReviewProposal> proposal;
    AddressBookSuggestion suggestion = AddressBookSuggestion::unknown;
    // Empty when any element is not a text.
    QList<AddressBookReason> reasons;
    qint64 historyCount = 0;
    // A missing or unreadable flag leaves false, so a contact counts as removable only when the
    // service says so.
    bool removable = false;

    // An empty status compares unequal to kept, so a contact without a status is not kept. The
    // board uses this to avoid sending a keep decision for what the service already keeps.
    bool isKept() const { return status == AddressBookReviewStatus::kept; }
    // The service's proposal first, then its suggestion, then the stored status.
    AddressBookReviewList initialList() const;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.name, "name", Field::optional | Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.role, "role", Field::lenient);
        v(r.email, "email", Field::lenient);
        v(r.phone, "phone", Field::lenient);
        v(r.source, "source", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.proposal, "proposal", Field::lenient);
        v(r.suggestion, "suggestion", Field::optional | Field::lenient);
        // Read without ListCoding::lossy, so the list is taken whole or not at all: one number
        // among three texts leaves no reasons, not two.
        v(r.reasons, "reasons", Field::optional | Field::lenient);
        v(r.historyCount, "historyCount", Field::optional | Field::lenient);
        v(r.removable, "removable", Field::optional | Field::lenient);
    }
    friend bool operator==(const AddressBookReviewItem&, const AddressBookReviewItem&) = default;
};

// The parts fail separately: unreadable counts leave zeros and empty optionals while the items
// still load, and the other way round.
struct AddressBookReviewPage {
    AddressBookReviewCounts counts;
    QList<AddressBookReviewItem> items;
    // Empty when the answer holds no readable cursor, so there is nothing to ask a further page
    // with.
    std::optional<QString> nextCursor;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.counts, "counts", Field::optional | Field::lenient);
        // Lossy drops a bad element and keeps its neighbours, so items can be shorter than the
        // list the service sent, and counts is not adjusted to it.
        v(r.items, "items", Field::optional | Field::lenient | ListCoding::lossy);
        v(r.nextCursor, "nextCursor", Field::lenient);
    }
};

// One batch of decisions. "confirm": true goes with every batch that removes.
struct AddressBookReviewApplyRequest {
    // An id belongs in one of the three lists; the planner ensures this with a single decision per
    // id. The confirm flag has no member because it follows from remove not being empty.
    QStringList keep;
    QStringList personal;
    QStringList remove;

    friend bool operator==(const AddressBookReviewApplyRequest&, const AddressBookReviewApplyRequest&) = default;
};

struct AddressBookReviewRowError {
    QString id;
    // Stays in place when the service sends no readable code, so a row error has a code even then.
    QString code = QStringLiteral("unknown");

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Lenient, unlike the ids of contacts: an error that names no row is still an error and
        // must not vanish from the lossy list.
        v(r.id, "id", Field::optional | Field::lenient);
        v(r.code, "code", Field::optional | Field::lenient);
    }
    friend bool operator==(const AddressBookReviewRowError&, const AddressBookReviewRowError&) = default;
};

// Totals and row errors arrive in the same answer, so a batch can be applied in part; an entry in
// errors does not mean that nothing was changed.
struct AddressBookReviewApplyResult {
    qint64 kept = 0;
    qint64 personal = 0;
    qint64 removed = 0;
    qint64 downgradedToPersonal = 0;
    QList<AddressBookReviewRowError> errors;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.kept, "kept", Field::optional | Field::lenient);
        v(r.personal, "personal", Field::optional | Field::lenient);
        v(r.removed, "removed", Field::optional | Field::lenient);
        v(r.downgradedToPersonal, "downgradedToPersonal", Field::optional | Field::lenient);
        v(r.errors, "errors", Field::optional | Field::lenient | ListCoding::lossy);
    }
    friend bool operator==(const AddressBookReviewApplyResult&, const AddressBookReviewApplyResult&) = default;
};

struct AddressBookRemovedItem {
    QString auditId;
    QString label;
    std::optional<Date> removedAt;

    template <class V>
    static void fields(V& v, auto& r)
    {
        // Required because it is the handle for undoing the removal: an entry without it could not
        // be restored and is dropped from the list.
        v(r.auditId, "auditId");
        v(r.label, "label", Field::optional | Field::lenient);
        v(r.removedAt, "removedAt", Field::lenient);
    }
    friend bool operator==(const AddressBookRemovedItem&, const AddressBookRemovedItem&) = default;
};

struct AddressBookSetAsideItem {
    QString id;
    QString label;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.id, "id");
        v(r.label, "label", Field::optional | Field::lenient);
    }
    friend bool operator==(const AddressBookSetAsideItem&, const AddressBookSetAsideItem&) = default;
};

// The two lists are read independently, so an unreadable one stays empty without hiding the other.
// Their entries carry different handles: an auditId for a removal, an id for a contact set aside.
struct AddressBookRemovedList {
    QList<AddressBookRemovedItem> items;
    QList<AddressBookSetAsideItem> personal;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.items, "items", Field::optional | Field::lenient | ListCoding::lossy);
        v(r.personal, "personal", Field::optional | Field::lenient | ListCoding::lossy);
    }
};

// Takes the auditId of an AddressBookRemovedItem, not a contact's id.
struct AddressBookRestoreRequest {
    QString auditId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.auditId, "auditId");
    }
    friend bool operator==(const AddressBookRestoreRequest&, const AddressBookRestoreRequest&) = default;
};

struct AddressBookRestoreResult {
    // An answer without a readable id still decodes, so a caller must handle an empty value after
    // a restore.
    std::optional<QString> contactId;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.contactId, "contactId", Field::lenient);
    }
    friend bool operator==(const AddressBookRestoreResult&, const AddressBookRestoreResult&) = default;
};

} // namespace talvo::models

// At global scope, with each type named in full. A new record needs its line here and a matching
// codec definition in a .cpp file.
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewCounts)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewPage)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewApplyRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewRowError)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookReviewApplyResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookRemovedItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookSetAsideItem)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookRemovedList)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookRestoreRequest)
TALVO_DECLARE_JSON_CODEC(talvo::models::AddressBookRestoreResult)
