/*
 * Covers records and rules around a workspace, and above all how strictly each record is read:
 * verticals refuse a wrong type, events drop unreadable optional fields, and feature flags fall
 * back to off. The event rules turn start and end into a running window. For links, tagged writes
 * the workspace into the ws parameter, workspaceId reads it back, and decide weighs it against the
 * active workspace and the memberships. The sign-up body draws its references from a
 * SignupProvenance.
 */
#include "Models/Account/SelfServeSignup.h"
#include "Models/Account/Verticals.h"
#include "Models/Account/WorkspaceEvents.h"
#include "Models/Account/WorkspaceFeatures.h"
#include "Support/Coding/WireText.h"

#include "../KeyEdits.h"

#include <QUrlQuery>

using namespace talvo;
using namespace talvo::models;
using namespace talvo::models::testing;

namespace {

// One date is in milliseconds and the other an ISO text, so decoding this record covers both
// forms.
const QByteArray kVertical = R"({"id":"v1","label":"Nautica","color":"teal","icon":"i-lucide-ship","sortOrder":2,
  "archived":false,"createdAt":1764583200000,"updatedAt":"2026-12-02T09:00:00Z"})";

// The result is dereferenced unchecked, so pass only literals that are valid ISO dates.
Date eventClock(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

} // namespace

TEST(VerticalCoding, StrictRecordsAndThePalette)
{
    const auto vertical = decode<Vertical>(kVertical);
    EXPECT_EQ(vertical.updatedAt, eventClock("2026-12-02T09:00:00Z"));
    EXPECT_EQ(decode<Vertical>(encodeJson(vertical)), vertical);
    // Each row changes one key and says whether the record still decodes. A date may be empty but
    // not unreadable, and the other fields shown must have their proper type. A colour name
    // outside the palette is accepted, so one unknown colour does not cost the whole record.
    expectEdits<Vertical>(kVertical,
                          {
                              {"createdAt", nullptr, true},
                              {"updatedAt", "null", true},
                              {"updatedAt", R"("ieri")", false},
                              {"sortOrder", "null", false},
                              {"archived", R"("false")", false},
                              {"color", R"("Fucsia chiaro")", true},
                              {"icon", nullptr, false},
                              {"label", "3", false},
                          });
    auto undated = vertical;
    undated.createdAt.reset();
    undated.updatedAt.reset();
    EXPECT_EQ(encodedKeys(undated), (QStringList{"id", "label", "color", "icon", "sortOrder", "archived"}));

    // An insert without a sort order leaves the key out. The icon is required: the JSON below
    // without it is refused.
    EXPECT_EQ(encodeJson(VerticalInsert{"Legale", "blue", "i-lucide-scale", std::nullopt}),
              R"({"label":"Legale","color":"blue","icon":"i-lucide-scale"})");
    decodeFailure<VerticalInsert>(R"({"label":"Legale","color":"blue"})");
    // A patch writes only the fields that were set, so an untouched one is an empty object. A null
    // label reads as no change, not as a request to clear it, while a wrong type is still refused.
    EXPECT_EQ(encodeJson(VerticalPatch{}), "{}");
    VerticalPatch retire;
    retire.archived = true;
    EXPECT_EQ(encodeJson(retire), R"({"archived":true})");
    EXPECT_EQ(decode<VerticalPatch>(R"({"label":null})"), VerticalPatch{});
    decodeFailure<VerticalPatch>(R"({"sortOrder":"1"})");

    // Wire names must match exactly, capitals included.
    EXPECT_EQ(caseFromWire<VerticalColor>(QStringLiteral("cyan")), VerticalColor::cyan);
    EXPECT_EQ(caseFromWire<VerticalColor>(QStringLiteral("Blue")), std::nullopt);
    EXPECT_EQ(caseFromWire<VerticalColor>(QStringLiteral("magenta")), std::nullopt);
    const auto palette = allCases<VerticalColor>();
    // The size and both ends are fixed here, so adding a colour or moving the first or last one
    // shows up.
    ASSERT_EQ(palette.size(), 10);
    EXPECT_EQ(palette.first(), VerticalColor::neutral);
    EXPECT_EQ(palette.last(), VerticalColor::cyan);
}

