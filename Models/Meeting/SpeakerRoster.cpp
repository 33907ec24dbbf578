/*
 * Works out who is on a call and which name each audio track carries. The user's own entry is
 * settled first, because telling a colleague from an external person needs its e-mail domain. The
 * external people found that way then decide the counterpart and the count behind the system
 * track's label. Both the list constructor and make() keep to this order. Later edits replace only
 * the user's entry or the counterpart, and leave the attendee list and the count as they were.
 */
#include "Models/Meeting/SpeakerRoster.h"

#include "Models/Meeting/TranscriptRecords.h"
#include "Support/Coding/Json.h"
#include "Support/Texts.h"

#include <QStringList>
#include <QTextBoundaryFinder>

namespace talvo::meeting {

namespace {

// The part after the last "@" of an address, ignoring empty pieces.
std::optional<QString> mailDomain(const std::optional<QString>& email)
{
    if (!email)
        return std::nullopt;
    const QStringList pieces = email->split(u'@', Qt::SkipEmptyParts);
    if (pieces.isEmpty())
        return std::nullopt;
    return pieces.last();
}

bool isExternal(const MeetingAttendee& attendee, const std::optional<MeetingAttendee>& me)
{
    if (attendee.isSelf)
        return false;
    const auto domain = mailDomain(attendee.email);
    const auto ownDomain = me ? mailDomain(me->email) : std::nullopt;
    if (!domain || !ownDomain || *domain != *ownDomain)
        return true;
    // Same domain: a colleague, unless the domain is a public mailbox provider.
    return SpeakerRoster::publicMailDomains().contains(*domain);
}

QList<MeetingAttendee> externalsOf(const QList<MeetingAttendee>& attendees, const std::optional<MeetingAttendee>& me)
{
    QList<MeetingAttendee> result;
    for (const MeetingAttendee& attendee : attendees) {
        if (isExternal(attendee, me))
            result.append(attendee);
    }
    return result;
}

} // namespace

std::optional<QString> nonEmptyTrimmed(const QString& name)
{
    QString trimmed = name.trimmed();
    if (trimmed.isEmpty())
        return std::nullopt;
    return trimmed;
}

// ---------------------------------------------------------------- MeetingAttendee

MeetingAttendee::MeetingAttendee(const QString& name, const std::optional<QString>& email, bool isSelf,
                                 std::optional<QString> role, Source source, std::optional<QString> contactId)
    : name(name.trimmed())
    , email(normalizedEmail(email))
    , isSelf(isSelf)
    , role(std::move(role))
    , source(source)
    , contactId(std::move(contactId))
{
}

// The same person listed once with an e-mail and once by name alone gets two different ids, so the
// two entries are not merged.
QString MeetingAttendee::id() const { return (email ? *email : name).toLower(); }

std::optional<QString> MeetingAttendee::normalizedEmail(const std::optional<QString>& email)
{
    if (!email)
        return std::nullopt;
    // Lower-casing comes before the prefix test, which is what lets "MAILTO:" match too.
    QString text = email->trimmed().toLower();
    if (text.isEmpty())
        return std::nullopt;
    if (text.startsWith(u"mailto:"))
        text.remove(0, 7);
    if (!text.contains(u'@'))
        return std::nullopt;
    return text;
}

// ---------------------------------------------------------------- SignedInUser

SignedInUser::SignedInUser(const std::optional<QString>& email, std::optional<QString> name,
                           std::optional<QString> givenName, std::optional<QString> familyName)
    : email(MeetingAttendee::normalizedEmail(email))
    , name(std::move(name))
    , givenName(std::move(givenName))
    , familyName(std::move(familyName))
{
}

std::optional<QString> SignedInUser::displayName() const
{
    // A name that is present but blank falls through to the next source, just like a missing one.
    if (name) {
        if (auto trimmed = nonEmptyTrimmed(*name))
            return trimmed;
    }
    // Either part is enough: a family name alone gives just that name, with no stray space.
    QStringList parts;
    for (const auto& part : {givenName, familyName}) {
        if (part) {
            if (auto trimmed = nonEmptyTrimmed(*part))
                parts.append(*trimmed);
        }
    }
    if (!parts.isEmpty())
        return parts.join(u' ');
    if (email)
        return displayName(*email);
    return std::nullopt;
}

std::optional<QString> SignedInUser::displayName(const QString& fromEmail)
{
    const QStringList addressPieces = fromEmail.split(u'@', Qt::SkipEmptyParts);
    if (addressPieces.isEmpty())
        return std::nullopt;
    QStringList words;
    QString current;
    // Does nothing on an empty piece, so separators that are doubled, leading or trailing add no
    // blank words: "j--doe" gives "J Doe".
    auto flush = [&] {
        if (!current.isEmpty()) {
            // The first character as the reader sees it (a whole grapheme);
            // upper-casing may lengthen it ("ß" gives "SS").
            QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, current);
            // toNextBoundary() gives -1 when it finds no boundary; the whole word is then
            // upper-cased.
            qsizetype firstLength = graphemes.toNextBoundary();
            if (firstLength <= 0)
                firstLength = current.size();
            words.append(current.left(firstLength).toUpper() + current.mid(firstLength));
            current.clear();
        }
    };
    for (const QChar c : addressPieces.first()) {
        if (c == u'.' || c == u'-' || c == u'_' || c == u'+')
            flush();
        else
            current.append(c);
    }
    // No separator follows the last word, so it has to be flushed here or it would be lost.
    flush();
    // A local part made only of separators, such as "._", leaves no words.
    if (words.isEmpty())
        return std::nullopt;
    return words.join(u' ');
}

