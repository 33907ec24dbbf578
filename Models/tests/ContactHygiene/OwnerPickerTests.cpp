/*
 * Checks how the owner picker divides workspace members into the current user, recent owners and
 * others, and how its list of recent owners is updated. A shared roster passes through the section
 * builder with and without a search, and members are compared by id so that order is verified too.
 * The words for "me" and "no owner" are supplied by the caller, and the tests show how they take
 * part in a search.
 */
#include "Models/ContactHygiene/OwnerPicker.h"

#include <gtest/gtest.h>

using namespace talvo::models;

namespace {

// A null name becomes an absent one, which differs from a blank name such as "  ". Values are
// filled by position, so they must follow the member's field order.
WorkspaceMember pickerMember(const char* id, const char* name, const char* email, const char* role = "member",
                             const char* status = "active")
{
    return WorkspaceMember{QString::fromUtf8(id), QString::fromUtf8(email), QString::fromUtf8(role),
                           QString::fromUtf8(status),
                           name ? std::optional<QString>(QString::fromUtf8(name)) : std::nullopt};
}

QStringList pickerIds(const QList<WorkspaceMember>& members)
{
    QStringList ids;
    for (const auto& member : members)
        ids.append(member.id);
    return ids;
}

// Built on the first call and then shared read-only by the tests. Two entries must never be
// offered: "s", who is suspended, and "bot", whose role is ai.
const QList<WorkspaceMember>& pickerMembers()
{
    static const QList<WorkspaceMember> members{
        pickerMember("me", "Giulia Rossi", "giulia@acme.it"),
        pickerMember("n", "Niccolò Bianchi", "nb@acme.it"),
        pickerMember("z", "zoe Verdi", "zoe@acme.it"),
        pickerMember("a", "  ", "anna@acme.it"),
        pickerMember("s", "Sara Neri", "sara@acme.it", "member", "suspended"),
        pickerMember("bot", "Assistente", "ai@acme.it", "ai"),
        pickerMember("b", "Bruno Gialli", "bruno@fornitore.it", "admin"),
    };
    return members;
}

const QStringList meWords{"myself", "io stesso"};
const QStringList noneWords{"nessuno", "Senza proprietario"};

} // namespace

TEST(OwnerPickerSections, WithoutSearchListsMeRecentAndOthers)
{
    const QLocale italian(QStringLiteral("it_IT"));
    // A query made only of white space counts as no search.
    for (const QString& query : {QString(), QStringLiteral("  \n")}) {
        const auto sections = OwnerPickerSections::build(
            pickerMembers(), QStringLiteral("me"), {"z", "me", "s", "ghost", "z"}, query, meWords, noneWords, italian);
        ASSERT_TRUE(sections.me);
        EXPECT_EQ(sections.me->id, QStringLiteral("me"));
        // Of the five recent ids, "me" has its own section, "s" is suspended and "ghost" matches
        // no member. The repeated "z" survives, so the builder expects its caller to pass a list
        // without duplicates if none should show.
        EXPECT_EQ(pickerIds(sections.recent), (QStringList{"z", "z"}));
        // anna@acme.it (blank name) sorts as its e-mail, "zoe" is recent.
        EXPECT_EQ(pickerIds(sections.others), (QStringList{"a", "b", "n"}));
        EXPECT_TRUE(sections.matchesNone);
    }
    // With no current user, Giulia becomes an ordinary entry, sorted by name between Bruno and
    // Niccolò.
    const auto noCurrentUser =
        OwnerPickerSections::build(pickerMembers(), std::nullopt, {}, QString(), meWords, noneWords, italian);
    EXPECT_FALSE(noCurrentUser.me);
    EXPECT_EQ(pickerIds(noCurrentUser.others), (QStringList{"a", "b", "me", "n", "z"}));

    const auto suspendedSelf =
        OwnerPickerSections::build(pickerMembers(), QStringLiteral("s"), {}, QString(), meWords, noneWords, italian);
    // Being the current user does not override suspension: "s" appears neither as me nor among the
    // others.
    EXPECT_FALSE(suspendedSelf.me);
    EXPECT_FALSE(pickerIds(suspendedSelf.others).contains(QStringLiteral("s")));
}

TEST(OwnerPickerSections, SearchFoldsCaseAndAccentsAndDropsRecent)
{
    struct Case {
        const char* query;
        bool me;
        QStringList others;
        bool none;
    };
    // A query is looked up in names and e-mail addresses, so "acme" finds four members by address.
    // It may match inside a word: "i" selects the no-owner entry through "proprietario". The query
    // is folded but the supplied words are not, so "senza" misses "Senza"; words must arrive in
    // lower case to be found.
    const Case cases[] = {
        {"NICCOLO", false, {"n"}, false},
        {" niccolò ", false, {"n"}, false},
        {"zoe", false, {"z"}, false},
        {"acme", true, {"a", "n", "z"}, false},
        {"fornitore", false, {"b"}, false},
        {"i", true, {"a", "b", "n", "z"}, true},
        {"m", true, {"a", "n", "z"}, false},
        {"mys", true, {}, false}, // only the user themself answers to their own words
        {"ness", false, {}, true},
        {"senza", false, {}, false}, // the words are not folded
        {"sara", false, {}, false},
        {"assistente", false, {}, false},
    };
    for (const auto& c : cases) {
        // Recent ids are passed here as well, so the empty recent section below results from the
        // search. Zoe and Niccolò turn up among the others instead.
        const auto sections =
            OwnerPickerSections::build(pickerMembers(), QStringLiteral("me"), {"z", "n"}, QString::fromUtf8(c.query),
                                       meWords, noneWords, QLocale(QStringLiteral("it_IT")));
        EXPECT_EQ(sections.me.has_value(), c.me) << c.query;
        EXPECT_TRUE(sections.recent.isEmpty()) << c.query;
        EXPECT_EQ(pickerIds(sections.others), c.others) << c.query;
        EXPECT_EQ(sections.matchesNone, c.none) << c.query;
    }
}

TEST(OwnerPickerSections, UpdatedRecentOwnerIds)
{
    const QStringList recent{"b", "c", "d"};
    const auto me = std::optional<QString>(QStringLiteral("me"));
    struct Case {
        std::optional<QString> picked;
        qsizetype limit;
        QStringList expected;
    };
    // A picked id moves to the front and the list is then cut: "e" with limit 3 gives e, b, c and
    // drops d. Picking nobody or oneself records nothing, but the limit still applies, as "me"
    // with limit 2 shows.
    const Case cases[] = {
        {QStringLiteral("c"), 3, {"c", "b", "d"}},
        {QStringLiteral("e"), 3, {"e", "b", "c"}},
        {std::nullopt, 3, {"b", "c", "d"}},
        {QStringLiteral("me"), 2, {"b", "c"}},
        {QStringLiteral("e"), 0, {}},
        {std::nullopt, 0, {}},
        {QStringLiteral("e"), 10, {"e", "b", "c", "d"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(OwnerPickerSections::updatedRecentOwnerIds(recent, c.picked, me, c.limit), c.expected)
            << c.picked.value_or("-").toStdString() << ' ' << c.limit;
    // Only the picked id is taken out of its old place; other duplicates, here "b", are left
    // alone.
    EXPECT_EQ(OwnerPickerSections::updatedRecentOwnerIds({"b", "x", "b"}, QStringLiteral("x"), std::nullopt, 5),
              (QStringList{"x", "b", "b"}));
}
