/*
 * Loads one deal's sheet from three parallel requests and publishes it through snapshot and
 * loading signals. load() decides whether the held sheet will do, then takes a new generation
 * number and starts a coroutine; apply() turns the three outcomes into one Snapshot. The
 * generation number and the cancellation token tie each answer to its load, so both must be
 * renewed before new requests start.
 */
#include "Talvo_Desk/Crm/DealSheetStore.h"

#include "BackendRouting/BackendProbe.h"
#include "Networking/APIClient.h"
#include "Networking/APIError.h"
#include "Networking/Endpoints/DealIntelligence.h"
#include "Networking/Endpoints/Deals.h"
#include "Support/Log.h"
#include "Talvo_Desk/Common/FailureText.h"

#include <QCoro/QCoroTask>
#include <QPointer>

#include <exception>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcDealSheet, "DealSheet")

namespace {

// One request's outcome: its value, or the error it failed with.
template <class T>
struct DealSheetAttempt {
    std::optional<T> value;
    std::exception_ptr error;
};

// Turns a thrown failure into data, so one failed request can't keep the other two answers from
// being collected. After it, exactly one of value and error is set.
template <class T>
QCoro::Task<DealSheetAttempt<T>> dealSheetAttempt(QCoro::Task<T> request)
{
    DealSheetAttempt<T> attempt;
    try {
        attempt.value = co_await request;
    } catch (...) {
        attempt.error = std::current_exception();
    }
    co_return attempt;
}

// The error must not be null, since rethrowing a null exception_ptr is undefined. Rethrowing is
// the way to get at the exception's type again; one not derived from std::exception gives an empty
// text.
QString dealSheetErrorText(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return failureText(failure);
    } catch (...) {
        return QString();
    }
}

bool dealSheetRefusedMembership(const std::exception_ptr& error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& failure) {
        return routing::BackendProbe::outcome(failure) == routing::BackendProbeOutcome::notMember;
    } catch (...) {
        return false;
    }
}

} // namespace

// Defined here so that the header needn't know DealSheetAttempt; a forward declaration is enough
// for apply()'s signature.
struct DealSheetStore::Legs {
    DealSheetAttempt<models::DealOverviewMazzo> overview;
    DealSheetAttempt<QList<models::StakeholderWithContact>> stakeholders;
    DealSheetAttempt<models::MazzoDealTimelineResponse> timeline;
};

DealSheetStore::DealSheetStore(net::APIClient& api, const Clock& clock, QObject* parent)
    : QObject(parent), api_(api), clock_(clock)
{
}

DealSheetStore::~DealSheetStore()
{
    if (loadCancel_)
        loadCancel_->cancel();
}

// The pointer looks into the store's own snapshot, so don't keep it across a load() or
// invalidate().
const DealSheetStore::Snapshot* DealSheetStore::snapshot(const std::optional<QString>& dealID) const
{
    if (!dealID || !snapshot_ || snapshot_->dealID != *dealID)
        return nullptr;
    return &*snapshot_;
}