TEST(WorkspaceEventCoding, LenientFieldsAndTheCurrentEventAnswer)
{
    const auto event = decode<WorkspaceEvent>(R"({"slug":"fiera-26","name":"Fiera","startsAt":"domani",
      "endsAt":1764583200000,"lat":"45.4","lng":9.19,"radiusMeters":250.5,"eventUrl":"https://fiera.example/26",
      "listMemberCount":12,"knownCount":null})");
    EXPECT_FALSE(event.startsAt);
    // The instant is the event's own readable end, yet without a readable start the event does not
    // count as running.
    EXPECT_FALSE(event.isRunning(Date::fromMilliseconds(1764583200000.0)));
    EXPECT_FALSE(event.lat);
    EXPECT_EQ(event.lng, 9.19);
    // 250.5 is not a whole number, so it is dropped and not rounded.
    EXPECT_FALSE(event.radiusMeters);
    EXPECT_EQ(event.listMemberCount, 12);
    EXPECT_EQ(event.eventURL(), QUrl(QStringLiteral("https://fiera.example/26")));
    EXPECT_EQ(decode<WorkspaceEvent>(encodeJson(event)), event);
    // Slug and name are the strict part of an event: a missing slug or a name of the wrong type
    // fails the decode.
    decodeFailure<WorkspaceEvent>(R"({"name":"senza slug"})");
    decodeFailure<WorkspaceEvent>(R"({"slug":"s","name":7})");

    // An event without its slug would fail on its own, but inside this answer it reads as no
    // event. Only a body that is not an object is refused.
    EXPECT_FALSE(decode<CurrentEventResponse>(R"({"event":{"name":"Fiera"}})").event);
    EXPECT_FALSE(decode<CurrentEventResponse>("{}").event);
    EXPECT_EQ(encodeJson(CurrentEventResponse{}), "{}");
    EXPECT_EQ(decode<CurrentEventResponse>(R"({"event":{"slug":"s","name":"n"}})").event->slug, "s");
    decodeFailure<CurrentEventResponse>("[]");

    WorkspaceEvent link{"s", "n"};
    // An empty or malformed address gives no URL at all, so callers need not test for an invalid
    // one.
    for (const char* text : {"", "http://[bad"}) {
        link.eventUrl = QString::fromUtf8(text);
        EXPECT_FALSE(link.eventURL()) << text;
    }
}

TEST(WorkspaceEventRules, RunningWindowIncludesBothBounds)
{
    WorkspaceEvent open{"s", "n"};
    // The window opens two hours before the start and closes two hours after the end. Without an
    // end, twelve hours after the start is assumed: 10:00 gives 22:00, so this event runs from
    // 08:00 to midnight.
    open.startsAt = eventClock("2026-12-16T10:00:00Z");
    WorkspaceEvent bounded = open;
    bounded.endsAt = eventClock("2026-12-16T12:00:00Z");
    // The end is used as it stands even though it precedes the start: 07:00 plus two hours is
    // 09:00, which leaves 08:00 to 09:00.
    WorkspaceEvent reversed = open;
    reversed.endsAt = eventClock("2026-12-16T07:00:00Z"); // before its start: a short window

    const struct {
        const WorkspaceEvent* event;
        const char* at;
        bool running;
    } rows[] = {
        {&open, "2026-12-16T07:59:59Z", false},    {&open, "2026-12-16T08:00:00Z", true},
        {&open, "2026-12-17T00:00:00Z", true},     {&open, "2026-12-17T00:00:01Z", false},
        {&bounded, "2026-12-16T08:00:00Z", true},  {&bounded, "2026-12-16T14:00:00Z", true},
        {&bounded, "2026-12-16T14:00:01Z", false}, {&reversed, "2026-12-16T07:59:59Z", false},
        {&reversed, "2026-12-16T09:00:00Z", true}, {&reversed, "2026-12-16T09:00:01Z", false},
    };
    for (const auto& row : rows)
        EXPECT_EQ(row.event->isRunning(eventClock(row.at)), row.running) << row.at;
    EXPECT_EQ(open.effectiveEndsAt(), eventClock("2026-12-16T22:00:00Z"));
    // With no start and no end there is nothing to derive an end from.
    EXPECT_FALSE(WorkspaceEvent{}.effectiveEndsAt());
}

