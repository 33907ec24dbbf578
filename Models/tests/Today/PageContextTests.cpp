/*
 * Checks which context items, called capsules, go with a conversation and which page fields they
 * become. One group of functions chooses capsules from optional ids, another carries them over to
 * a day, and the last turns a list and a set of removed positions into fields. The day governs the
 * rest: while it is kept, records are left out, and once it is removed, the items that hang on it
 * go too. Order matters in the lists, since removal works by position.
 */
#include "Models/Today/PageContext.h"

#include <gtest/gtest.h>

using namespace talvo::models;
using PageCapsule = OggiContextCapsule;
namespace pagectx = talvo::models::OggiThreadContext;

namespace {
const QString kPageContextDay = QStringLiteral("2025-03-10");
} // namespace

TEST(PageContext, CapsuleSelection)
{
    const auto none = std::optional<QString>();
    // Wraps a literal in an optional that holds a value, so text("") is present but empty while
    // none is absent. The functions are expected to treat both as no id.
    const auto text = [](const char* t) { return std::optional<QString>(QString::fromUtf8(t)); };
    // A message takes precedence over the deal given beside it, and it brings the day and the
    // recap along.
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, text("m1"), text("d1"), none, text("r1")),
              (QList<PageCapsule>{PageCapsule::day(kPageContextDay), PageCapsule::topMessage("m1"),
                                  PageCapsule::recap("r1")}));
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, text("m1"), none, none, text("")),
              (QList<PageCapsule>{PageCapsule::day(kPageContextDay), PageCapsule::topMessage("m1")}));
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, text(" "), none, none, none),
              (QList<PageCapsule>{PageCapsule::day(kPageContextDay), PageCapsule::topMessage(" ")}))
        << "a space is content";
    // With no usable message the record stands alone, without day or recap, and a deal is
    // preferred to a contact.
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, text(""), text("d1"), text("c1"), text("r1")),
              (QList<PageCapsule>{PageCapsule::record("deal", "d1")}));
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, none, none, text("c1"), none),
              (QList<PageCapsule>{PageCapsule::record("contact", "c1")}));
    // A recap without a message is dropped, which leaves the day.
    EXPECT_EQ(pagectx::messageCapsules(kPageContextDay, none, none, none, text("r1")),
              (QList<PageCapsule>{PageCapsule::day(kPageContextDay)}));

    EXPECT_EQ(pagectx::dayCapsules(kPageContextDay, text("e1")),
              (QList<PageCapsule>{PageCapsule::day(kPageContextDay), PageCapsule::nextEvent("e1")}));
    EXPECT_EQ(pagectx::dayCapsules(kPageContextDay, text("")), (QList<PageCapsule>{PageCapsule::day(kPageContextDay)}));
    EXPECT_EQ(pagectx::subjectCapsule(text(""), text("c1")), PageCapsule::record("contact", "c1"));
    EXPECT_FALSE(pagectx::subjectCapsule(none, text("")));

    // The kind must match exactly: "Deal" with a capital and the unlisted "quote" give an empty
    // list, as does a missing kind or an empty id.
    EXPECT_EQ(pagectx::recordCapsules(text("company"), text("k1")),
              (QList<PageCapsule>{PageCapsule::record("company", "k1")}));
    EXPECT_TRUE(pagectx::recordCapsules(text("Deal"), text("d1")).isEmpty());
    EXPECT_TRUE(pagectx::recordCapsules(text("quote"), text("q1")).isEmpty());
    EXPECT_TRUE(pagectx::recordCapsules(text("deal"), text("")).isEmpty());
    EXPECT_TRUE(pagectx::recordCapsules(none, text("d1")).isEmpty());

    // Message and recap are not carried over, the next event is, and a day is put in front because
    // the list has none.
    EXPECT_EQ(
        pagectx::carriedCapsules(
            {PageCapsule::topMessage("m1"), PageCapsule::nextEvent("e1"), PageCapsule::recap("r1")}, kPageContextDay),
        (QList<PageCapsule>{PageCapsule::day(kPageContextDay), PageCapsule::nextEvent("e1")}));
    // A day already in the list keeps its place and its value, even when it differs from the day
    // passed in.
    EXPECT_EQ(pagectx::carriedCapsules({PageCapsule::nextEvent("e1"), PageCapsule::day("altro")}, kPageContextDay),
              (QList<PageCapsule>{PageCapsule::nextEvent("e1"), PageCapsule::day("altro")}));
}

TEST(PageContext, KeptIndicesNeverMixTheDayWithRecords)
{
    // In the mixed list the day at 0 wins over the record at 2, giving {0, 1}. Removing the day
    // drops the message as well and leaves {2}. A list that had no day from the start keeps
    // messages and records together. Removed positions outside the list, such as 99 and -1, are
    // ignored.
    const QList<PageCapsule> mixed = {PageCapsule::day(kPageContextDay), PageCapsule::topMessage("m1"),
                                      PageCapsule::record("deal", "d1")};
    const QList<PageCapsule> noDay = {PageCapsule::topMessage("m1"), PageCapsule::record("deal", "d1"),
                                      PageCapsule::recap("r1")};
    struct Case {
        QList<PageCapsule> capsules;
        QSet<qint64> removed;
        QList<qint64> kept;
    };
    const Case cases[] = {
        {mixed, {0}, {2}},      {mixed, {}, {0, 1}},  {mixed, {1, 99, -1}, {0}},
        {noDay, {}, {0, 1, 2}}, {noDay, {2}, {0, 1}}, {{}, {0}, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(pagectx::keptIndices(c.capsules, c.removed), c.kept) << c.capsules.size() << ' ' << c.removed.size();
}

TEST(PageContext, FieldsFollowTheKeptCapsules)
{
    const QList<PageCapsule> capsules = {PageCapsule::day(kPageContextDay), PageCapsule::nextEvent("e1"),
                                         PageCapsule::topMessage("m1"), PageCapsule::recap("r1")};
    const OggiPageContextFields full = pagectx::pageContext(capsules, {});
    EXPECT_EQ(full, (OggiPageContextFields{"today", kPageContextDay, kPageContextDay, "m1", "e1", "r1"}));
    EXPECT_FALSE(pagectx::pageContext(capsules, {3}).recapId);
    // Removing the day takes the event, message and recap with it, so the fields equal a
    // default-built value.
    const OggiPageContextFields noDay = pagectx::pageContext(capsules, {0});
    EXPECT_TRUE(noDay.isEmpty());
    EXPECT_EQ(noDay, OggiPageContextFields{});

    const QList<PageCapsule> twoMessages = {PageCapsule::day(kPageContextDay), PageCapsule::topMessage("m1"),
                                            PageCapsule::topMessage("m2")};
    // When two messages are kept, the later one sets the field.
    EXPECT_EQ(pagectx::pageContext(twoMessages, {}).topMessageId, QStringLiteral("m2"));

    const QList<PageCapsule> withRecords = {PageCapsule::day(kPageContextDay), PageCapsule::record("contact", "c1"),
                                            PageCapsule::record("deal", "d1")};
    // With the day removed both records are kept, and here the first one decides the page, unlike
    // with messages.
    EXPECT_EQ(pagectx::pageContext(withRecords, {0}), (OggiPageContextFields{"contact", "c1"}));
}