void DealSheetStore::load(const QString& dealID, bool force, std::optional<double> maxAgeSeconds)
{
    if (!force && snapshot_ && snapshot_->dealID == dealID) {
        if (isLoading_)
            return;
        // A sheet with a failed request has no loadedAt, so it falls through and is fetched again
        // even without force.
        if (snapshot_->loadedAt) {
            if (!maxAgeSeconds)
                return;
            const double age = clock_.now().secondsSince(*snapshot_->loadedAt);
            // With a limit of 60 seconds, a sheet aged 45 is kept, while one aged exactly 60 is
            // loaded again.
            if (*maxAgeSeconds > age)
                return;
        }
    }
    // Raised before anything is sent: an earlier load that resumes later finds its own number
    // outdated.
    bumpGeneration();
    const int token = generation_;
    if (loadCancel_)
        loadCancel_->cancel();
    loadCancel_.emplace();
    // A reload of the same deal leaves the old sheet in view until the answer comes; another
    // deal's sheet gives way at once to an empty one carrying the new id.
    if (!snapshot_ || snapshot_->dealID != dealID)
        setSnapshot(Snapshot{dealID, std::nullopt, {}, std::nullopt, std::nullopt, std::nullopt});
    setLoading(true);

    // The store is held weakly: one released meanwhile takes no answer.
    [](QPointer<DealSheetStore> self, net::APIClient& api, QString id, int token,
       CancellationToken cancelled) -> QCoro::Task<> {
        net::DealEndpoints deals(api);
        net::DealIntelligenceEndpoints intelligence(api);
        // All three are sent before the first is awaited.
        auto overview = dealSheetAttempt(deals.dealOverview(id));
        auto stakeholders = dealSheetAttempt(intelligence.dealStakeholders(id));
        auto timeline = dealSheetAttempt(deals.dealTimelineForSheet(id, timelineLimit));
        Legs legs;
        legs.overview = co_await overview;
        legs.stakeholders = co_await stakeholders;
        legs.timeline = co_await timeline;
        // The null check comes first, as the generation is read through self.
        if (!self || cancelled.isCancelled() || token != self->generation_)
            co_return;
        self->apply(token, id, std::move(legs));
    }(QPointer<DealSheetStore>(this), api_, dealID, token, loadCancel_->token());
}

void DealSheetStore::apply(int token, const QString& dealID, Legs legs)
{
    Q_UNUSED(token);
    Snapshot sheet;
    sheet.dealID = dealID;
    sheet.overview = std::move(legs.overview.value);
    sheet.stakeholders = legs.stakeholders.value.value_or(QList<models::StakeholderWithContact>());
    sheet.timeline = std::move(legs.timeline.value);

    QList<std::exception_ptr> errors;
    // This order decides which failure comes first. A missing overview means its request failed,
    // so the first error is then the overview's own.
    for (const std::exception_ptr& error : {legs.overview.error, legs.stakeholders.error, legs.timeline.error})
        if (error)
            errors.append(error);

    const bool refused = std::any_of(errors.begin(), errors.end(), dealSheetRefusedMembership);
    // If only the stakeholders fail, neither loadedAt nor error is set: the sheet shows what
    // arrived and stays open to another load.
    if (errors.isEmpty())
        sheet.loadedAt = clock_.now();
    else if (!sheet.overview)
        sheet.error = dealSheetErrorText(errors.first());

    // Counted before the move below, which leaves the sheet's contents unspecified.
    const bool hasOverview = sheet.overview.has_value();
    const qsizetype stakeholderCount = sheet.stakeholders.size();
    const qsizetype eventCount = sheet.timeline ? sheet.timeline->events.size() : 0;
    setSnapshot(std::move(sheet));
    setLoading(false);
    qCInfo(lcDealSheet, "Scheda del deal: testata %d, interlocutori %lld, eventi %lld, errori %lld",
           hasOverview ? 1 : 0, static_cast<long long>(stakeholderCount), static_cast<long long>(eventCount),
           static_cast<long long>(errors.size()));
    // After the sheet is in place: the handler may start a probe that changes the backend.
    if (refused && onNoMembership)
        onNoMembership();
}

void DealSheetStore::invalidate()
{
    // Without the new number, a load already waiting could still match and put the dropped sheet
    // back.
    bumpGeneration();
    if (loadCancel_) {
        loadCancel_->cancel();
        loadCancel_.reset();
    }
    setSnapshot(std::nullopt);
    setLoading(false);
}

void DealSheetStore::setSnapshot(std::optional<Snapshot> snapshot)
{
    if (snapshot_ == snapshot)
        return;
    snapshot_ = std::move(snapshot);
    Q_EMIT snapshotChanged();
}

void DealSheetStore::setLoading(bool loading)
{
    if (isLoading_ == loading)
        return;
    isLoading_ = loading;
    Q_EMIT isLoadingChanged();
}

void DealSheetStore::bumpGeneration()
{
    ++generation_;
    Q_EMIT generationChanged();
}

} // namespace talvo::desk

#include "moc_DealSheetStore.cpp"