TEST(WorkspaceLinkRules, DecisionsFollowTheMemberships)
{
    using namespace WorkspaceLinkDecision;
    const WorkspaceMembership w1{"w1", QStringLiteral("Alpha"), QStringLiteral("admin")};
    const WorkspaceMembership w2{"w2", QStringLiteral("Beta"), QStringLiteral("member")};
    const std::optional<QString> none;
    // The id from the link is trimmed, and a blank one counts as no request. With no active
    // workspace, or an empty one, the link simply opens. The active id is compared as given, so "
    // w2" does not equal w2 and leads to an offer to switch. When the ids differ, membership
    // decides: OfferSwitch carries the whole membership, Unavailable only the trimmed id.
    const struct {
        std::optional<QString> link;
        std::optional<QString> active;
        QList<WorkspaceMembership> memberships;
        Decision decision;
    } rows[] = {
        {none, "w1", {w1, w2}, Open{}},
        {"  \n", "w1", {w1, w2}, Open{}},
        {" w2 ", "w2", {w1, w2}, Open{}},
        {"w2", none, {w1, w2}, Open{}},
        {"w2", "", {w1, w2}, Open{}},
        {"w2", " w2", {w1, w2}, OfferSwitch{w2}},
        {"w2", " w2", {w1}, Unavailable{"w2"}},
        {"w2", "w1", {w1, w2}, OfferSwitch{w2}},
        {" w2\t", "w1", {w1}, Unavailable{"w2"}},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(decide(row.link, row.active, row.memberships) == row.decision)
            << row.link.value_or("(none)").toStdString() << " / " << row.active.value_or("(none)").toStdString();
}

TEST(WorkspaceLinkRules, TaggingAndReadingTheWorkspaceParameter)
{
    using namespace WorkspaceLinkDecision;
    const QUrl link(QStringLiteral("QUENTA://deal/7?a=1&ws=old&b=2"));
    const QUrl tagged = WorkspaceLinkDecision::tagged(link, QStringLiteral(" w2 "));
    // The old ws value is removed and the new one added at the end, trimmed; the other parameters
    // keep their order.
    const QList<QPair<QString, QString>> items = QUrlQuery(tagged).queryItems();
    EXPECT_EQ(items, (QList<QPair<QString, QString>>{{"a", "1"}, {"b", "2"}, {"ws", "w2"}}));
    EXPECT_EQ(tagged.path(), "/7");
    EXPECT_EQ(WorkspaceLinkDecision::workspaceId(tagged), "w2");
    EXPECT_EQ(
        WorkspaceLinkDecision::tagged(QUrl(QStringLiteral("quenta://today")), QStringLiteral("org:w.3_x-y")).query(),
        "ws=org:w.3_x-y");

    // 128 characters is the longest id accepted; 129 is refused below.
    const QString longest = QString(128, QLatin1Char('a'));
    EXPECT_EQ(QUrlQuery(WorkspaceLinkDecision::tagged(link, longest)).queryItemValue("ws"), longest);
    // A refused id returns the link as it was, with its old ws value still in place. The one with
    // an ampersand shows that an id cannot bring in a second parameter.
    for (const QString& refused : {QStringLiteral("-w2"), QString(129, QLatin1Char('a')), QStringLiteral("w 2"),
                                   QStringLiteral("w2&x=1"), QString()})
        EXPECT_EQ(WorkspaceLinkDecision::tagged(link, refused), link) << refused.toStdString();
    EXPECT_EQ(WorkspaceLinkDecision::tagged(link, std::nullopt), link);
    // Web links are not tagged, although workspaceId below does read the parameter from one.
    const QUrl web(QStringLiteral("https://app.example/deal/7?ws=old"));
    EXPECT_EQ(WorkspaceLinkDecision::tagged(web, QStringLiteral("w2")), web);

    // The first ws counts even when empty; the reader does not go on to the w2 after it. Percent
    // escapes are decoded but the space is kept, as decide does its own trimming. The name must
    // match whole, so wsx is not ws.
    const struct {
        const char* link;
        std::optional<QString> id;
    } reads[] = {
        {"quenta://deal/7?ws=&ws=w2", std::nullopt},
        {"https://app.example/x?a=1&ws=%20w3", " w3"},
        {"quenta://deal/7", std::nullopt},
        {"quenta://deal/7?wsx=1", std::nullopt},
    };
    for (const auto& row : reads)
        EXPECT_EQ(WorkspaceLinkDecision::workspaceId(QUrl(QString::fromUtf8(row.link))), row.id) << row.link;
}

TEST(SelfServeSignupCoding, ReferencesComeFromTheProvenance)
{
    EXPECT_EQ(encodeJson(SelfServeSignupBody::make("Ostrel", std::nullopt, std::nullopt, std::nullopt)),
              R"({"workspaceName":"Ostrel"})");

    // No card handle is set, yet the body has a cardRef, because the event's handle stands in for
    // it. The inviter's name is not sent. inv-1 is far too short for a token and still goes out,
    // so make applies no reference rules.
    SignupProvenance fromEvent;
    fromEvent.eventRef = SignupEventRef{"ada", "fiera-26"};
    fromEvent.inviteRef = QStringLiteral("inv-1");
    fromEvent.inviterName = QStringLiteral("Ada");
    EXPECT_EQ(
        encodeJson(SelfServeSignupBody::make("Ostrel", QStringLiteral("it-IT"), QStringLiteral("EUR"), fromEvent)),
        R"({"workspaceName":"Ostrel","locale":"it-IT","currency":"EUR","eventRef":{"handle":"ada","slug":"fiera-26"},)"
        R"("inviteRef":"inv-1","cardRef":{"handle":"ada"}})");

    SignupProvenance both = fromEvent;
    both.cardHandle = QStringLiteral("bruno");
    both.listRef = QStringLiteral("lista");
    both.shareRef = QStringLiteral("share");
    const auto body = SelfServeSignupBody::make("Ostrel", std::nullopt, std::nullopt, both);
    // With a card handle of its own the record no longer borrows the event's, so bruno is sent and
    // not ada.
    EXPECT_EQ(body.cardRef, SignupCardRef{"bruno"});
    EXPECT_EQ(decode<SelfServeSignupBody>(encodeJson(body)), body);
    // The workspace name is the one field a sign-up cannot do without.
    decodeFailure<SelfServeSignupBody>(R"({"locale":"it-IT"})");

    EXPECT_EQ(decode<SelfServeSignupResponse>(R"({"workspaceId":"w9"})"),
              (SelfServeSignupResponse{"w9", std::nullopt}));
    EXPECT_EQ(decode<SelfServeSignupResponse>(R"({"workspaceId":"w9","name":null})").name, std::nullopt);
    decodeFailure<SelfServeSignupResponse>(R"({"name":"Ostrel"})");
}

TEST(WorkspaceFeaturesCoding, UnreadableFlagsAreOff)
{
    // Only a JSON true switches a flag on; the text "true" and the number 1 do not. Each flag is
    // read on its own, and unknown keys are ignored.
    const struct {
        const char* json;
        WorkspaceFeatures features;
    } rows[] = {
        {"{}", {false, false, false}},
        {R"({"priceLists":true,"assets":"true"})", {true, false, false}},
        {R"({"priceLists":1,"billora":true,"assets":null})", {false, true, false}},
        {R"({"priceLists":true,"billora":true,"assets":true,"extra":[]})", {true, true, true}},
    };
    for (const auto& row : rows)
        EXPECT_EQ(decode<WorkspaceFeatures>(row.json), row.features) << row.json;
    EXPECT_EQ(encodeJson(WorkspaceFeatures{}), R"({"priceLists":false,"billora":false,"assets":false})");
    // The leniency covers the flags and not the body: anything but an object fails, so a broken
    // answer is not mistaken for a workspace with everything off.
    decodeFailure<WorkspaceFeatures>("[]");
    decodeFailure<WorkspaceFeatures>("true");
}
