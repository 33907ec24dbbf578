/*
 * Checks inbox notifications from their JSON form to the title, symbol and link shown for them.
 * Most tests start from one complete JSON object, change or drop a single key, decode the result
 * and look at the item. The read state is tested on values, since marking an item read returns
 * another item. The title test depends on the workspace language, which it sets before asking for
 * each group of titles.
 */
#include "Models/Today/InboxNotification.h"

#include "Models/Common/ModelLocalization.h"
#include "Models/tests/Account/AccountTesting.h"
#include "Models/tests/ModelTesting.h"
#include "Support/Coding/WireText.h"

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::models;
using talvo::models::testing::decodeFailure;
using talvo::models::testing::encodedKeys;
using talvo::models::testing::withKey;

namespace {

// Holds just the required members, so a test that removes one sees the failure that member causes,
// and the encoding test sees the smallest possible output.
const QByteArray inboxBase = R"({"id":"n1","category":"weekly_report","channel":"in_app","title":"Report",)"
                             R"("body":"Pronto","createdAt":1700000000000})";

InboxNotification inboxFrom(const QByteArray& json) { return decodeJson<InboxNotification>(json); }

// The title test switches the workspace locale through a call that takes no object, so it runs on
// the language fixture while the other tests stay plain.
class InboxNotificationTitles : public talvo::models::testing::WorkspaceLanguageTest {};

} // namespace

TEST(InboxNotificationItem, ReadStateKeepsTheFirstDate)
{
    // A missing readAt and an explicit null must both mean unread.
    for (const QByteArray& json : {inboxBase, withKey(inboxBase, "readAt", "null")}) {
        const InboxNotification item = inboxFrom(json);
        EXPECT_TRUE(item.isUnread());
        const InboxNotification read = item.markedRead(Date::fromMilliseconds(1000));
        EXPECT_FALSE(read.isUnread());
        EXPECT_EQ(read.readAt, Date::fromMilliseconds(1000));
        // Marking an item that is already read must keep its first date: the second call passes
        // 9000 ms, yet the result equals the item read at 1000 ms.
        const InboxNotification again = read.markedRead(Date::fromMilliseconds(9000));
        EXPECT_EQ(again, read);
        EXPECT_EQ(read.id, item.id);
        EXPECT_EQ(read.createdAt, item.createdAt);
    }
}

TEST(InboxNotificationItem, CategoriesAndChannels)
{
    // A category or channel string that is not recognised decodes to unknown, so a new value from
    // the service does not make the notification unreadable. A number, or no value, is still an
    // error.
    const InboxNotification unknown =
        inboxFrom(withKey(withKey(inboxBase, "category", R"("brand_new")"), "channel", R"("pigeon")"));
    EXPECT_EQ(unknown.category, NotificationCategory::unknown);
    EXPECT_EQ(unknown.channel, NotificationChannel::unknown);
    EXPECT_EQ(inboxSymbolName(unknown.category), "bell");
    for (const char* key : {"category", "channel"}) {
        decodeFailure<InboxNotification>(withKey(inboxBase, key, "3"));
        decodeFailure<InboxNotification>(withKey(inboxBase, key, nullptr));
    }
    // These members have no fallback, so leaving out one of them fails the whole item.
    for (const char* key : {"id", "title", "body", "createdAt"})
        decodeFailure<InboxNotification>(withKey(inboxBase, key, nullptr));
}

TEST(InboxNotificationItem, PayloadForms)
{
    // The payload texts are raw JSON, which is why a string row carries its own quotes, and
    // nullptr leaves the key out. A payload that is a bare string still counts as present but has
    // neither field. In the third row the numeric week is ignored without losing the actionItemId
    // beside it.
    const struct {
        const char* payload;
        bool present;
        std::optional<QString> week;
        std::optional<QString> actionItemId;
    } rows[] = {
        {R"("2025-03-03")", true, std::nullopt, std::nullopt},
        {"{}", true, std::nullopt, std::nullopt},
        {R"({"week":202510,"actionItemId":"ai-1"})", true, std::nullopt, QStringLiteral("ai-1")},
        {R"({"week":"2025-03-03"})", true, QStringLiteral("2025-03-03"), std::nullopt},
        {"null", false, std::nullopt, std::nullopt},
        {nullptr, false, std::nullopt, std::nullopt},
    };
    for (const auto& row : rows) {
        const InboxNotification item = inboxFrom(withKey(inboxBase, "payload", row.payload));
        // Stops the test on a mismatch, because the lines below dereference the payload.
        ASSERT_EQ(item.payload.has_value(), row.present) << (row.payload ? row.payload : "<missing>");
        if (row.present) {
            EXPECT_EQ(item.payload->week, row.week) << row.payload;
            EXPECT_EQ(item.payload->actionItemId, row.actionItemId) << row.payload;
        }
    }
}

