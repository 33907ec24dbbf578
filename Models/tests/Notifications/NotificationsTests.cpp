/*
 * Checks the JSON of notification preferences, device token bodies, small yes-or-count answers and
 * the inbox. Records are strict about required keys and types, while enum words that are not
 * recognised become unknown, so a new category does not make a whole answer unreadable. The
 * payload of an inbox item is the lenient part: a wrong shape gives an empty payload instead of an
 * error. Bodies are compared as exact text, which fixes both the key order and which unset fields
 * are left out.
 */
#include "Models/Notifications/Notifications.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// Has all ten keys set, including both quiet hours, which the tests below remove or set to null.
const QByteArray kPreference = R"({"category":"daily_briefing","channel":"push_ios","enabled":true,
  "quietHoursStart":22,"quietHoursEnd":7,"weekendMode":"digest_only","source":"db","label":"Briefing",
  "description":"Ogni mattina","tier":1})";

} // namespace

TEST(NotificationsCoding, PreferencesDecodeStrictlyWithUnknownCases)
{
    const auto preference = decode<EffectivePreference>(kPreference);
    // The id joins the wire names of category and channel with a double colon, not the C++ names
    // of the cases.
    EXPECT_EQ(preference.id(), "daily_briefing::push_ios");
    EXPECT_EQ(preference.weekendMode, NotificationWeekendMode::digestOnly);
    EXPECT_EQ(decode<EffectivePreference>(encodeJson(preference)), preference);
    EXPECT_EQ(decode<EffectivePreference>(withKey(kPreference, "category", R"("partner_digest")")).category,
              NotificationCategory::unknown);
    // The case carries a trailing underscore because default is a reserved word in C++; the wire
    // text has none.
    EXPECT_EQ(decode<EffectivePreference>(withKey(kPreference, "source", R"("default")")).source,
              NotificationPreferenceSource::default_);
    // A quiet hour may be null but not text, while tier and label must be present with a proper
    // value.
    expectEdits<EffectivePreference>(kPreference,
                                     {{"channel", "1", false},
                                      {"quietHoursStart", R"("22")", false},
                                      {"quietHoursStart", "null", true},
                                      {"tier", nullptr, false},
                                      {"label", "null", false}});
    const auto noQuietHours = withKey(withKey(kPreference, "quietHoursStart", nullptr), "quietHoursEnd", nullptr);
    // Ten keys minus the two quiet hours leave eight, so unset hours are left out rather than
    // written as null.
    EXPECT_EQ(encodedKeys(decode<EffectivePreference>(noQuietHours)).size(), 8);

    EXPECT_EQ(decode<NotificationPreferencesResponse>(R"({"preferences":[)" + kPreference + "]}").preferences.size(),
              1);
    // The second entry has just a tier. One incomplete preference fails the whole answer instead
    // of being skipped.
    EXPECT_THROW(decode<NotificationPreferencesResponse>(R"({"preferences":[)" + kPreference + R"(,{"tier":1}]})"),
                 DecodeError);
    EXPECT_EQ(decode<UpdateNotificationPreferenceResponse>(R"({"preference":)" + kPreference + "}").preference,
              preference);
}

TEST(NotificationsCoding, BodiesWriteOnlyWhatIsSet)
{
    // The third member is left unset here, so "replaces" does not appear; the next check sets it.
    EXPECT_EQ(encodeJson(RegisterTokenBody{"tok", "linux"}), R"({"token":"tok","platform":"linux"})");
    EXPECT_EQ(encodeJson(RegisterTokenBody{"tok", "linux", QStringLiteral("old")}),
              R"({"token":"tok","platform":"linux","replaces":"old"})");
    EXPECT_EQ(encodeJson(UnregisterTokenBody{"tok"}), R"({"token":"tok"})");

    UpdateNotificationPreferenceBody update{NotificationCategory::dailyBriefing, NotificationChannel::pushIos, {}};
    // An empty patch is still written as an object, because the patch key itself is not optional.
    EXPECT_EQ(encodeJson(update), R"({"category":"daily_briefing","channel":"push_ios","patch":{}})");
    // Setting false differs from leaving the field unset: false is written, while an unset field
    // means no key. Dropping false values would make it impossible to switch a preference off.
    update.patch.enabled = false;
    EXPECT_EQ(encodeJson(update), R"({"category":"daily_briefing","channel":"push_ios","patch":{"enabled":false}})");
    // The unknown channel is encoded as the word "unknown" and does not raise an error.
    update.channel = NotificationChannel::unknown;
    update.patch.weekendMode = NotificationWeekendMode::off;
    EXPECT_EQ(encodeJson(update),
              R"({"category":"daily_briefing","channel":"unknown","patch":{"enabled":false,"weekendMode":"off"}})");
}