// ---------------------------------------------------------------- SpeakerRoster

SpeakerRoster::SpeakerRoster(QList<MeetingAttendee> attendees, std::optional<MeetingAttendee> me,
                             std::optional<MeetingAttendee> counterpart, qint64 knownExternalsCount,
                             bool counterpartIsManual)
    : attendees(std::move(attendees))
    , me(std::move(me))
    , counterpart(std::move(counterpart))
    , knownExternalsCount(knownExternalsCount)
    , counterpartIsManual(counterpartIsManual)
{
}

SpeakerRoster::SpeakerRoster(const QList<MeetingAttendee>& list) : attendees(list)
{
    for (const MeetingAttendee& attendee : list) {
        if (attendee.isSelf) {
            me = attendee;
            break;
        }
    }
    // `me` must be set by now, since its domain decides who is external. If no attendee is marked
    // as self, all of them count as external.
    const QList<MeetingAttendee> externals = externalsOf(attendees, me);
    if (externals.size() == 1)
        counterpart = externals.first();
    knownExternalsCount = externals.size();
}

const SpeakerRoster& SpeakerRoster::empty()
{
    // Built on the first call and shared by all callers from then on, so the returned reference
    // stays valid after the call.
    static const SpeakerRoster roster;
    return roster;
}

SpeakerRoster SpeakerRoster::make(const std::optional<RosterMeeting>& meeting, const std::optional<SignedInUser>& user,
                                  const std::optional<QString>& selfDisplayName,
                                  const std::optional<SpeakerRoster>& previous)
{
    std::optional<MeetingAttendee> selfAttendee;
    if (meeting) {
        for (const MeetingAttendee& attendee : meeting->attendees) {
            if (attendee.isSelf) {
                selfAttendee = attendee;
                break;
            }
        }
    }

    // The account's address takes precedence over the one on the self attendee, which is used only
    // when the account has none.
    std::optional<QString> ownEmail;
    if (user && user->email)
        ownEmail = user->email;
    else if (selfAttendee)
        ownEmail = selfAttendee->email;

    // Sources in order of preference: the speaker name set by the user, the account, the self
    // attendee. Because displayName() can make a name from the account's e-mail, that made-up name
    // comes before the one on the attendee.
    std::optional<QString> ownName;
    if (selfDisplayName)
        ownName = nonEmptyTrimmed(*selfDisplayName);
    if (!ownName && user)
        ownName = user->displayName();
    if (!ownName && selfAttendee)
        ownName = nonEmptyTrimmed(selfAttendee->name);

    std::optional<MeetingAttendee> me;
    if (ownName)
        me = MeetingAttendee(*ownName, ownEmail, true, std::nullopt, MeetingAttendee::Source::account);
    else if (previous)
        me = previous->me;

    QList<MeetingAttendee> list = meeting ? meeting->attendees : QList<MeetingAttendee>();
    if (me) {
        const QString ownId = me->id();
        // The id test also catches the user's own address when it is listed without the self mark.
        // Removing these entries before the prepend leaves the user in the list once, at the
        // front.
        list.removeIf([&](const MeetingAttendee& a) { return a.isSelf || a.id() == ownId; });
        list.prepend(*me);
    }

    const QList<MeetingAttendee> externals = externalsOf(list, me);
    std::optional<MeetingAttendee> counterpart;
    // Outside a calendar meeting a single external person is still counted but not named, so the
    // system track keeps the generic singular label.
    if (externals.size() == 1 && (!meeting || meeting->fromCalendar))
        counterpart = externals.first();

    SpeakerRoster roster(std::move(list), std::move(me), std::move(counterpart), externals.size(), false);
    // The flag is tested, not the counterpart, so a manual choice of nobody also replaces the
    // automatic one. The count still comes from the new list.
    if (previous && previous->counterpartIsManual) {
        roster.counterpart = previous->counterpart;
        roster.counterpartIsManual = true;
    }
    return roster;
}

