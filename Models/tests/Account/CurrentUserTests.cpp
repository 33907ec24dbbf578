/*
 * Checks how the signed-in user, workspace members and account requests are read, and the rules
 * built on them. The user tests start from one valid document and replace single keys with withKey
 * or expectEdits, so a failure points at that key. Memberships get the closest look, because
 * memberships() differs from the raw workspaces list: it drops empty ids and duplicates and adds
 * the current workspace when it is not listed.
 */
#include "Models/Account/CurrentUser.h"

#include "../KeyEdits.h"

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// The current workspace w1 is listed second and its name has outer spaces, so list order and
// trimming both matter.
const QByteArray kCurrentUser = R"({"uid":"u-1","email":"ada@ostrel.it","role":"admin","workspaceId":"w1",
  "allowedVerticals":["nautica","legale"],"memberId":"m-1","locale":"it-IT","currency":"EUR","termsVersion":"3",
  "needsTermsAcceptance":false,"analyticsEnabled":true,"needsAiDisclosure":true,"aiDisclosureVersion":"2",
  "pinnedCompany":{"vertical":"nautica","label":"Cantiere Rossi"},
  "workspaces":[{"id":"w2","name":"Beta","role":"member"},{"id":"w1","name":"  Alpha  ","role":"admin"}]})";

QStringList membershipIds(const CurrentUser& user)
{
    QStringList ids;
    for (const WorkspaceMembership& membership : user.memberships())
        ids.append(membership.id);
    return ids;
}

} // namespace

TEST(CurrentUserCoding, RequiredFieldsFailAndMembershipsReadLeniently)
{
    const auto user = decode<CurrentUser>(kCurrentUser);
    EXPECT_EQ(user.pinnedCompany->displayName(), "Cantiere Rossi");
    EXPECT_EQ(decode<CurrentUser>(encodeJson(user)), user);

    // The flag tells whether the edited document still decodes. Email may be absent but not a
    // number, and an empty allowedVerticals passes while one wrong element fails it. In workspaces
    // a bare string fails the user, yet wrongly typed values inside an entry are tolerated.
    // Unknown keys are ignored.
    expectEdits<CurrentUser>(kCurrentUser,
                             {
                                 {"allowedVerticals", nullptr, false},
                                 {"allowedVerticals", "[]", true},
                                 {"allowedVerticals", R"(["a",1])", false},
                                 {"uid", nullptr, false},
                                 {"role", "1", false},
                                 {"workspaceId", "null", false},
                                 {"email", nullptr, true},
                                 {"email", "7", false},
                                 {"needsAiDisclosure", R"("true")", false},
                                 {"pinnedCompany", R"({"vertical":"x"})", false},
                                 {"workspaces", nullptr, true},
                                 {"workspaces", R"([{"id":"w1"},"w2"])", false},
                                 {"workspaces", R"([{"id":5,"name":[],"role":false},{}])", true},
                                 {"extra", "1", true},
                             });
    const auto odd = decode<CurrentUser>(withKey(kCurrentUser, "workspaces", R"([{"id":5,"name":[]},{"id":null}])"));
    // Both entries stay in the raw list with an empty id; only memberships() filters them, then
    // adds w1.
    ASSERT_EQ(odd.workspaces->size(), 2);
    EXPECT_EQ(odd.workspaces->first(), (WorkspaceMembership{"", std::nullopt, std::nullopt}));
    EXPECT_EQ(membershipIds(odd), QStringList{"w1"}) << "ids that read as empty are dropped";
}

