/*
 * Widens a list item into a full deal field by field, and defines the JSON codecs for the list,
 * insert and patch records.
 */
#include "Models/Deals/DealList.h"

#include "Support/Coding/Json.h"

namespace talvo::models {

Deal dealFromListItem(const DealListItem& item)
{
    // Members not assigned below keep the defaults of Deal, so a field added to both types is lost
    // until it is copied here.
    Deal deal;
    deal.id = item.id;
    deal.contactId = item.contactId;
    deal.title = item.title;
    deal.value = item.value;
    deal.currency = item.currency;
    deal.probability = item.probability;
    deal.status = item.status;
    deal.pipeline = item.pipeline;
    deal.entity = item.entity;
    deal.ownerId = item.ownerId;
    deal.nextAction = item.nextAction;
    deal.nextActionDate = item.nextActionDate;
    deal.healthScore = item.healthScore;
    deal.healthLabel = item.healthLabel;
    deal.askBudgetStatus = AskBudgetStatus::notAsked;
    // Both stamps are equal, so an age taken from createdAt counts from the last change.
    deal.createdAt = item.updatedAt;
    deal.updatedAt = item.updatedAt;
    return deal;
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::DealListItem)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealListPage)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealInsert)
TALVO_DEFINE_JSON_CODEC(talvo::models::DealPatch)