const QSet<QString>& SpeakerRoster::publicMailDomains()
{
    static const QSet<QString> domains{
        // International webmail
        QStringLiteral("gmail.com"),
        QStringLiteral("googlemail.com"),
        QStringLiteral("outlook.com"),
        QStringLiteral("hotmail.com"),
        QStringLiteral("hotmail.it"),
        QStringLiteral("live.com"),
        QStringLiteral("live.it"),
        QStringLiteral("msn.com"),
        QStringLiteral("yahoo.com"),
        QStringLiteral("yahoo.it"),
        QStringLiteral("icloud.com"),
        QStringLiteral("me.com"),
        QStringLiteral("mac.com"),
        QStringLiteral("aol.com"),
        QStringLiteral("protonmail.com"),
        QStringLiteral("proton.me"),
        QStringLiteral("gmx.com"),
        QStringLiteral("mail.com"),
        QStringLiteral("yandex.com"),
        QStringLiteral("zoho.com"),
        // Italian consumer mailboxes
        QStringLiteral("libero.it"),
        QStringLiteral("virgilio.it"),
        QStringLiteral("alice.it"),
        QStringLiteral("tin.it"),
        QStringLiteral("tiscali.it"),
        QStringLiteral("fastwebnet.it"),
        QStringLiteral("email.it"),
        QStringLiteral("inwind.it"),
        QStringLiteral("iol.it"),
    };
    return domains;
}

QList<MeetingAttendee> SpeakerRoster::externalAttendees() const { return externalsOf(attendees, me); }

QString SpeakerRoster::speakerLabel(SpeakerTrack track) const
{
    // A known counterpart's name is used even when several external people are on the call.
    // Without a usable name the count decides: 0 or 1 gives "Interlocutore", 2 or more
    // "Interlocutori".
    switch (track) {
    case SpeakerTrack::microphone:
        if (me) {
            if (auto name = nonEmptyTrimmed(me->name))
                return *name;
        }
        return defaultSpeakerLabel(SpeakerTrack::microphone);
    case SpeakerTrack::system:
        if (counterpart) {
            if (auto name = nonEmptyTrimmed(counterpart->name))
                return *name;
        }
        return counterpartIsSingular() ? defaultSpeakerLabel(SpeakerTrack::system) : counterpartsSpeakerLabel();
    }
    return defaultSpeakerLabel(track);
}

std::optional<QString> SpeakerRoster::counterpartDisclosure() const
{
    // Only the count matters here: choosing a counterpart does not remove the note.
    if (counterpartIsSingular())
        return std::nullopt;
    return text("capture.roster.counterpartDisclosure");
}

QList<MeetingAttendee> SpeakerRoster::transcriptAttendees() const
{
    QList<MeetingAttendee> result;
    QSet<QString> seen;
    auto add = [&](const MeetingAttendee& attendee) {
        const QString id = attendee.id();
        if (seen.contains(id))
            return;
        seen.insert(id);
        result.append(attendee);
    };
    // Added first so that this entry wins over one with the same id in the list. After
    // renameSelf() the list still holds the old name, and for a user with an e-mail this order is
    // what brings out the new one.
    if (me)
        add(*me);
    for (const MeetingAttendee& attendee : attendees)
        add(attendee);
    return result;
}

void SpeakerRoster::setCounterpart(const std::optional<MeetingAttendee>& attendee)
{
    counterpart = attendee;
    // Set even when no attendee is given, which records "nobody" as the choice that make() must
    // keep.
    counterpartIsManual = true;
}

void SpeakerRoster::clearCounterpart()
{
    counterpart.reset();
    // Dropping the flag lets the next make() choose automatically again; until then there is no
    // counterpart.
    counterpartIsManual = false;
}

void SpeakerRoster::renameSelf(const QString& newName)
{
    const auto trimmed = nonEmptyTrimmed(newName);
    if (!trimmed)
        return;
    // Rebuilt through the constructor with everything but the name carried over. A user not known
    // before starts with a name only, and so has no domain to recognise colleagues by.
    if (me)
        me = MeetingAttendee(*trimmed, me->email, true, me->role, me->source, me->contactId);
    else
        me = MeetingAttendee(*trimmed, std::nullopt, true, std::nullopt, MeetingAttendee::Source::account);
}

} // namespace talvo::meeting

TALVO_DEFINE_JSON_CODEC(talvo::meeting::MeetingAttendee)
TALVO_DEFINE_JSON_CODEC(talvo::meeting::SpeakerRoster)
