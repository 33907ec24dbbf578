// Hashing as a user of the record has it: from the record's own header, with
// nothing of the tests' helpers.

#include "Models/FollowUps/FollowUpContext.h"
#include "Models/tests/FollowUps/FollowUpContextTesting.h"
#include "Support/Coding/Json.h"

#include <gtest/gtest.h>

#include <QHash>
#include <QSet>

#include <functional>
#include <iterator>
#include <utility>

using namespace talvo;
using namespace talvo::models;

// The three records are keys of sets and maps: equal records hash alike
// (the deal's value as a number, so 0 and -0 are one value), and a change
// of any one field makes another record.
TEST(FollowUpContext, HashesOverEveryFieldAsKeysOfSetsAndMaps)
{
    // The second record is rebuilt from encoded JSON, so equality and hash must come from the
    // values and not from shared storage.
    const auto full = decodeJson<FollowUpContext>(models::testing::kFollowUpContextJson);
    const FollowUpContext same = decodeJson<FollowUpContext>(encodeJson(full));
    EXPECT_EQ(qHash(same), qHash(full));
    EXPECT_EQ((QSet<FollowUpContext>{full, same}).size(), 1);

    using Deal = FollowUpContext::DealRef;
    // The two zeros compare equal but differ in their bits, so hashing the raw bytes would break
    // the rule that equal keys hash alike.
    EXPECT_EQ(qHash(Deal{"d-1", "Rinnovo", "open", 0.0}), qHash(Deal{"d-1", "Rinnovo", "open", -0.0}));
    // Four deals go in and the two zeros merge, which leaves three.
    const QSet<Deal> deals{Deal{"d-1", "Rinnovo", "open", 0.0}, Deal{"d-1", "Rinnovo", "open", -0.0},
                           Deal{"d-1", "Rinnovo", "open", std::nullopt}, Deal{"d-1", "Rinnovo", "open", 12500.5}};
    EXPECT_EQ(deals.size(), 3) << "absent, zero and a value are three deals";

    QHash<FollowUpContext::Contact, int> byContact;
    byContact.insert(full.contact, 1);
    // Spells out the contact of the decoded record field by field. Being equal, it replaces the
    // value 1 with 2 and adds no entry; a contact with the id alone is a separate key.
    byContact.insert(
        FollowUpContext::Contact{"c-1", QString("Giulia Ferri"), QString("Ostrel"), QString("CFO"), QString("person")},
        2);
    byContact.insert(FollowUpContext::Contact{"c-1"}, 3);
    EXPECT_EQ(byContact.size(), 2);
    EXPECT_EQ(byContact.value(full.contact), 2);

    // Every edit must really alter the decoded record. This relies on the sample having a deal, a
    // suggested intent, at least one last contact and one scheduled entry, and flags that start
    // out true. A new field in the record needs a new row here.
    const std::pair<const char*, std::function<void(FollowUpContext&)>> edits[] = {
        {"contact", [](FollowUpContext& c) { c.contact.role.reset(); }},
        {"deal", [](FollowUpContext& c) { c.deal->value = 12500.25; }},
        {"lastContact", [](FollowUpContext& c) { c.lastContact.removeLast(); }},
        {"suggestedChannel", [](FollowUpContext& c) { c.suggestedChannel = FollowUpChannel::email; }},
        {"emailSenderReady", [](FollowUpContext& c) { c.emailSenderReady = false; }},
        {"emailScheduleReady", [](FollowUpContext& c) { c.emailScheduleReady = false; }},
        {"whatsappBusinessConnected", [](FollowUpContext& c) { c.whatsappBusinessConnected = false; }},
        {"businessInfo", [](FollowUpContext& c) { c.businessInfo.missing.clear(); }},
        {"scheduled", [](FollowUpContext& c) { c.scheduled[0].subject = "Offerta"; }},
        {"signature", [](FollowUpContext& c) { c.signature.reset(); }},
        {"suggestedIntent", [](FollowUpContext& c) { c.suggestedIntent->reason.reset(); }},
    };
    QSet<FollowUpContext> contexts{full};
    for (const auto& [field, edit] : edits) {
        SCOPED_TRACE(field);
        // A fresh copy each time keeps the edits from adding up, so a difference can be traced to
        // one field.
        FollowUpContext changed = full;
        edit(changed);
        EXPECT_NE(changed, full);
        // Unequal records may share a hash in general; the check is there to show that the edited
        // field takes part in it.
        EXPECT_NE(qHash(changed), qHash(full));
        contexts.insert(changed);
    }
    // The eleven edited records must also differ from one another, which makes twelve with the
    // original.
    EXPECT_EQ(contexts.size(), qsizetype(std::size(edits)) + 1);
}