TEST(InboxNotificationItem, MinimalEncoding)
{
    const InboxNotification item = inboxFrom(inboxBase);
    // Absent optional members such as readAt and payload must be left out, not written as null.
    // The list comparison also fixes the order of the keys.
    EXPECT_EQ(encodedKeys(item), (QStringList{"id", "category", "channel", "title", "body", "createdAt"}));
    EXPECT_EQ(inboxFrom(encodeJson(item)), item);
}

TEST(InboxNotificationItem, Destination)
{
    const struct {
        const char* nativeDeepLink;
        const char* deepLink;
        const char* webPath;
        const char* category;
        const char* payload;
        std::optional<QString> url;
    } rows[] = {
        {R"("quenta://weekly_report")", nullptr, nullptr, R"("weekly_report")", R"({"week":" 2025-03-03 "})",
         QStringLiteral("quenta://weekly_report?week=2025-03-03")},
        {R"("   ")", R"("quenta://weekly_report")", nullptr, R"("weekly_report")", R"({"week":"settimana"})",
         QStringLiteral("quenta://weekly_report")},
        {R"("http://evil.example/x")", R"("/contacts/42")", nullptr, R"("hot_prospect")", nullptr,
         QStringLiteral("quenta://contacts/42")},
        {nullptr, nullptr, R"("/contacts/42")", R"("hot_prospect")", nullptr, std::nullopt},
        {R"("nonsense")", R"("ftp://x")", nullptr, R"("hot_prospect")", nullptr, std::nullopt},
        {R"("quenta://tasks")", nullptr, nullptr, R"("send_approval")", R"({"actionItemId":"ai_7"})",
         QStringLiteral("quenta://tasks?approve=ai_7")},
        {R"("quenta://tasks")", nullptr, nullptr, R"("weekly_report")", R"({"actionItemId":"ai_7"})",
         QStringLiteral("quenta://tasks")},
    };
    for (const auto& row : rows) {
        // Each step feeds the JSON of the step before, so the changes add up in one object.
        QByteArray json = withKey(inboxBase, "category", row.category);
        json = withKey(json, "nativeDeepLink", row.nativeDeepLink);
        json = withKey(json, "deepLink", row.deepLink);
        json = withKey(json, "webPath", row.webPath);
        json = withKey(json, "payload", row.payload);
        const auto url = inboxFrom(json).destinationURL();
        // Comparing presence first means the text below is read only when both sides hold a URL.
        ASSERT_EQ(url.has_value(), row.url.has_value()) << json.constData();
        if (url) {
            EXPECT_EQ(url->toString(), *row.url) << json.constData();
        }
    }
}

TEST_F(InboxNotificationTitles, FollowTheWorkspaceLanguage)
{
    // Titles are looked up when asked for, so the same category gives another text after the
    // locale changes.
    ModelLocalization::useWorkspaceLocale(QStringLiteral("en-US"));
    EXPECT_EQ(inboxTitle(NotificationCategory::chatReady), "Talvo SI replied");
    EXPECT_EQ(inboxTitle(NotificationCategory::unknown), "Notification");
    ModelLocalization::useWorkspaceLocale(QStringLiteral("it-IT"));
    EXPECT_EQ(inboxTitle(NotificationCategory::chatReady), "Talvo SI ha risposto");
    EXPECT_EQ(inboxTitle(NotificationCategory::weeklyReport), QString::fromUtf8("Report del venerdì"));
    EXPECT_EQ(inboxTitle(NotificationCategory::unknown), "Notifica");

    // Every category has a title and a symbol of its own row, not the fallback's.
    for (NotificationCategory category : allCases<NotificationCategory>()) {
        // The fallback category is left out because "bell" and "Notifica" are its own values,
        // which the other categories are compared against.
        if (category == NotificationCategory::unknown)
            continue;
        EXPECT_NE(inboxSymbolName(category), "bell") << wireString(category).toStdString();
        // The comparison with the Italian fallback is meaningful only while the it-IT locale set
        // above is in force; under English it would pass for a category that lacked a title.
        EXPECT_NE(inboxTitle(category), "Notifica") << wireString(category).toStdString();
    }
}
