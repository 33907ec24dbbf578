/*
 * Carries a local objection hit from detection to a recorded verdict. observe() filters hits and
 * files each new one under an id; one whose call must wait is remembered as deferred, and
 * takeDeferred() offers it again. The caller builds the request, announces it with
 * markCallStarted() and hands the result to complete(), which fills in the record and may set the
 * stop or the backoff that canCall() reads. The remaining methods stamp or read records by id, and
 * report() turns the stamps into intervals.
 */
#include "CallCoach/Objections/ObjectionFastLane.h"

#include "CallCoach/Text/CoachText.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace talvo::coach {

namespace {

// Half away from zero; absent when the value has no 64-bit integer form.
std::optional<qint64> laneRoundedMilliseconds(double milliseconds)
{
    const double rounded = std::round(milliseconds);
    // 2^63 is exactly representable; every double below it converts.
    constexpr double limit = 9223372036854775808.0;
    // Written as a negated range so that NaN fails it as well; converting a double outside the
    // range to qint64 would be undefined. A value of 2.5 passes and has already become 3.
    if (!(rounded >= -limit && rounded < limit))
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

// Absent while the later moment has not happened. The result is negative when that moment lies
// before the start.
std::optional<qint64> laneInterval(Date from, const std::optional<Date>& to)
{
    if (!to)
        return std::nullopt;
    return laneRoundedMilliseconds(to->secondsSince(from) * 1000.0);
}

QString laneText(const std::optional<qint64>& value) { return value ? QString::number(*value) : QStringLiteral("-"); }

QString laneText(const std::optional<CopilotObjectionType>& type)
{
    return type ? wireString(*type) : QStringLiteral("-");
}

} // namespace

// The prefilter gets a window of at least one second, even when the configured one is shorter.
ObjectionFastLane::ObjectionFastLane(Date recordingStartedAt, QString sellerSpeaker, Configuration configuration)
    : m_configuration(configuration)
    , m_recordingStartedAt(recordingStartedAt)
    , m_prefilter(std::max(configuration.windowSeconds, 1.0), std::move(sellerSpeaker))
{
}

// The same type and marker count as a repeat when their offsets differ by no more than the
// tolerance, the limit included. This matters because successive calls to observe() may pass the
// same utterances again.
bool ObjectionFastLane::isDuplicate(const ObjectionPrefilter::Hit& hit) const
{
    return std::any_of(m_seen.begin(), m_seen.end(), [&](const ObjectionPrefilter::Hit& earlier) {
        return earlier.type == hit.type && earlier.marker == hit.marker
            && std::abs(earlier.offsetSeconds - hit.offsetSeconds) <= m_configuration.duplicateTolerance;
    });
}

// Tests the stop, then the backoff, then the spacing of calls within one turn. It does not look at
// m_inFlightID, so a call still under way does not make the answer false.
bool ObjectionFastLane::canCall(Date now, double turnStart) const
{
    if (m_isStopped)
        return false;
    if (m_backoffUntil && now < *m_backoffUntil)
        return false;
    // The minimum interval binds only calls for the same turn. After a call for a turn starting at
    // 12.0 s, a hit in a turn starting at 12.4 s must wait, while one in a turn starting at 12.5 s
    // may call at once.
    if (m_lastCall && std::abs(m_lastCall->turnStart - turnStart) < sameTurnTolerance
        && now < m_lastCall->at.addingSeconds(m_configuration.minimumCallInterval))
        return false;
    return true;
}

std::optional<ObjectionFastLane::Detection>
ObjectionFastLane::observe(const QList<CopilotUtterance>& utterances, Date now,
                           const std::set<CopilotObjectionType>& suppressedTypes)
{
    const auto found = m_prefilter.detect(utterances, now.secondsSince(m_recordingStartedAt));
    // Rejected hits are not added to m_seen. A suppressed objection can therefore still be
    // detected once its type is allowed again, and a repeat does not shift the offset that later
    // ones are measured from.
    if (!found || suppressedTypes.count(found->type) || isDuplicate(*found))
        return std::nullopt;
    m_seen.append(*found);
    while (m_seen.size() > maxSeenHits)
        m_seen.removeFirst();
    const qint64 id = ++m_nextID;
    Record record;
    record.id = id;
    record.hit = *found;
    record.detectedAt = now;
    record.speechAt = m_recordingStartedAt.addingSeconds(found->offsetSeconds);
    m_records[id] = record;
    // Ids grow by one, so the cut keeps the newest five: with id 7 the bound is 3, and records 1
    // and 2 go. Methods given a forgotten id find nothing.
    m_records.erase(m_records.begin(), m_records.lower_bound(id - (keptRecords - 1)));
    const bool shouldCall = canCall(now, found->turnStartSeconds);
    // Only the latest detection can be deferred. One that may call now replaces an older waiting
    // one, and a stopped lane keeps none.
    if (shouldCall || m_isStopped)
        m_deferredID.reset();
    else
        m_deferredID = id;
    return Detection{id, *found, now, shouldCall};
}

// Leaves m_deferredID in place, so repeated calls offer the same detection until markCallStarted()
// takes it. The original detection time is kept, so reported intervals include the wait.
std::optional<ObjectionFastLane::Detection> ObjectionFastLane::takeDeferred(Date now) const
{
    if (!m_deferredID)
        return std::nullopt;
    const auto record = m_records.find(*m_deferredID);
    if (record == m_records.end() || !canCall(now, record->second.hit.turnStartSeconds))
        return std::nullopt;
    return Detection{record->first, record->second.hit, record->second.detectedAt, true};
}

ObjectionDetectRequest ObjectionFastLane::makeRequest(const Detection& detection,
                                                      const QList<CopilotUtterance>& utterances, Date now,
                                                      const std::optional<QString>& dealId, CopilotLanguage language,
                                                      std::optional<CopilotObjectionType> openObjectionType) const
{
    // The window ends at the time of the request and not of the detection, so a deferred call
    // carries what is being said by then.
    const double elapsed = now.secondsSince(m_recordingStartedAt);
    QStringList parts;
    for (const auto& turn : m_prefilter.turns(utterances, elapsed))
        for (const auto& part : turn.parts)
            parts.append(part.text);
    QString counterpart = parts.join(QLatin1Char(' '));
    // The window may hold no text by now; the quote saved with the hit stands in for it.
    if (counterpart.trimmed().isEmpty())
        counterpart = detection.hit.quote;

    // Points into the caller's list, which outlives this call. The seller's utterance with the
    // greatest offset inside the window wins, whatever the list order; on equal offsets the first
    // one stays.
    const CopilotUtterance* latestSeller = nullptr;
    const double sellerFrom = elapsed - m_configuration.windowSeconds;
    for (const auto& utterance : utterances)
        if (utterance.speaker == m_prefilter.sellerSpeaker && utterance.offsetSeconds >= sellerFrom
            && (!latestSeller || utterance.offsetSeconds > latestSeller->offsetSeconds))
            latestSeller = &utterance;
    const std::optional<QString> sellerText = latestSeller ? std::optional(latestSeller->text) : std::nullopt;
    return ObjectionDetectRequest::make(dealId, language, counterpart, sellerText, detection.hit.type,
                                        openObjectionType);
}

// Must come before complete(), which accepts only the id set here. Starting another call replaces
// that id, and the earlier call's result is then ignored. An unknown id changes nothing.
void ObjectionFastLane::markCallStarted(qint64 id, Date at, std::optional<CopilotObjectionType> sentOpenObjection)
{
    const auto record = m_records.find(id);
    if (record == m_records.end())
        return;
    record->second.sentOpenObjection = sentOpenObjection;
    m_inFlightID = id;
    if (m_deferredID == id)
        m_deferredID.reset();
    m_lastCall = LastCall{record->second.hit.turnStartSeconds, at};
}

// Returns the outcome with the response's resolved flag, or nothing when the result is not for the
// call in flight or carries no verdict.
std::optional<std::pair<ObjectionFastLane::Outcome, bool>> ObjectionFastLane::complete(qint64 id, const Result& result,
                                                                                       Date now)
{
    const auto found = m_records.find(id);
    if (m_inFlightID != id || found == m_records.end())
        return std::nullopt;
    Record& record = found->second;
    // Cleared before the result is examined, so every path below, including a cancelled call, ends
    // the call in flight.
    m_inFlightID.reset();
    record.responseAt = now;

    if (const auto* response = std::get_if<ObjectionDetectResponse>(&result)) {
        record.serverLatencyMs = response->latencyMs;
        Outcome outcome;
        switch (response->decision) {
        case ObjectionDecision::objection: {
            // The type comes from the response, else from its first candidate, else from the local
            // guess, so a confirmed outcome has one even when the response names none.
            CopilotObjectionType type = record.hit.type;
            if (response->type)
                type = *response->type;
            else if (response->candidates && !response->candidates->isEmpty())
                type = response->candidates->first();
            record.decision = QStringLiteral("objection");
            record.finalType = type;
            record.finalStyle = response->style;
            outcome = Outcome::confirmed(type);
            break;
        }
        case ObjectionDecision::none:
            record.decision = QStringLiteral("none");
            outcome = Outcome::of(Outcome::Kind::discarded);
            break;
        case ObjectionDecision::unavailable:
            record.decision = QStringLiteral("unavailable");
            outcome = Outcome::of(Outcome::Kind::unconfirmed);
            break;
        }
        record.outcome = outcome;
        return std::pair{outcome, response->resolved};
    }

    const auto& error = std::get<CopilotServiceError>(result);
    using Kind = CopilotServiceError::Kind;
    switch (error.kind) {
    case Kind::callInFlight:
    case Kind::cancelled:
        // No decision is recorded here, so report() goes on showing "pending" for this detection.
        return std::nullopt;
    case Kind::unavailable:
        switch (error.reason) {
        case CopilotUnavailableReason::salesMethodNotEnabled:
        case CopilotUnavailableReason::serverUnavailable:
            record.decision = QStringLiteral("error");
            break;
        // Other reasons stop the lane: canCall() refuses until resume(), however much time passes.
        // The two reasons above fail this call alone.
        default:
            m_isStopped = true;
            m_deferredID.reset();
            record.decision = QStringLiteral("stopped");
            break;
        }
        break;
    case Kind::rateLimited:
        // The longer wait wins: with a configured backoff of 30 s, a retry time of 10 s still
        // waits 30, and one of 60 s waits 60. A deferred detection survives and can be offered
        // once the wait is over.
        m_backoffUntil =
            now.addingSeconds(std::max(error.retryAfterSeconds.value_or(0), m_configuration.rateLimitBackoff));
        record.decision = QStringLiteral("rateLimited");
        break;
    case Kind::rejected:
    case Kind::payloadTooLarge:
    case Kind::invalidResponse:
        record.decision = QStringLiteral("error");
        break;
    }
    // Failures that reach this point leave the objection unconfirmed, which is different from
    // discarded, where the service answered that there was none.
    record.outcome = Outcome::of(Outcome::Kind::unconfirmed);
    return std::pair{*record.outcome, false};
}

void ObjectionFastLane::markProvisionalShown(qint64 id, Date at)
{
    if (const auto record = m_records.find(id); record != m_records.end())
        record->second.provisionalShownAt = at;
}

void ObjectionFastLane::markConfirmedShown(qint64 id, Date at)
{
    if (const auto record = m_records.find(id); record != m_records.end())
        record->second.confirmedShownAt = at;
}

std::optional<ObjectionPrefilter::Hit> ObjectionFastLane::hit(qint64 id) const
{
    const auto record = m_records.find(id);
    return record == m_records.end() ? std::nullopt : std::optional(record->second.hit);
}

// Empty both for a forgotten id and for a record whose response gave no style; the result does not
// tell them apart.
std::optional<ObjectionStyle> ObjectionFastLane::finalStyle(qint64 id) const
{
    const auto record = m_records.find(id);
    return record == m_records.end() ? std::nullopt : record->second.finalStyle;
}

std::optional<CopilotObjectionType> ObjectionFastLane::sentOpenObjection(qint64 id) const
{
    const auto record = m_records.find(id);
    return record == m_records.end() ? std::nullopt : record->second.sentOpenObjection;
}

std::optional<ObjectionFastLane::Report> ObjectionFastLane::report(qint64 id) const
{
    const auto found = m_records.find(id);
    if (found == m_records.end())
        return std::nullopt;
    const Record& record = found->second;
    Report result;
    result.guessed = record.hit.type;
    result.finalType = record.finalType;
    result.decision = record.decision.value_or(QStringLiteral("pending"));
    const auto speech = laneInterval(record.speechAt, record.detectedAt);
    // The speech time is derived from the utterance offset and can fall after the detection, so a
    // negative value becomes 0. Speech at 42.0 s detected at 43.2 s gives 1200. The other
    // intervals are not clamped.
    result.speechToMarkerMs = speech ? std::optional(std::max<qint64>(*speech, 0)) : std::nullopt;
    result.markerToProvisionalMs = laneInterval(record.detectedAt, record.provisionalShownAt);
    result.markerToResponseMs = laneInterval(record.detectedAt, record.responseAt);
    result.markerToConfirmedMs = laneInterval(record.detectedAt, record.confirmedShownAt);
    if (record.serverLatencyMs)
        result.serverLatencyMs = laneRoundedMilliseconds(*record.serverLatencyMs);
    return result;
}

QString ObjectionFastLane::logLine(const Report& report)
{
    // One arg() call with all the texts fills the markers in a single pass, so a percent sign
    // inside a value is not taken for a marker.
    return QStringLiteral("Corsia obiezioni: esito %1, tipo %2→%3; battuta→marcatore %4 ms, marcatore→provvisoria %5 "
                          "ms, →risposta Zef %6 ms (server %7 ms), →confermata %8 ms")
        .arg(report.decision, laneText(std::optional(report.guessed)), laneText(report.finalType),
             laneText(report.speechToMarkerMs), laneText(report.markerToProvisionalMs),
             laneText(report.markerToResponseMs), laneText(report.serverLatencyMs),
             laneText(report.markerToConfirmedMs));
}

// Leaves the last call in place, so the spacing within one turn still holds after resuming.
void ObjectionFastLane::resume()
{
    m_isStopped = false;
    m_backoffUntil.reset();
}

// A result arriving later for the dropped call is ignored by complete(). Records and seen hits
// stay, so reports still work and old hits are not detected again.
void ObjectionFastLane::clearPending()
{
    m_inFlightID.reset();
    m_deferredID.reset();
}

} // namespace talvo::coach
