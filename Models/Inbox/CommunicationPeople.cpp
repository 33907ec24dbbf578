/*
 * Turns the raw enrolment and result fields into what can be shown: a person's state, step label
 * and name, and counts that hold together. The afterDecode hooks repair numbers first, and
 * stepLabel depends on that for its total. A person's state is computed on each call from two
 * flags and the status text, so isRunning and isOngoing follow any change to those fields.
 */
#include "Models/Inbox/CommunicationPeople.h"

#include "Support/Coding/Json.h"
#include "Support/Coding/WireText.h"

#include <algorithm>
#include <limits>

namespace talvo::models {

namespace {

qint64 clampedPeopleCount(qint64 count) { return std::max<qint64>(count, 0); }

// Counts are never negative here, so only the top can be passed.
qint64 saturatingExitSum(std::initializer_list<qint64> counts)
{
    qint64 sum = 0;
    for (const qint64 count : counts)
        if (__builtin_add_overflow(sum, count, &sum))
            return std::numeric_limits<qint64>::max();
    return sum;
}

} // namespace

bool isOngoing(CommunicationPersonState state)
{
    // Completed, replied, purchased and unknown are neither ongoing here nor dropped below.
    return state == CommunicationPersonState::active || state == CommunicationPersonState::paused
        || state == CommunicationPersonState::awaiting;
}

bool isDropped(CommunicationPersonState state)
{
    return state == CommunicationPersonState::bounced || state == CommunicationPersonState::cancelled;
}

CommunicationPersonState CommunicationPerson::state() const
{
    if (awaitingApproval)
        return CommunicationPersonState::awaiting;
    if (paused)
        return CommunicationPersonState::paused;
    // Text that matches no state gives unknown, while status itself keeps what was sent.
    return caseFromWire<CommunicationPersonState>(status).value_or(CommunicationPersonState::unknown);
}

bool CommunicationPerson::isRunning() const
{
    const CommunicationPersonState shown = state();
    // Paused is the one ongoing state that does not count as running.
    return shown == CommunicationPersonState::active || shown == CommunicationPersonState::awaiting;
}

// The qualified name is needed: a plain isOngoing would find this member, which takes no argument.
bool CommunicationPerson::isOngoing() const { return models::isOngoing(state()); }

std::optional<QString> CommunicationPerson::stepLabel() const
{
    if (totalSteps < 2)
        return std::nullopt;
    // currentStep counts from 0; the label from 1, never past the last step.
    const qint64 next = currentStep == std::numeric_limits<qint64>::max() ? currentStep : currentStep + 1;
    // With 5 steps, a currentStep of 0 shows 1, 4 shows 5, 9 also shows 5 and -3 shows 1.
    const qint64 shown = currentStep < 1 ? 1 : std::min(next, totalSteps);
    // Each arg() fills the lowest-numbered marker left, so the shown step must go in before the
    // total.
    return ModelLocalization::text(QT_TRID_NOOP("models.communication.person.step")).arg(shown).arg(totalSteps);
}

QString CommunicationPerson::displayName() const
{
    if (contactName) {
        const QString trimmed = contactName->trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    if (!company.isEmpty())
        return company;
    if (email)
        return *email;
    return QString();
}

void CommunicationPerson::afterDecode() { totalSteps = std::max<qint64>(totalSteps, 1); }

void CommunicationStepResult::afterDecode()
{
    sent = clampedPeopleCount(sent);
    replied = clampedPeopleCount(replied);
    clicked = clampedPeopleCount(clicked);
    bounced = clampedPeopleCount(bounced);
    bookings = clampedPeopleCount(bookings);
    waiting = clampedPeopleCount(waiting);
}

void CommunicationExits::afterDecode(const DecodedKeys& keys)
{
    replied = clampedPeopleCount(replied);
    booked = clampedPeopleCount(booked);
    noShow = clampedPeopleCount(noShow);
    optedOut = clampedPeopleCount(optedOut);
    // The four counts must be clamped by now, since the sum guards only against passing the top.
    // Counts of 3, 2, -1 and 1 with a total of 0 give 6; a total of 9 that was read would stay 9.
    if (!keys.wasRead("total") || total <= 0)
        total = saturatingExitSum({replied, booked, noShow, optedOut});
}

} // namespace talvo::models

TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationPerson)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationPeoplePage)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationStepResult)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationExits)
TALVO_DEFINE_JSON_CODEC(talvo::models::CommunicationResults)