TEST(NotificationsCoding, SmallAnswers)
{
    const auto registered = decode<RegisterTokenResponse>(R"({"registered":true,"updated":false})");
    EXPECT_EQ(decode<RegisterTokenResponse>(encodeJson(registered)), registered);
    // Both flags are needed, so an answer with one of them throws rather than assuming false for
    // the other.
    EXPECT_THROW(decode<RegisterTokenResponse>(R"({"registered":true})"), DecodeError);
    EXPECT_TRUE(decode<UnregisterTokenResponse>(R"({"unregistered":true})").unregistered);
    // The text "true" is not accepted as a boolean.
    EXPECT_THROW(decode<MarkNotificationReadResponse>(R"({"read":"true"})"), DecodeError);
    // Zero updated notifications is a valid answer, whereas a missing count is an error.
    EXPECT_EQ(decode<MarkAllNotificationsReadResponse>(R"({"updated":0})").updated, 0);
    EXPECT_THROW(decode<MarkAllNotificationsReadResponse>("{}"), DecodeError);
}

TEST(NotificationsCoding, InboxDecodesItemsStrictlyAndPayloadsLeniently)
{
    const QByteArray item = R"({"id":"n-1","category":"reply_ready","channel":"in_app","title":"Bozza pronta",
        "body":"Rispondi ad Anna","nativeDeepLink":"quenta://conversations/cv-1","payload":{"actionItemId":"t-1",
        "week":3},"createdAt":1714642200000})";
    const auto inbox = decode<NotificationInboxResponse>(R"({"items":[)" + item + R"(],"unreadCount":3})");
    // Ends the test if the item is missing, since the checks below index into the list.
    ASSERT_EQ(inbox.items.size(), 1);
    EXPECT_EQ(inbox.unreadCount, 3);
    EXPECT_TRUE(inbox.items[0].isUnread());
    // The payload keeps actionItemId and ignores the extra "week" key; its first field was not
    // sent and stays empty.
    EXPECT_EQ(inbox.items[0].payload, (InboxNotificationPayload{std::nullopt, QStringLiteral("t-1")}));
    EXPECT_EQ(decode<InboxNotification>(encodeJson(inbox.items[0])), inbox.items[0]);

    // The unread count is taken as sent and not derived from the items, so no items with a count
    // of 3 is valid.
    EXPECT_EQ(decode<NotificationInboxResponse>(R"({"items":[],"unreadCount":3})").items.size(), 0);
    EXPECT_THROW(decode<NotificationInboxResponse>(R"({"items":[]})"), DecodeError);
    EXPECT_THROW(decode<NotificationInboxResponse>(R"({"items":[)" + item + R"(,{"id":"n-2"}],"unreadCount":1})"),
                 DecodeError);
    // An array in place of the payload object gives an empty payload, and the item itself
    // survives.
    EXPECT_EQ(decode<InboxNotification>(withKey(item, "payload", "[1]")).payload, InboxNotificationPayload{});
    // An item is unread as long as it has no read time; adding readAt changes the answer.
    EXPECT_FALSE(decode<InboxNotification>(withKey(item, "readAt", "1714642300000")).isUnread());
    // An unfamiliar category word decodes but a number does not. The creation time is required,
    // and the optional links may be null yet not of the wrong type.
    expectEdits<InboxNotification>(item,
                                   {{"category", R"("partner_digest")", true},
                                    {"category", "1", false},
                                    {"createdAt", nullptr, false},
                                    {"deepLink", "null", true},
                                    {"webPath", "5", false}});
}
