#pragma once

// Who is on a call and which person each track stands for: `me` on the
// microphone, the one known external person (the counterpart) on the system
// audio. Every speaker name shown or sent is taken from here.

#include "Models/Meeting/SpeakerTrack.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QSet>
#include <QString>

#include <optional>

namespace talvo::meeting {

// The name trimmed of white space and line breaks, or nothing when blank.
std::optional<QString> nonEmptyTrimmed(const QString& name);

// Where an attendee came from. Wire texts are the case names; any other text
// fails to decode.
enum class MeetingAttendeeSource { calendar, manual, crm, account };

inline const EnumTable<MeetingAttendeeSource>& enumTable(MeetingAttendeeSource)
{
    static const auto table = EnumTable<MeetingAttendeeSource>::strict({
        {MeetingAttendeeSource::calendar, "calendar"},
        {MeetingAttendeeSource::manual, "manual"},
        {MeetingAttendeeSource::crm, "crm"},
        {MeetingAttendeeSource::account, "account"},
    });
    return table;
}

// One person invited to or present in a meeting. Built through the
// constructor, the name is trimmed and the e-mail normalised; a decoded
// attendee holds exactly what was stored.
struct MeetingAttendee {
    using Source = MeetingAttendeeSource;

    QString name;
    std::optional<QString> email;
    bool isSelf = false;
    std::optional<QString> role;
    Source source = Source::calendar;
    std::optional<QString> contactId;

    MeetingAttendee() = default;
    MeetingAttendee(const QString& name, const std::optional<QString>& email, bool isSelf, std::optional<QString> role,
                    Source source, std::optional<QString> contactId = std::nullopt);

    // Identity for removing duplicates: the e-mail when present, else the
    // name, in lower case. Equality still compares every field.
    QString id() const;

    // Trimmed, lower-cased, without a leading "mailto:" (in any case), and
    // kept only when it contains "@".
    static std::optional<QString> normalizedEmail(const std::optional<QString>& email);

    friend bool operator==(const MeetingAttendee&, const MeetingAttendee&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.name, "name");
        v(r.email, "email");
        v(r.isSelf, "isSelf");
        v(r.role, "role");
        v(r.source, "source");
        v(r.contactId, "contactId");
    }
};

// The signed-in account as capture sees it.
struct SignedInUser {
    std::optional<QString> email;
    std::optional<QString> name;
    std::optional<QString> givenName;
    std::optional<QString> familyName;

    SignedInUser() = default;
    // The e-mail is normalised like an attendee's; the names are kept as given.
    SignedInUser(const std::optional<QString>& email, std::optional<QString> name, std::optional<QString> givenName,
                 std::optional<QString> familyName);

    // The name, else given and family name, else a name made from the e-mail.
    std::optional<QString> displayName() const;
    // "anna.rossi@x.it" gives "Anna Rossi": the local part split at ".", "-",
    // "_" and "+", each piece with its first letter in upper case.
    static std::optional<QString> displayName(const QString& fromEmail);

    friend bool operator==(const SignedInUser&, const SignedInUser&) = default;
};

// What the roster reads of a detected meeting: its attendees (the calendar's
// own user carries isSelf) and whether it was found from a calendar event
// rather than a running meeting app. A counterpart is only chosen
// automatically for a calendar meeting.
struct RosterMeeting {
    QList<MeetingAttendee> attendees;
    bool fromCalendar = false;
};

struct SpeakerRoster {
    QList<MeetingAttendee> attendees;
    std::optional<MeetingAttendee> me;
    std::optional<MeetingAttendee> counterpart;
    qint64 knownExternalsCount = 0;
    // A counterpart chosen by hand (also "nobody") survives a rebuild of the roster.
    bool counterpartIsManual = false;

    SpeakerRoster() = default;
    SpeakerRoster(QList<MeetingAttendee> attendees, std::optional<MeetingAttendee> me,
                  std::optional<MeetingAttendee> counterpart, qint64 knownExternalsCount, bool counterpartIsManual);
    // From a stored attendee list: `me` is the first self attendee; the single
    // external attendee, if there is exactly one, is the counterpart.
    explicit SpeakerRoster(const QList<MeetingAttendee>& attendees);

    // No attendees, no `me`, no counterpart.
    static const SpeakerRoster& empty();
    // The roster of a meeting that starts, from the detected meeting, the
    // signed-in user and the user's own speaker name. A counterpart chosen by
    // hand in `previous` is kept.
    static SpeakerRoster make(const std::optional<RosterMeeting>& meeting, const std::optional<SignedInUser>& user,
                              const std::optional<QString>& selfDisplayName,
                              const std::optional<SpeakerRoster>& previous);

    // The public mailbox providers: two people with addresses there are not colleagues.
    static const QSet<QString>& publicMailDomains();

    // Attendees who are neither the user nor a colleague at the user's own
    // (non-public) e-mail domain, in list order.
    QList<MeetingAttendee> externalAttendees() const;

    QString speakerLabel(SpeakerTrack track) const;
    bool counterpartIsSingular() const { return knownExternalsCount < 2; }
    // A note that the system-track speaker may be any of several external people.
    std::optional<QString> counterpartDisclosure() const;
    // `me` followed by the attendees, each identity once, first occurrence kept.
    QList<MeetingAttendee> transcriptAttendees() const;

    void setCounterpart(const std::optional<MeetingAttendee>& attendee);
    void clearCounterpart();
    // A blank name changes nothing.
    void renameSelf(const QString& name);

    friend bool operator==(const SpeakerRoster&, const SpeakerRoster&) = default;

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.attendees, "attendees");
        v(r.me, "me");
        v(r.counterpart, "counterpart");
        v(r.knownExternalsCount, "knownExternalsCount");
        v(r.counterpartIsManual, "counterpartIsManual");
    }
};

} // namespace talvo::meeting

TALVO_DECLARE_JSON_CODEC(talvo::meeting::MeetingAttendee)
TALVO_DECLARE_JSON_CODEC(talvo::meeting::SpeakerRoster)
