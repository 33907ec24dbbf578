/*
 * Checks how meeting ids are built and read back, when a meeting counts as active or imminent, and
 * which URLs and texts yield a conference link. Most tests walk a table, and SCOPED_TRACE names
 * the failing row where the values alone would not. The last test covers the cache in front of the
 * text search, using its count of searches to tell a remembered answer from a fresh one.
 */
#include "MeetingCapture/Detection/ConferenceLink.h"
#include "MeetingCapture/Detection/DetectedMeeting.h"

#include "DetectionPrinters.h"

#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace talvo;
using namespace talvo::capture;
using namespace talvo::meeting;

namespace {

// The start date is fixed, so two meetings built for the same bundle identifier compare equal. The
// origin is set explicitly because a default-built meeting is expected to count as a calendar one,
// as DerivedProperties shows.
DetectedMeeting appMeeting(const QString& bundleIdentifier)
{
    DetectedMeeting m;
    m.id = DetectedMeeting::runningAppId(bundleIdentifier);
    m.title = QStringLiteral("Riunione su Zoom");
    m.startDate = Date::fromSecondsSince1970(1714557600);
    m.origin = DetectedMeeting::Origin::runningApp;
    return m;
}

} // namespace

TEST(DetectedMeeting, ACalendarIdNamesTheEventAndTheOccurrence)
{
    struct Case {
        double start;
        const char* expected;
    };
    // The start is written with at least one decimal and no more digits than it needs: 1714557600
    // gives "1714557600.0", and 0.1 stays "0.1" although a double cannot hold it exactly. Changing
    // this format would change the id of the same occurrence.
    for (const Case c :
         {Case{1714557600.0, "evt:1714557600.0"}, Case{1714557600.5, "evt:1714557600.5"},
          Case{1714557600.125, "evt:1714557600.125"}, Case{-86400.0, "evt:-86400.0"}, Case{0.1, "evt:0.1"}}) {
        EXPECT_EQ(DetectedMeeting::calendarId(QStringLiteral("evt"), Date::fromSecondsSince1970(c.start)),
                  QLatin1String(c.expected));
    }
    // Two occurrences of one recurring event differ.
    EXPECT_NE(DetectedMeeting::calendarId(QStringLiteral("evt"), Date::fromSecondsSince1970(1714557600)),
              DetectedMeeting::calendarId(QStringLiteral("evt"), Date::fromSecondsSince1970(1715162400)));

    // Without an event identifier a random one stands in, new at every query.
    const QString first = DetectedMeeting::calendarId(std::nullopt, Date::fromSecondsSince1970(1714557600));
    const QString second = DetectedMeeting::calendarId(std::nullopt, Date::fromSecondsSince1970(1714557600));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9A-F]{8}(-[0-9A-F]{4}){3}-[0-9A-F]{12}:1714557600\\.0$"))
                    .match(first)
                    .hasMatch())
        << first.toStdString();
    // Both ids have the same start, so only the random part differs. Such an id cannot be used to
    // recognise the meeting at a later query.
    EXPECT_NE(first, second);
}

TEST(DetectedMeeting, DerivedProperties)
{
    const DetectedMeeting zoom = appMeeting(QStringLiteral("us.zoom.xos"));
    EXPECT_EQ(zoom.id, QStringLiteral("app:us.zoom.xos"));
    EXPECT_EQ(zoom.runningAppBundleID(), QStringLiteral("us.zoom.xos"));
    EXPECT_EQ(zoom.rosterMeeting().fromCalendar, false);

    // A calendar event whose identifier happens to begin with "app:".
    DetectedMeeting calendar;
    // The id has the prefix of a running app but the origin was left at its default, so the prefix
    // alone must not yield a bundle identifier.
    calendar.id = QStringLiteral("app:us.zoom.xos:1714557600.0");
    calendar.attendees = {
        MeetingAttendee(QStringLiteral("Anna"), std::nullopt, false, std::nullopt, MeetingAttendee::Source::calendar),
        MeetingAttendee(QStringLiteral("Luca"), QStringLiteral("luca@x.it"), false, std::nullopt,
                        MeetingAttendee::Source::calendar)};
    EXPECT_EQ(calendar.runningAppBundleID(), std::nullopt);
    EXPECT_EQ(calendar.attendeeNames(), (QStringList{QStringLiteral("Anna"), QStringLiteral("Luca")}));
    EXPECT_EQ(calendar.rosterMeeting().attendees, calendar.attendees);
    EXPECT_TRUE(calendar.rosterMeeting().fromCalendar);
}

TEST(DetectedMeeting, SameIdIsTheSameMeetingButNotAnEqualValue)
{
    DetectedMeeting a = appMeeting(QStringLiteral("us.zoom.xos"));
    DetectedMeeting b = a;
    EXPECT_EQ(a, b);
    // Only the title changes. Comparing ids still finds the same meeting, while comparing whole
    // values notices that something about it is new.
    b.title = QStringLiteral("Riunione su Zoom Workplace");
    EXPECT_EQ(a.id, b.id);
    EXPECT_NE(a, b);
}