TEST(CurrentUserRules, MembershipsAlwaysHoldTheCurrentWorkspace)
{
    // Where w3 is current but only w1 and w2 are listed, w3 goes first and its id serves as the
    // name. Two entries for w1 collapse into the first, so the user does not count as having
    // several workspaces.
    const struct {
        const char* name;
        const char* workspaces; // nullptr: absent
        const char* workspaceId;
        QStringList ids;
        const char* displayName;
        bool multiple;
    } rows[] = {
        {"absent list", nullptr, "w1", {"w1"}, "w1", false},
        {"listed, order kept",
         R"([{"id":"w2","name":"Beta"},{"id":"w1","name":"  Alpha "}])",
         "w1",
         {"w2", "w1"},
         "Alpha",
         true},
        {"duplicates: the first wins",
         R"([{"id":"w1","name":"Primo"},{"id":"w1","name":"Secondo"}])",
         "w1",
         {"w1"},
         "Primo",
         false},
        {"current not listed: put first", R"([{"id":"w1"},{"id":"w2"}])", "w3", {"w3", "w1", "w2"}, "w3", true},
        {"blank name", R"([{"id":"w1","name":"   "}])", "w1", {"w1"}, "w1", false},
    };
    for (const auto& row : rows) {
        QByteArray json = withKey(kCurrentUser, "workspaces", row.workspaces);
        // withKey takes raw JSON, so the id needs its own quotes. The temporary behind constData()
        // lives until the call returns.
        json = withKey(json, "workspaceId", ("\"" + QByteArray(row.workspaceId) + "\"").constData());
        const auto user = decode<CurrentUser>(json);
        EXPECT_EQ(membershipIds(user), row.ids) << row.name;
        EXPECT_EQ(user.workspaceDisplayName(), row.displayName) << row.name;
        EXPECT_EQ(user.hasMultipleWorkspaces(), row.multiple) << row.name;
        EXPECT_EQ(user.currentMembership()->id, row.workspaceId) << row.name;
    }
    const auto alone = decode<CurrentUser>(withKey(kCurrentUser, "workspaces", nullptr));
    // The added membership borrows the workspace id as its name and the user's own role.
    EXPECT_EQ(alone.memberships().first(), (WorkspaceMembership{"w1", QStringLiteral("w1"), QStringLiteral("admin")}));
    EXPECT_EQ((CurrentUser::PinnedCompany{"nautica", "   "}.displayName()), "nautica");
}

TEST(WorkspaceMemberRules, DisplayNameAndAssistantRole)
{
    const auto member = decode<WorkspaceMember>(R"({"id":"m-1","email":"ada@ostrel.it","role":"member",
      "status":"active","name":"  Ada Rossi "})");
    EXPECT_EQ(member.displayName(), "Ada Rossi");
    expectEdits<WorkspaceMember>(encodeJson(member), {{"status", nullptr, false}, {"name", nullptr, true}});
    // An absent, empty or blank name falls back to the e-mail address. The role must be exactly
    // "ai": neither "AI" nor "ai " with a trailing space marks an assistant, and the name
    // "Assistente" has no say in it.
    const struct {
        std::optional<QString> name;
        const char* role;
        const char* displayName;
        bool ai;
    } rows[] = {
        {std::nullopt, "ai", "ada@ostrel.it", true},
        {QString(), "AI", "ada@ostrel.it", false},
        {QStringLiteral("   "), "ai ", "ada@ostrel.it", false},
        {QStringLiteral("Assistente"), "member", "Assistente", false},
    };
    for (const auto& row : rows) {
        WorkspaceMember edited = member;
        edited.name = row.name;
        edited.role = QString::fromUtf8(row.role);
        EXPECT_EQ(edited.displayName(), row.displayName) << row.role;
        EXPECT_EQ(edited.isAI(), row.ai) << row.role;
    }
}

TEST(AccountRequestCoding, BodiesAndDeletionAnswer)
{
    EXPECT_EQ(encodeJson(AccountDeletionRequestBody{true, std::nullopt}), R"({"confirm":true})");
    EXPECT_EQ(encodeJson(AccountDeletionRequestBody{true, QStringLiteral("basta")}),
              R"({"confirm":true,"note":"basta"})");
    EXPECT_EQ(encodeJson(AiDisclosureBody{QStringLiteral("2")}), R"({"version":"2"})");

    // The two dates come in different forms, ISO 8601 text and a number of milliseconds since
    // 1970, and both must decode.
    const QByteArray answer = R"({"ok":true,"requestId":"del-1","status":"pending",
      "requestedAt":"2026-12-01T10:00:00Z","completionDueAt":1767225600000,"alreadyPending":false})";
    const auto response = decode<AccountDeletionRequestResponse>(answer);
    EXPECT_EQ(response.completionDueAt, Date::fromMilliseconds(1767225600000.0));
    EXPECT_EQ(response.requestedAt, Date::fromIso8601(std::string_view("2026-12-01T10:00:00Z")));
    // These fields are strict: an unreadable date fails the answer, and the string "true" is not
    // taken as a boolean.
    expectEdits<AccountDeletionRequestResponse>(
        answer, {{"alreadyPending", nullptr, false}, {"requestedAt", R"("ieri")", false}, {"ok", R"("true")", false}});
}
