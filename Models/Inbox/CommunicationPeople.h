#pragma once

// Who is enrolled in a communication and how its steps performed. Read
// leniently: one bad person or step result is dropped from its list, and the
// counts of people and messages are never negative.

#include "Models/Common/ModelLocalization.h"
#include "Models/Common/RecordHash.h"
#include "Support/Coding/Record.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::models {

enum class CommunicationPersonState {
    active,
    paused,
    awaiting,
    completed,
    replied,
    purchased,
    bounced,
    cancelled,
    unknown
};

inline const EnumTable<CommunicationPersonState>& enumTable(CommunicationPersonState)
{
    static const auto table = EnumTable<CommunicationPersonState>::withUnknown(
        CommunicationPersonState::unknown,
        {
            {CommunicationPersonState::active, "active", QT_TRID_NOOP("models.communication.person.active")},
            {CommunicationPersonState::paused, "paused", QT_TRID_NOOP("models.communication.person.paused")},
            {CommunicationPersonState::awaiting, "awaiting", QT_TRID_NOOP("models.communication.person.awaiting")},
            {CommunicationPersonState::completed, "completed", QT_TRID_NOOP("models.communication.person.completed")},
            {CommunicationPersonState::replied, "replied", QT_TRID_NOOP("models.communication.person.replied")},
            {CommunicationPersonState::purchased, "purchased", QT_TRID_NOOP("models.communication.person.purchased")},
            {CommunicationPersonState::bounced, "bounced", QT_TRID_NOOP("models.communication.person.bounced")},
            {CommunicationPersonState::cancelled, "cancelled", QT_TRID_NOOP("models.communication.person.cancelled")},
            {CommunicationPersonState::unknown, "unknown", QT_TRID_NOOP("models.communication.person.unknown")},
        });
    return table;
}

// Still in the flow: active, paused or waiting for the user.
bool isOngoing(CommunicationPersonState state);
// Left against their will: bounced or removed.
bool isDropped(CommunicationPersonState state);

struct CommunicationPerson {
    QString enrollmentId;
    QString contactId;
    std::optional<QString> contactName;
    QString company;
    std::optional<QString> email;
    QString status = QStringLiteral("active"); // a state's wire text, carried as the service sent it
    bool paused = false;
    std::optional<Date> pausedAt;
    bool awaitingApproval = false; // the next message waits for the user's approval
    qint64 currentStep = 0;        // counted from 0, taken as it comes
    qint64 totalSteps = 1;         // at least 1
    std::optional<Date> enrolledAt;
    std::optional<Date> endedAt;
    std::optional<QString> endReason; // the service's code
    std::optional<QString> endReasonLabel;
    std::optional<Date> nextSendAt;

    // Awaiting approval wins over paused, which wins over the status text (compared exactly).
    CommunicationPersonState state() const;
    // Active or awaiting the user.
    bool isRunning() const;
    bool isOngoing() const;
    // "Passo 2 di 5" or "Step 2 of 5"; none for a flow of a single step.
    std::optional<QString> stepLabel() const;
    // The trimmed contact name, else the company as sent, else the e-mail address, else "".
    QString displayName() const;

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.enrollmentId, "enrollmentId");
        v(r.contactId, "contactId", Field::lenient);
        v(r.contactName, "contactName", Field::lenient);
        v(r.company, "company", Field::lenient);
        v(r.email, "email", Field::lenient);
        v(r.status, "status", Field::lenient);
        v(r.paused, "paused", Field::lenient);
        v(r.pausedAt, "pausedAt", Field::lenient);
        v(r.awaitingApproval, "awaitingApproval", Field::lenient);
        v(r.currentStep, "currentStep", Field::lenient);
        v(r.totalSteps, "totalSteps", Field::lenient);
        v(r.enrolledAt, "enrolledAt", Field::lenient);
        v(r.endedAt, "endedAt", Field::lenient);
        v(r.endReason, "endReason", Field::lenient);
        v(r.endReasonLabel, "endReasonLabel", Field::lenient);
        v(r.nextSendAt, "nextSendAt", Field::lenient);
    }
    friend bool operator==(const CommunicationPerson&, const CommunicationPerson&) = default;
};

struct CommunicationPeoplePage {
    QList<CommunicationPerson> people; // a person without a readable enrolment is dropped
    std::optional<QString> nextCursor; // none on the last page

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.people, "people", Field::lenient | ListCoding::lossy);
        v(r.nextCursor, "nextCursor", Field::lenient);
    }
    friend bool operator==(const CommunicationPeoplePage&, const CommunicationPeoplePage&) = default;
};

struct CommunicationStepResult {
    qint64 stepNumber = 0; // taken as it comes
    QString channel = QStringLiteral("email");
    QString subject;
    std::optional<QString> delayLabel; // the service's text of the step's delay
    std::optional<Date> at;
    qint64 sent = 0;
    qint64 replied = 0;
    qint64 clicked = 0;
    qint64 bounced = 0;
    qint64 bookings = 0;
    qint64 waiting = 0; // people still waiting for this step

    void afterDecode();

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.stepNumber, "stepNumber", Field::lenient);
        v(r.channel, "channel", Field::lenient);
        v(r.subject, "subject", Field::lenient);
        v(r.delayLabel, "delayLabel", Field::lenient);
        v(r.at, "at", Field::lenient);
        v(r.sent, "sent", Field::lenient);
        v(r.replied, "replied", Field::lenient);
        v(r.clicked, "clicked", Field::lenient);
        v(r.bounced, "bounced", Field::lenient);
        v(r.bookings, "bookings", Field::lenient);
        v(r.waiting, "waiting", Field::lenient);
    }
    friend bool operator==(const CommunicationStepResult&, const CommunicationStepResult&) = default;
};

// How people left the communication.
struct CommunicationExits {
    qint64 replied = 0;
    qint64 booked = 0;
    qint64 noShow = 0;
    qint64 optedOut = 0;
    // The service's total when above 0, else the sum of the four counts,
    // which stops at the largest 64-bit integer rather than wrapping.
    qint64 total = 0;

    void afterDecode(const DecodedKeys& keys);

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.replied, "replied", Field::lenient);
        v(r.booked, "booked", Field::lenient);
        v(r.noShow, "noShow", Field::lenient);
        v(r.optedOut, "optedOut", Field::lenient);
        v(r.total, "total", Field::lenient);
    }
    friend bool operator==(const CommunicationExits&, const CommunicationExits&) = default;
};

struct CommunicationResults {
    QList<CommunicationStepResult> steps;
    CommunicationExits exits; // all zeros when it cannot be read

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.steps, "steps", Field::lenient | ListCoding::lossy);
        v(r.exits, "exits", Field::lenient);
    }
    friend bool operator==(const CommunicationResults&, const CommunicationResults&) = default;
};

} // namespace talvo::models

TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationPerson)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationPeoplePage)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationStepResult)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationExits)
TALVO_DECLARE_JSON_CODEC(talvo::models::CommunicationResults)
