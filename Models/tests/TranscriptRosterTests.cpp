/*
 * Pins down how a roster of meeting participants is put together and how it becomes the speaker
 * labels of a transcript. SpeakerRoster::make combines the meeting, the signed-in user, a name
 * setting and an earlier roster: it settles who "me" is, sets colleagues aside, and picks a
 * counterpart when a calendar meeting leaves exactly one external person. A choice made by hand
 * lives in the roster itself, so it survives a rebuild when the old roster is passed as the last
 * argument. The first tests cover the rules this rests on: e-mail normalisation, identity and
 * display names.
 */
#include "Models/Meeting/SpeakerRoster.h"
#include "Support/Texts.h"

#include <gtest/gtest.h>

using namespace talvo::meeting;

namespace {

using Source = MeetingAttendee::Source;

// Goes through the constructor, so the name is trimmed and the e-mail normalised before a test
// sees them. A test that needs raw values has to assign the fields afterwards.
MeetingAttendee person(const QString& name, const std::optional<QString>& email, bool isSelf = false,
                       Source source = Source::calendar)
{
    return MeetingAttendee(name, email, isSelf, std::nullopt, source);
}

// The flag says whether the meeting comes from the calendar. make picks a counterpart by itself
// when it is true, while with false, as in appMeeting, it still counts the externals but names
// nobody.
RosterMeeting calendarMeeting(QList<MeetingAttendee> attendees) { return RosterMeeting{std::move(attendees), true}; }

RosterMeeting appMeeting(QList<MeetingAttendee> attendees) { return RosterMeeting{std::move(attendees), false}; }

} // namespace

TEST(SpeakerRoster, EmailNormalisation)
{
    struct Case {
        std::optional<QString> in;
        std::optional<QString> out;
    };
    // The text is trimmed first, then a "mailto:" in any letter case is removed, and what is left
    // is lower-cased and must contain an "@". So "mailto:" alone leaves nothing and gives no
    // address, and a space behind the prefix stays because the trim has already run.
    const Case cases[] = {
        {QStringLiteral("  Anna.Rossi@Cliente.IT \n"), QStringLiteral("anna.rossi@cliente.it")},
        {QStringLiteral("MAILTO:Luca@x.it"), QStringLiteral("luca@x.it")},
        {QStringLiteral("mailto: luca@x.it"), QStringLiteral(" luca@x.it")}, // nothing trimmed after the prefix
        {QStringLiteral("senza-chiocciola"), std::nullopt},
        {QStringLiteral("mailto:"), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QString(), std::nullopt},
        {std::nullopt, std::nullopt},
    };
    // The message tests c.in before reading it, since reading an empty optional is undefined
    // behaviour.
    for (const Case& c : cases)
        EXPECT_EQ(MeetingAttendee::normalizedEmail(c.in), c.out) << (c.in ? c.in->toStdString() : "<absent>");
}

TEST(SpeakerRoster, AttendeeIdentityFollowsTheEmailInAnyCase)
{
    const MeetingAttendee built = person(QStringLiteral("  Anna  "), QStringLiteral("Anna@X.it"));
    EXPECT_EQ(built.name, u"Anna");
    // The id is the e-mail in lower case. Without an e-mail the name in lower case takes its
    // place, as the next check shows.
    EXPECT_EQ(built.id(), u"anna@x.it");
    EXPECT_EQ(person(QStringLiteral("Carla Bianchi"), std::nullopt).id(), u"carla bianchi");

    MeetingAttendee stored = built;
    // Assigning the field skips the constructor's normalisation. The id evens out the letter case
    // but equality compares the stored text, so the two attendees are the same person and yet not
    // equal.
    stored.email = QStringLiteral("ANNA@X.IT"); // as a decoded attendee may hold it
    EXPECT_EQ(stored.id(), built.id());
    EXPECT_NE(stored, built);

    const SpeakerRoster roster({built, stored, person(QStringLiteral("Anna"), std::nullopt)}, std::nullopt,
                               std::nullopt, 0, false);
    const QList<MeetingAttendee> listed = roster.transcriptAttendees();
    ASSERT_EQ(listed.size(), 2);
    EXPECT_EQ(listed[0], built);
    EXPECT_EQ(listed[1].email, std::nullopt);
}

