/*
 * Turns the free-form data of a meeting brief widget into a typed value and derives the texts and
 * the link its card shows. fromWidget checks the widget type and hands over to fromData, which
 * first settles the required members and returns none if one fails, then fills the optional ones.
 * From there on a malformed part costs only itself: a person, row or research block that does not
 * read is left out and the brief still stands. The display methods work from the stored fields
 * alone and change nothing.
 */
#include "Models/Today/PreMeetingBrief.h"

#include "Support/Coding/WireText.h"

#include <algorithm>
#include <cmath>

namespace talvo::models {

using Brief = MeetingBriefWidgetData;

// The unnamed parameter only selects the overload by type; its value is never read. The table is a
// function-local static, built on the first call and shared after that, so the returned reference
// stays valid.
const EnumTable<Brief::RowKind>& enumTable(Brief::RowKind)
{
    using K = Brief::RowKind;
    static const auto table = EnumTable<K>::withUnknown(K::unknown,
                                                        {
                                                            {K::want, "want"},
                                                            {K::avoid, "avoid"},
                                                            {K::goal, "goal"},
                                                            {K::quote, "quote"},
                                                            {K::ask, "ask"},
                                                            {K::lastContact, "lastContact"},
                                                            {K::lastCall, "lastCall"},
                                                            {K::firstMeeting, "firstMeeting"},
                                                            {K::unknown, "unknown"},
                                                        });
    return table;
}

// Unlike the row kinds, this enum has no member for an unrecognised text, which is why Research
// holds its confidence as an optional.
const EnumTable<Brief::Confidence>& enumTable(Brief::Confidence)
{
    using C = Brief::Confidence;
    static const auto table = EnumTable<C>::strict({{C::high, "high"}, {C::medium, "medium"}, {C::low, "low"}});
    return table;
}

namespace {

// The elements of an array member that are objects with at least one member.
QList<CodableJSON::Object> briefObjects(const CodableJSON::Object& data, const QString& key)
{
    // A missing key and a member that is not an array both give an empty list, so callers loop
    // over the result without checking. Order and duplicates are kept as received.
    QList<CodableJSON::Object> objects;
    const auto it = data.constFind(key);
    if (it == data.constEnd() || it->kind() != CodableJSON::Kind::array)
        return objects;
    for (const CodableJSON& element : it->arrayValue()) {
        auto object = element.objectValue();
        if (object && !object->isEmpty())
            objects.append(std::move(*object));
    }
    return objects;
}

} // namespace

// A role without a name is not shown: the e-mail stands alone. With the name "Anna" and the role
// "CFO" the label is "Anna, CFO".
QString Brief::Person::displayLabel() const
{
    if (!name)
        return email;
    return role ? *name + QStringLiteral(", ") + *role : *name;
}

std::optional<Brief::Research> Brief::Research::fromData(const CodableJSON::Object& data)
{
    if (data.isEmpty())
        return std::nullopt;
    // The note is the only required text, so it is read before anything is built. A block with
    // people and sources but no note gives none, and the brief then has no research.
    const auto note = stringForKey(data, QStringLiteral("note"));
    if (!note)
        return std::nullopt;
    Research research;
    research.note = *note;
    if (const auto confidence = stringForKey(data, QStringLiteral("confidence")))
        research.confidence = caseFromWire<Confidence>(*confidence);
    research.company = stringForKey(data, QStringLiteral("company"));
    for (const auto& person : briefObjects(data, QStringLiteral("people"))) {
        const auto name = stringForKey(person, QStringLiteral("name"));
        const auto summary = stringForKey(person, QStringLiteral("summary"));
        // Both texts are needed; an entry with only one of them is dropped without affecting its
        // neighbours.
        if (name && summary)
            research.people.append({*name, *summary});
    }
    // Must come after the confidence is read: the label is taken only when a known level was
    // recognised, so it never appears without one.
    if (research.confidence)
        research.confidenceLabel = stringForKey(data, QStringLiteral("confidenceLabel"));
    const auto sources = data.constFind(QStringLiteral("sources"));
    if (sources != data.constEnd() && sources->kind() == CodableJSON::Kind::array) {
        for (const CodableJSON& source : sources->arrayValue())
            if (auto text = source.textValue())
                research.sources.append(*text);
    }
    return research;
}

std::optional<Brief> Brief::fromWidget(const ChatWidget& widget)
{
    if (widget.type != ChatWidgetType::meetingBrief)
        return std::nullopt;
    return fromData(widget.data);
}

std::optional<Brief> Brief::fromData(const CodableJSON::Object& data)
{
    if (data.isEmpty() || data.contains(QStringLiteral("error")))
        return std::nullopt;
    // The required members are checked one after the other before a Brief exists, so no caller
    // ever sees a half-filled one.
    const auto eventId = stringForKey(data, QStringLiteral("eventId"));
    if (!eventId)
        return std::nullopt;
    const auto title = stringForKey(data, QStringLiteral("title"));
    if (!title)
        return std::nullopt;
    const auto startAt = data.constFind(QStringLiteral("startAt"));
    if (startAt == data.constEnd() || startAt->kind() != CodableJSON::Kind::number)
        return std::nullopt;
    // The dereference relies on the kind check just above. A start sent as text is refused there,
    // even if it spells a number.
    const double startMs = *startAt->doubleValue();
    // NaN and infinity are numbers by kind but name no instant, so they are turned away before the
    // conversion to a Date.
    if (!std::isfinite(startMs))
        return std::nullopt;

    Brief brief;
    brief.eventId = *eventId;
    brief.title = *title;
    brief.startAt = Date::fromMilliseconds(startMs);
    brief.eventTitle = stringForKey(data, QStringLiteral("eventTitle"));
    for (const auto& person : briefObjects(data, QStringLiteral("people"))) {
        const auto email = stringForKey(person, QStringLiteral("email"));
        // The e-mail is the one member a person must have, since displayLabel falls back to it.
        // Someone with a name but no e-mail is skipped and is not added to morePeople.
        if (!email)
            continue;
        brief.people.append(
            {stringForKey(person, QStringLiteral("name")), stringForKey(person, QStringLiteral("role")), *email});
    }
    // A count with no 64-bit form (not finite, out of range, "nan") reads as none.
    brief.morePeople = std::max<qint64>(0, intForKey(data, QStringLiteral("morePeople")).value_or(0));
    brief.companyName = stringForKey(data, QStringLiteral("companyName"));
    for (const auto& row : briefObjects(data, QStringLiteral("rows"))) {
        const auto label = stringForKey(row, QStringLiteral("label"));
        const auto text = stringForKey(row, QStringLiteral("text"));
        if (!label || !text)
            continue;
        const QString rawKind = stringForKey(row, QStringLiteral("kind")).value_or(QString());
        // The received text is kept beside the parsed kind. A row of kind "budget" becomes
        // RowKind::unknown with rawKind "budget", and its label and text still reach the card.
        brief.rows.append({caseFromWire<RowKind>(rawKind).value_or(RowKind::unknown), rawKind, *label, *text});
    }
    // Research is optional twice over: the member may be missing or not an object, or its own
    // fromData may return none. Neither rejects the brief.
    if (const auto research = objectForKey(data, QStringLiteral("research")))
        brief.research = Research::fromData(*research);
    brief.dealId = stringForKey(data, QStringLiteral("dealId"));
    brief.contactId = stringForKey(data, QStringLiteral("contactId"));
    return brief;
}

QString Brief::headline() const
{
    if (eventTitle)
        return *eventTitle;
    if (companyName)
        return *companyName;
    return title;
}

std::optional<QString> Brief::subtitle() const
{
    QStringList parts;
    for (const Person& person : people)
        parts.append(person.displayLabel());
    if (morePeople > 0)
        parts.append(QStringLiteral("+%1").arg(morePeople));
    // Without an event title the headline already shows the company, and with an equal one it
    // shows the same text, so the company is added only when both exist and differ. For the person
    // "Anna, CFO", two more people, the event "Demo" and the company "Rossi" the result is "Anna,
    // CFO · +2 · Rossi".
    if (companyName && eventTitle && *companyName != *eventTitle)
        parts.append(*companyName);
    if (parts.isEmpty())
        return std::nullopt;
    return parts.join(QStringLiteral(" \u00B7 "));
}

std::optional<ChatRecordDestination> Brief::recordDestination() const
{
    // The order sets the priority: when both ids are usable the deal wins, and the contact is
    // tried only if the deal id is missing or refused.
    if (auto id = ChatRecordDestination::safeRecordId(dealId))
        return ChatRecordDestination::deal(*id);
    if (auto id = ChatRecordDestination::safeRecordId(contactId))
        return ChatRecordDestination::contact(*id);
    return std::nullopt;
}

} // namespace talvo::models
