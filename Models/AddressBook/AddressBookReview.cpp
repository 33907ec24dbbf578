/*
 * Sorts address-book contacts for review and carries the user's decisions to and from JSON.
 * reviewGroup() and initialList() turn the service's suggestion into a place on the page, the
 * latter giving way to an explicit proposal. The apply request has a codec written by hand because
 * its "confirm" key depends on the remove list; the other records use the generated ones.
 */
#include "Models/AddressBook/AddressBookReview.h"

#include "Models/Contacts/Contact.h"
#include "Support/Coding/Json.h"

#include <limits>

namespace talvo::models {

bool isAddressBookPendingOrPersonal(const Contact& contact)
{
    return contact.addressBookStatus == AddressBookReviewStatus::pending
        || contact.addressBookStatus == AddressBookReviewStatus::personal;
}

// Listing each enumerator without a default lets the compiler warn when a new one is added. An
// unknown suggestion falls into the unsure group.
AddressBookReviewGroup reviewGroup(AddressBookSuggestion suggestion)
{
    switch (suggestion) {
    case AddressBookSuggestion::work:
        return AddressBookReviewGroup::work;
    case AddressBookSuggestion::personal:
        return AddressBookReviewGroup::personal;
    case AddressBookSuggestion::unsure:
    case AddressBookSuggestion::unknown:
        break;
    }
    return AddressBookReviewGroup::unsure;
}

// Saturates instead of overflowing. A sum can overflow only when both counts have the same sign,
// so the sign of personal tells which limit applies: the largest value plus 1 stays the largest
// value.
qint64 AddressBookReviewCounts::nonWorkCount() const
{
    qint64 sum = 0;
    if (!__builtin_add_overflow(personal, unsure, &sum))
        return sum;
    return personal > 0 ? std::numeric_limits<qint64>::max() : std::numeric_limits<qint64>::min();
}

// A keep or remove proposal wins over the suggestion, so an item proposed for removal starts in
// toRemove even if suggested as work. When neither settles it, isKept() decides.
AddressBookReviewList AddressBookReviewItem::initialList() const
{
    if (proposal == AddressBookReviewProposal::keep)
        return AddressBookReviewList::toKeep;
    if (proposal == AddressBookReviewProposal::remove)
        return AddressBookReviewList::toRemove;
    if (suggestion == AddressBookSuggestion::work)
        return AddressBookReviewList::toKeep;
    if (suggestion == AddressBookSuggestion::personal)
        return AddressBookReviewList::toRemove;
    return isKept() ? AddressBookReviewList::toKeep : AddressBookReviewList::toRemove;
}

} // namespace talvo::models

namespace talvo {

// Hand-written writer: "confirm" goes out only with something to remove.
bool JsonCodec<models::AddressBookReviewApplyRequest>::decode(const json::value& v,
                                                              models::AddressBookReviewApplyRequest& out,
                                                              const Options&, DecodeContext& ctx)
{
    // The code relies on wrongType() and missing() not returning: the object access here and the
    // dereference in the loop follow them unguarded.
    if (!v.is_object())
        ctx.wrongType("un oggetto", v);
    const json::object& object = v.get_object();
    const std::pair<const char*, QStringList*> lists[] = {
        {"keep", &out.keep}, {"personal", &out.personal}, {"remove", &out.remove}};
    for (const auto& [key, list] : lists) {
        // Keeps the key on the error path while its list is read.
        KeyGuard guard(ctx.path, key);
        const json::value* value = object.if_contains(key);
        // A null list is treated like an absent one. All three keys are required, and "confirm" is
        // not read back.
        if (!value || value->is_null())
            ctx.missing();
        decodeValue(*value, *list, Options{}, ctx);
    }
    return true;
}

json::value JsonCodec<models::AddressBookReviewApplyRequest>::encode(const models::AddressBookReviewApplyRequest& value,
                                                                     const Options& o, EncodeContext& ctx)
{
    // The three lists are written even when empty, which decode() needs to read the request again.
    json::object object;
    object.emplace("keep", encodeValue(value.keep, o, ctx));
    object.emplace("personal", encodeValue(value.personal, o, ctx));
    object.emplace("remove", encodeValue(value.remove, o, ctx));
    // The service removes only what a request confirms.
    if (!value.remove.isEmpty())
        object.emplace("confirm", true);
    return object;
}

} // namespace talvo

// AddressBookReviewApplyRequest stays out of this list, as its codec is already defined above.
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookReviewCounts)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookReviewItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookReviewPage)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookReviewRowError)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookReviewApplyResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookRemovedItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookSetAsideItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookRemovedList)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookRestoreRequest)
TALVO_DEFINE_JSON_CODEC(talvo::models::AddressBookRestoreResult)