TEST(DetectedMeeting, ActiveOrImminent)
{
    const Date now = Date::fromSecondsSince1970(1714557600);
    struct Case {
        // Offsets are in seconds from now: a negative start is already past, and an absent end
        // leaves endDate unset.
        const char* name;
        double startIn;
        std::optional<double> endIn;
        bool expected;
    };
    // Both edges are pinned. A start exactly 300 s ahead is still imminent and 301 s is not, while
    // an end equal to now already counts as over.
    const std::vector<Case> cases{
        {"starts in five minutes", 300, 3600, true},
        {"starts in five minutes and a second", 301, 3600, false},
        {"under way", -600, 600, true},
        {"ends now", -600, 0, false},
        {"started, no end: never ends", -600, std::nullopt, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DetectedMeeting m;
        m.startDate = now.addingSeconds(c.startIn);
        if (c.endIn)
            m.endDate = now.addingSeconds(*c.endIn);
        EXPECT_EQ(m.isActiveOrImminent(now), c.expected);
    }
}

// ---------------------------------------------------------------- conference links

TEST(ConferenceLink, KnowsTheConferenceHostsAndTheirSubdomainsOnly)
{
    struct Case {
        const char* url;
        bool conference;
    };
    // Only the host decides. A known name in the path, before an "@" or at the front of a longer
    // domain does not count, and a subdomain must be split off by a dot, so "notzoom.us" fails.
    // Letter case is ignored and the scheme need not be a web one, but a mailto address has no
    // host. For Google and Microsoft the bare domain is not enough.
    const std::vector<Case> cases{
        {"https://zoom.us/j/123", true},
        {"https://acme.zoom.us/j/123", true},
        {"https://ZOOM.US/j/123", true},
        {"https://notzoom.us/j/123", false},
        {"https://zoom.us.example.com/j/1", false},
        {"https://example.com/zoom.us", false},
        {"https://zoom.us@evil.example/j/1", false},
        {"https://meet.google.com/abc-defg-hij", true},
        {"https://google.com/meet", false},
        {"https://calendar.google.com/event", false},
        {"https://teams.microsoft.com/l/meetup-join/1", true},
        {"https://microsoft.com/teams", false},
        {"https://teams.live.com/meet/1", true},
        {"https://acme.webex.com/meet/x", true},
        {"https://whereby.com/stanza", true},
        {"https://global.gotomeeting.com/join/1", true},
        {"https://bluejeans.com/123", true},
        {"mailto:anna@zoom.us", false},
        {"zoommtg://zoom.us/join?confno=1", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(ConferenceLink::isConferenceURL(QUrl(QString::fromUtf8(c.url))), c.conference);
    }
}

TEST(ConferenceLink, FindsTheFirstConferenceLinkInAText)
{
    struct Case {
        const char* text;
        const char* expected; // null: none
    };
    const std::vector<Case> cases{
        {"Entra: https://zoom.us/j/123?pwd=abc.", "https://zoom.us/j/123?pwd=abc"},
        {"meet.google.com/abc-defg-hij", "https://meet.google.com/abc-defg-hij"},
        {"Sede: https://maps.example.com/x poi https://teams.microsoft.com/l/1 o https://zoom.us/j/2",
         "https://teams.microsoft.com/l/1"},
        {"(vedi https://acme.webex.com/meet/anna)", "https://acme.webex.com/meet/anna"},
        {"<https://teams.microsoft.com/l/meetup-join/19%3ameeting_X%40thread.v2/0?context=%7b%7d>",
         "https://teams.microsoft.com/l/meetup-join/19%3ameeting_X%40thread.v2/0?context=%7b%7d"},
        {"<a href=\"https://meet.google.com/xyz-abcd-efg\">Partecipa</a>", "https://meet.google.com/xyz-abcd-efg"},
        {"Zoom:\nwww.zoom.us/j/55", "https://www.zoom.us/j/55"},
        {"scrivi a anna@zoom.us o a mario.rossi@meet.google.com", nullptr},
        {"notzoom.us/j/1 e zoomzoom.us", nullptr},
        {"Sala riunioni 3, secondo piano", nullptr},
        {"", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto found = ConferenceLink::firstLink(QString::fromUtf8(c.text));
        if (!c.expected) {
            // GoogleTest evaluates the streamed message only on failure, which here means a link
            // was found, so the dereference is valid.
            EXPECT_FALSE(found.has_value()) << found->toString().toStdString();
        } else {
            // ASSERT rather than EXPECT: it leaves the test before the next line could dereference
            // an empty optional.
            ASSERT_TRUE(found.has_value());
            EXPECT_EQ(*found, QUrl(QString::fromUtf8(c.expected)));
        }
    }
}

TEST(ConferenceLinkCache, SearchesEachTextOnceAndEmptiesWhenFull)
{
    ConferenceLinkCache cache;
    EXPECT_EQ(cache.link(QStringLiteral("Sala 3")), std::nullopt);
    EXPECT_EQ(cache.link(QStringLiteral("Sala 3")), std::nullopt);
    EXPECT_EQ(cache.searches(), 1) << "a text without a link is remembered too";

    // Starting at 1 adds 511 texts to the "Sala 3" already stored, which fills the cache to
    // exactly 512 without emptying it.
    for (int i = 1; i < ConferenceLinkCache::capacity; ++i)
        cache.link(QStringLiteral("https://zoom.us/j/%1").arg(i));
    EXPECT_EQ(cache.size(), 512);
    // This text is already stored, so the answer comes back without raising the count of searches.
    EXPECT_EQ(cache.link(QStringLiteral("https://zoom.us/j/7")), QUrl(QStringLiteral("https://zoom.us/j/7")));
    EXPECT_EQ(cache.searches(), 512);

    // The 513th text empties the cache before it is stored.
    cache.link(QStringLiteral("nuovo testo"));
    EXPECT_EQ(cache.size(), 1);
    // "Sala 3" went with the rest when the cache was emptied, so it is searched again: 512, then
    // 513 for the new text, then 514.
    cache.link(QStringLiteral("Sala 3"));
    EXPECT_EQ(cache.searches(), 514);
}
