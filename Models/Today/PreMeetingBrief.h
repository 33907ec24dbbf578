#pragma once

// The pre-meeting brief card that the assistant posts before a calendar
// meeting, read field by field from a chat widget's free-form data: the
// meeting, its people, a few labelled rows, an optional research block and
// the CRM record it opens. Either a whole value or none.

#include "Models/Chat/ChatToolInvocation.h"
#include "Models/Chat/ChatWidget.h"
#include "Models/Chat/CodableJSON.h"
#include "Support/Coding/Enum.h"
#include "Support/Date.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace talvo::models {

struct MeetingBriefWidgetData {
    struct Person {
        std::optional<QString> name;
        std::optional<QString> role;
        QString email;

        // "name, role", the name alone, or the e-mail.
        QString displayLabel() const;
        friend bool operator==(const Person&, const Person&) = default;
    };

    enum class RowKind { want, avoid, goal, quote, ask, lastContact, lastCall, firstMeeting, unknown };

    struct Row {
        RowKind kind = RowKind::unknown;
        QString rawKind; // the kind text as received, trimmed; empty when none
        QString label;   // the heading as the service words it
        QString text;
        friend bool operator==(const Row&, const Row&) = default;
    };

    enum class Confidence { high, medium, low };

    struct ResearchPerson {
        QString name;
        QString summary;
        friend bool operator==(const ResearchPerson&, const ResearchPerson&) = default;
    };

    struct Research {
        std::optional<QString> company;
        QList<ResearchPerson> people;
        std::optional<Confidence> confidence;
        std::optional<QString> confidenceLabel; // only with a confidence
        QStringList sources;
        QString note;

        // None without a note.
        static std::optional<Research> fromData(const CodableJSON::Object& data);
        friend bool operator==(const Research&, const Research&) = default;
    };

    QString eventId;
    std::optional<QString> eventTitle;
    Date startAt;
    QString title;
    QList<Person> people;
    qint64 morePeople = 0;
    std::optional<QString> companyName;
    QList<Row> rows;
    std::optional<Research> research;
    std::optional<QString> dealId;
    std::optional<QString> contactId;

    // None unless the widget is a meeting brief whose data reads whole.
    static std::optional<MeetingBriefWidgetData> fromWidget(const ChatWidget& widget);
    // None for empty data, data with an "error" key, or without an event id, a
    // title or a start given as a number of milliseconds.
    static std::optional<MeetingBriefWidgetData> fromData(const CodableJSON::Object& data);

    // The event title, else the company, else the card's title.
    QString headline() const;
    // The people, "+n" more, and the company when the headline does not show
    // it, joined by " · "; none when there is nothing to show.
    std::optional<QString> subtitle() const;
    // The deal, else the contact; an id that cannot go into a record link is passed over.
    std::optional<ChatRecordDestination> recordDestination() const;

    friend bool operator==(const MeetingBriefWidgetData&, const MeetingBriefWidgetData&) = default;
};

const EnumTable<MeetingBriefWidgetData::RowKind>& enumTable(MeetingBriefWidgetData::RowKind);
const EnumTable<MeetingBriefWidgetData::Confidence>& enumTable(MeetingBriefWidgetData::Confidence);

} // namespace talvo::models