TEST(SpeakerRoster, SignedInUserDisplayName)
{
    struct Case {
        SignedInUser user;
        std::optional<QString> name;
    };
    const Case cases[] = {
        {SignedInUser(QStringLiteral("m@x.it"), QStringLiteral(" Marco Verdi "), QStringLiteral("M"), {}),
         QStringLiteral("Marco Verdi")},
        {SignedInUser(QStringLiteral("m@x.it"), QStringLiteral("  "), QStringLiteral(" Marco "),
                      QStringLiteral("Verdi")),
         QStringLiteral("Marco Verdi")},
        {SignedInUser(QStringLiteral("m@x.it"), {}, {}, QStringLiteral("Verdi")), QStringLiteral("Verdi")},
        {SignedInUser(QStringLiteral("marco_verdi@x.it"), {}, {}, {}), QStringLiteral("Marco Verdi")},
        {SignedInUser(QStringLiteral("anna.de-santis+crm@x.it"), {}, {}, {}), QStringLiteral("Anna De Santis Crm")},
        {SignedInUser(QStringLiteral("..@x.it"), {}, {}, {}), std::nullopt},
        {SignedInUser({}, {}, {}, {}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.user.displayName(), c.name);

    // Only the first letter changes; the first character is a whole grapheme.
    EXPECT_EQ(SignedInUser::displayName(QStringLiteral("mcDonald@x.it")), QStringLiteral("McDonald"));
    // Here the first letter is two code units, an "e" and a combining accent. Both have to stay
    // together when the letter is raised.
    EXPECT_EQ(SignedInUser::displayName(QStringLiteral("e\u0301lodie@x.it")), QStringLiteral("E\u0301lodie"));
    EXPECT_EQ(SignedInUser::displayName(QStringLiteral("@@")), std::nullopt);
}

TEST(SpeakerRoster, ExternalAttendeesLeaveOutTheUserAndColleagues)
{
    // Giulia shares the domain talvo.it with me and is left out as a colleague. Paolo has no
    // address to compare, so he counts as external.
    const MeetingAttendee me = person(QStringLiteral("Marco"), QStringLiteral("marco@talvo.it"), true, Source::account);
    const MeetingAttendee colleague = person(QStringLiteral("Giulia"), QStringLiteral("giulia@talvo.it"));
    const MeetingAttendee client = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const MeetingAttendee noEmail = person(QStringLiteral("Paolo"), std::nullopt);
    const SpeakerRoster roster({me, colleague, client, noEmail}, me, std::nullopt, 0, false);
    EXPECT_EQ(roster.externalAttendees(), (QList<MeetingAttendee>{client, noEmail}));

    // Two people at the same public provider are not colleagues.
    const MeetingAttendee privateMe =
        person(QStringLiteral("Marco"), QStringLiteral("marco@gmail.com"), true, Source::account);
    // The domains are equal here too, but gmail.com is on the public list, so the colleague rule
    // does not apply and Anna stays external.
    const MeetingAttendee gmailClient = person(QStringLiteral("Anna"), QStringLiteral("anna@gmail.com"));
    const SpeakerRoster publicRoster({privateMe, gmailClient}, privateMe, std::nullopt, 0, false);
    EXPECT_EQ(publicRoster.externalAttendees(), QList<MeetingAttendee>{gmailClient});

    // Without a `me` everybody but the self attendees is external.
    const SpeakerRoster anonymous({me, colleague}, std::nullopt, std::nullopt, 0, false);
    EXPECT_EQ(anonymous.externalAttendees(), QList<MeetingAttendee>{colleague});

    // The size is pinned, so a change to the list has to be made here as well. The entries must be
    // lower case because normalised addresses are, and a plain comparison would miss any other
    // spelling.
    EXPECT_EQ(SpeakerRoster::publicMailDomains().size(), 29);
    for (const auto& domain : SpeakerRoster::publicMailDomains())
        EXPECT_EQ(domain, domain.toLower());
    EXPECT_TRUE(SpeakerRoster::publicMailDomains().contains(QStringLiteral("libero.it")));
}

TEST(SpeakerRoster, CounterpartFromACalendarMeetingOnly)
{
    const SignedInUser user(QStringLiteral("marco@talvo.it"), QStringLiteral("Marco Verdi"), {}, {});
    // This is the same address as the account's in another letter case, under a different name. It
    // shows that the calendar's own entry gives way to the one made from the account.
    const MeetingAttendee selfInCalendar = person(QStringLiteral("marco"), QStringLiteral("Marco@talvo.it"), true);
    const MeetingAttendee colleague = person(QStringLiteral("Giulia"), QStringLiteral("giulia@talvo.it"));
    const MeetingAttendee anna = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const MeetingAttendee luca = person(QStringLiteral("Luca"), QStringLiteral("luca@cliente.it"));

    // Of the three attendees, the self entry is replaced by me and Giulia is a colleague. That
    // leaves Anna as the single external, so the count is 1 and she becomes the counterpart.
    const SpeakerRoster one =
        SpeakerRoster::make(calendarMeeting({selfInCalendar, colleague, anna}), user, std::nullopt, std::nullopt);
    ASSERT_TRUE(one.me);
    EXPECT_EQ(*one.me, person(QStringLiteral("Marco Verdi"), QStringLiteral("marco@talvo.it"), true, Source::account));
    // The new me is placed first, and the others keep their order.
    EXPECT_EQ(one.attendees, (QList<MeetingAttendee>{*one.me, colleague, anna}));
    EXPECT_EQ(one.counterpart, anna);
    EXPECT_EQ(one.knownExternalsCount, 1);
    EXPECT_FALSE(one.counterpartIsManual);
    EXPECT_EQ(one.speakerLabel(SpeakerTrack::microphone), u"Marco Verdi");
    EXPECT_EQ(one.speakerLabel(SpeakerTrack::system), u"Anna");
    EXPECT_EQ(one.counterpartDisclosure(), std::nullopt);

    // The same people in a meeting that is not from the calendar still count one external, but
    // nobody is named, so the system track gets the generic singular label.
    const SpeakerRoster fromApp =
        SpeakerRoster::make(appMeeting({selfInCalendar, colleague, anna}), user, std::nullopt, std::nullopt);
    EXPECT_EQ(fromApp.counterpart, std::nullopt);
    EXPECT_EQ(fromApp.knownExternalsCount, 1);
    EXPECT_EQ(fromApp.speakerLabel(SpeakerTrack::system), u"Interlocutore");

    // With two externals there is no telling whose voice is on the system track. No counterpart is
    // picked, the label turns plural, and a disclosure text becomes available that was absent
    // while Anna was named.
    const SpeakerRoster two = SpeakerRoster::make(calendarMeeting({anna, luca}), user, std::nullopt, std::nullopt);
    EXPECT_EQ(two.counterpart, std::nullopt);
    EXPECT_EQ(two.knownExternalsCount, 2);
    EXPECT_FALSE(two.counterpartIsSingular());
    EXPECT_EQ(two.speakerLabel(SpeakerTrack::system), u"Interlocutori");
    ASSERT_TRUE(two.counterpartDisclosure());
    // The expected text comes from the same lookup key, so rewording the message does not break
    // the test.
    EXPECT_EQ(*two.counterpartDisclosure(), talvo::text("capture.roster.counterpartDisclosure"));
}

TEST(SpeakerRoster, NameOfMeComesFromTheSettingThenTheAccountThenTheCalendar)
{
    // The calendar address differs from the account's, so each case shows which source the e-mail
    // was taken from.
    const MeetingAttendee selfInCalendar =
        person(QStringLiteral(" Marco dal calendario "), QStringLiteral("marco.cal@talvo.it"), true);
    const RosterMeeting meeting = calendarMeeting({selfInCalendar});
    const SignedInUser user(QStringLiteral("marco@talvo.it"), QStringLiteral("Marco Account"), {}, {});
    const SignedInUser noEmailUser({}, QStringLiteral("Marco Account"), {}, {});

    struct Case {
        std::optional<SignedInUser> user;
        std::optional<QString> selfName;
        QString name;
        std::optional<QString> email;
    };
    // Name and e-mail are settled separately. The name comes from the setting, then the account,
    // then the calendar; the e-mail from the account, then the calendar. The third case therefore
    // mixes the account's name with the calendar's address, and in the second a blank setting is
    // passed over as if it were absent.
    const Case cases[] = {
        {user, QStringLiteral("  Io Stesso "), QStringLiteral("Io Stesso"), QStringLiteral("marco@talvo.it")},
        {user, QStringLiteral("   "), QStringLiteral("Marco Account"), QStringLiteral("marco@talvo.it")},
        {noEmailUser, std::nullopt, QStringLiteral("Marco Account"), QStringLiteral("marco.cal@talvo.it")},
        {std::nullopt, std::nullopt, QStringLiteral("Marco dal calendario"), QStringLiteral("marco.cal@talvo.it")},
    };
    for (const Case& c : cases) {
        const SpeakerRoster roster = SpeakerRoster::make(meeting, c.user, c.selfName, std::nullopt);
        // This has to be an ASSERT, because the lines after it read through the optional.
        ASSERT_TRUE(roster.me) << c.name.toStdString();
        EXPECT_EQ(roster.me->name, c.name);
        EXPECT_EQ(roster.me->email, c.email);
        EXPECT_TRUE(roster.me->isSelf);
        EXPECT_EQ(roster.me->source, Source::account);
        EXPECT_EQ(roster.attendees.size(), 1) << "the calendar's self attendee is replaced by me";
    }

    // The e-mail local part gives the name when the account has none.
    const SpeakerRoster fromEmail = SpeakerRoster::make(
        std::nullopt, SignedInUser(QStringLiteral("anna_bianchi@talvo.it"), {}, {}, {}), std::nullopt, std::nullopt);
    // There is no meeting here at all, and the roster still gets a me, who is then the sole
    // attendee.
    ASSERT_TRUE(fromEmail.me);
    EXPECT_EQ(fromEmail.me->name, u"Anna Bianchi");
    EXPECT_EQ(fromEmail.attendees, QList<MeetingAttendee>{*fromEmail.me});
}

TEST(SpeakerRoster, WithoutAnyOwnNameThereIsNoMe)
{
    // The name is blank but the address is not. With no account and no setting, that address is
    // not turned into a name, so this entry cannot supply a me.
    const MeetingAttendee blankSelf = person(QStringLiteral("  "), QStringLiteral("me@talvo.it"), true);
    const MeetingAttendee client = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const RosterMeeting meeting = calendarMeeting({blankSelf, client});
    const SpeakerRoster roster = SpeakerRoster::make(meeting, std::nullopt, std::nullopt, std::nullopt);
    EXPECT_EQ(roster.me, std::nullopt);
    // With no me to put in its place, the calendar's self entry stays in the list unchanged. Its
    // self flag still keeps it from being counted as external, which is why the client is found as
    // counterpart below.
    EXPECT_EQ(roster.attendees, meeting.attendees);
    EXPECT_EQ(roster.speakerLabel(SpeakerTrack::microphone), u"Io");
    EXPECT_EQ(roster.counterpart, client);

    // An earlier roster's `me` stands in when no name is found.
    const SpeakerRoster earlier =
        SpeakerRoster::make(std::nullopt, std::nullopt, QStringLiteral("Marco"), std::nullopt);
    // The meeting is the one that gave no me a moment ago, so the me found now can come from
    // nowhere but the earlier roster.
    const SpeakerRoster again = SpeakerRoster::make(meeting, std::nullopt, std::nullopt, earlier);
    EXPECT_EQ(again.me, earlier.me);
    EXPECT_EQ(again.attendees.first(), *earlier.me);
}

TEST(SpeakerRoster, AHandChosenCounterpartSurvivesARebuild)
{
    const SignedInUser user(QStringLiteral("marco@talvo.it"), QStringLiteral("Marco"), {}, {});
    const MeetingAttendee anna = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const MeetingAttendee luca = person(QStringLiteral("Luca"), QStringLiteral("luca@cliente.it"));
    const RosterMeeting meeting = calendarMeeting({anna, luca});

    // Two externals mean the automatic choice is nobody. If Luca is the counterpart after the
    // rebuild, the hand-made choice must have been carried over.
    SpeakerRoster chosen = SpeakerRoster::make(meeting, user, std::nullopt, std::nullopt);
    // Setting a counterpart also marks it as manual, and make looks at that mark in the earlier
    // roster before choosing for itself.
    chosen.setCounterpart(luca);
    const SpeakerRoster rebuilt = SpeakerRoster::make(meeting, user, std::nullopt, chosen);
    EXPECT_EQ(rebuilt.counterpart, luca);
    EXPECT_TRUE(rebuilt.counterpartIsManual);
    EXPECT_EQ(rebuilt.speakerLabel(SpeakerTrack::system), u"Luca");

    // "Nobody" chosen by hand is kept too, even where one would be picked.
    SpeakerRoster nobody = SpeakerRoster::make(calendarMeeting({anna}), user, std::nullopt, std::nullopt);
    // Makes sure that the automatic choice would be Anna. Without that, finding nobody after the
    // rebuild would prove nothing.
    ASSERT_EQ(nobody.counterpart, anna);
    // An absent counterpart with the manual mark means "nobody, on purpose"; without the mark it
    // means that no choice was made. The two must not be merged.
    nobody.setCounterpart(std::nullopt);
    const SpeakerRoster rebuiltNobody = SpeakerRoster::make(calendarMeeting({anna}), user, std::nullopt, nobody);
    EXPECT_EQ(rebuiltNobody.counterpart, std::nullopt);
    EXPECT_TRUE(rebuiltNobody.counterpartIsManual);

    // Clearing gives the automatic choice back to the next rebuild, not to this roster.
    nobody.setCounterpart(luca);
    // Drops both the counterpart and the manual mark. With the mark gone, the rebuild below
    // chooses afresh and finds Anna again.
    nobody.clearCounterpart();
    EXPECT_EQ(nobody.counterpart, std::nullopt);
    EXPECT_FALSE(nobody.counterpartIsManual);
    EXPECT_EQ(SpeakerRoster::make(calendarMeeting({anna}), user, std::nullopt, nobody).counterpart, anna);
}

TEST(SpeakerRoster, FromAStoredAttendeeList)
{
    const MeetingAttendee me = person(QStringLiteral("Marco"), QStringLiteral("marco@talvo.it"), true, Source::account);
    const MeetingAttendee colleague = person(QStringLiteral("Giulia"), QStringLiteral("giulia@talvo.it"));
    const MeetingAttendee anna = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const MeetingAttendee luca = person(QStringLiteral("Luca"), QStringLiteral("luca@altro.it"));

    // Given a bare list, the constructor takes me from the self flag wherever it stands, here in
    // second place, and works out the counterpart and the count. Unlike make, it leaves the list
    // in its order.
    const SpeakerRoster single(QList<MeetingAttendee>{colleague, me, anna});
    EXPECT_EQ(single.me, me);
    EXPECT_EQ(single.counterpart, anna);
    EXPECT_EQ(single.knownExternalsCount, 1);
    EXPECT_EQ(single.attendees, (QList<MeetingAttendee>{colleague, me, anna}));

    // Anna and Luca are from two different firms, both foreign to me. Two externals leave the
    // counterpart open, as in make.
    const SpeakerRoster several(QList<MeetingAttendee>{me, anna, luca});
    EXPECT_EQ(several.counterpart, std::nullopt);
    EXPECT_EQ(several.knownExternalsCount, 2);
    EXPECT_FALSE(several.counterpartIsManual);
}

TEST(SpeakerRoster, TranscriptAttendeesPutMeFirstOnce)
{
    const MeetingAttendee me = person(QStringLiteral("Marco"), QStringLiteral("marco@talvo.it"), true, Source::account);
    const MeetingAttendee anna = person(QStringLiteral("Anna"), QStringLiteral("anna@cliente.it"));
    const MeetingAttendee counterpart = person(QStringLiteral("Esterno"), QStringLiteral("e@altro.it"));
    // The list holds Anna twice and me in the middle, while the counterpart is not in it. The
    // result starts with me, drops the repeats, and does not add the counterpart.
    const SpeakerRoster roster({anna, me, anna}, me, counterpart, 1, true);
    EXPECT_EQ(roster.transcriptAttendees(), (QList<MeetingAttendee>{me, anna}));
}

TEST(SpeakerRoster, RenameSelfKeepsTheOtherFieldsOfMe)
{
    const MeetingAttendee me(QStringLiteral("Marco"), QStringLiteral("marco@talvo.it"), true, QStringLiteral("Sales"),
                             Source::crm, QStringLiteral("c-1"));
    SpeakerRoster roster({me}, me, std::nullopt, 0, false);
    // A blank name is ignored, so a cleared input field cannot wipe out the existing name.
    roster.renameSelf(QStringLiteral("   "));
    EXPECT_EQ(roster.me, me);
    // The new name is trimmed, while the e-mail, role, source and contact id carry over.
    roster.renameSelf(QStringLiteral(" Marco Verdi "));
    EXPECT_EQ(roster.me,
              MeetingAttendee(QStringLiteral("Marco Verdi"), QStringLiteral("marco@talvo.it"), true,
                              QStringLiteral("Sales"), Source::crm, QStringLiteral("c-1")));
    // The list has its own copy of me, which keeps the old name. After a rename the two differ in
    // name until the roster is built again.
    EXPECT_EQ(roster.attendees, QList<MeetingAttendee>{me}) << "the attendee list is left alone";

    // With no me to rename, one is created: a self attendee with the account source and no e-mail.
    // It is used for the microphone label at once.
    SpeakerRoster anonymous;
    anonymous.renameSelf(QStringLiteral("Io Stesso"));
    EXPECT_EQ(anonymous.me,
              MeetingAttendee(QStringLiteral("Io Stesso"), std::nullopt, true, std::nullopt, Source::account));
    EXPECT_EQ(anonymous.speakerLabel(SpeakerTrack::microphone), u"Io Stesso");
}

TEST(SpeakerRoster, LabelsFallBackWhenNamesAreBlank)
{
    MeetingAttendee blank;
    // The field is assigned directly to keep the spaces, which the trimming constructor would have
    // removed.
    blank.name = QStringLiteral("  ");
    SpeakerRoster roster({}, blank, blank, 1, false);
    EXPECT_EQ(roster.speakerLabel(SpeakerTrack::microphone), u"Io");
    EXPECT_EQ(roster.speakerLabel(SpeakerTrack::system), u"Interlocutore");
    // The blank counterpart is still set, so the switch from the singular to the plural label
    // comes from the count alone.
    roster.knownExternalsCount = 2;
    EXPECT_EQ(roster.speakerLabel(SpeakerTrack::system), u"Interlocutori");
    EXPECT_EQ(nonEmptyTrimmed(QStringLiteral(" \n\t ")), std::nullopt);
    // The no-break space in front counts as white space and is trimmed like an ordinary one.
    EXPECT_EQ(nonEmptyTrimmed(QStringLiteral("\u00A0Anna ")), QStringLiteral("Anna"));
}
