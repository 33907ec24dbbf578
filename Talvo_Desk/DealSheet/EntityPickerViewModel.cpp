/*
 * Turns typing into delayed CRM searches and a chosen hit into a link on the target. A change of
 * the query cancels the pending timer and raises generation_, then either clears the hits (text
 * too short) or arms a timer that starts runSearch. An answer is applied only while its generation
 * is still the current one, so late answers fall away. Search progress, errors and hits go through
 * setState, which signals once per real change; the row, state and text getters derive what is
 * shown from those fields.
 */
#include "Talvo_Desk/DealSheet/EntityPickerViewModel.h"

#include "BackendRouting/BackendProbe.h"
#include "Networking/APIError.h"
#include "Networking/Endpoints/Search.h"
#include "Talvo_Desk/Common/FailureText.h"

#include <QCoro/QCoroTask>
#include <QPointer>
#include <QVariantMap>

namespace talvo::desk {

// labelKey is a translation id, not text: hitRows translates it each time the rows are built.
EntityPickerViewModel::Kind EntityPickerViewModel::kind(const QString& type)
{
    if (type == QLatin1String("deal"))
        return {QStringLiteral("mac.entity.deal"), QStringLiteral("briefcase"), QStringLiteral("accent")};
    if (type == QLatin1String("contact"))
        return {QStringLiteral("mac.entity.contact"), QStringLiteral("person"), QStringLiteral("green")};
    if (type == QLatin1String("company"))
        return {QStringLiteral("mac.entity.company"), QStringLiteral("building.2"), QStringLiteral("purple")};
    if (type == QLatin1String("transcript"))
        return {QStringLiteral("mac.entity.transcript"), QStringLiteral("waveform"), QStringLiteral("mint")};
    return {QStringLiteral("mac.entity.other"), QStringLiteral("text.bubble"), QStringLiteral("secondary")};
}

EntityPickerViewModel::EntityPickerViewModel(net::APIClient& api, const Clock& clock,
                                             std::unique_ptr<EntityLinkTarget> target, BackendReprobe* reprobe,
                                             QObject* parent)
    : QObject(parent), api_(api), clock_(clock), target_(std::move(target)), reprobe_(reprobe)
{
}

// Stops the timer. A search already sent keeps running, but its coroutine holds a QPointer, finds
// it null and returns.
EntityPickerViewModel::~EntityPickerViewModel() { pending_.cancel(); }

QString EntityPickerViewModel::title() const
{
    return isLiveTarget() ? qtTrId("mac.picker.live.title") : qtTrId("mac.detail.link");
}

QString EntityPickerViewModel::subtitle() const
{
    return isLiveTarget() ? qtTrId("mac.picker.live.subtitle") : qtTrId("mac.picker.subtitle");
}

void EntityPickerViewModel::setQuery(const QString& query)
{
    // Setting the same text again must not reach scheduleSearch, which would discard the answer in
    // flight.
    if (query == query_)
        return;
    query_ = query;
    Q_EMIT queryChanged();
    scheduleSearch();
}

void EntityPickerViewModel::scheduleSearch()
{
    pending_.cancel();
    // Whatever was asked before is superseded: its answer will not apply.
    const int generation = ++generation_;
    // The length is counted after trimming: " a " gives 1, under the minimum of 2, and sends
    // nothing, while "ab " searches for "ab".
    const QString text = query_.trimmed();
    // The hits are cleared, but errorMessage_ is passed back, so an error already shown stays.
    if (text.size() < minimumQueryLength) {
        // No search will answer the one in flight: its wait ends here.
        setState(false, errorMessage_, QList<models::SearchHit>());
        return;
    }
    pending_ = clock_.after(searchDelay, this, [this, text, generation] { runSearch(text, generation); });
}

void EntityPickerViewModel::runSearch(const QString& text, int generation)
{
    // nullopt keeps the previous hits while the new search runs; the last error is cleared.
    setState(true, QString(), std::nullopt);
    // The lambda captures nothing: parameters are copied into the coroutine frame, while captures
    // would die with the temporary lambda at the first suspension. api stays a reference and must
    // outlive the request.
    [](QPointer<EntityPickerViewModel> self, net::APIClient& api, QString q, int generation) -> QCoro::Task<> {
        net::SearchEndpoints search(api);
        try {
            QCoro::Task<QList<models::SearchHit>> asked = search.search(q);
            QList<models::SearchHit> found = co_await asked;
            // The picker may be gone after the wait, or a newer query may have come: a search
            // started as generation 3 is dropped once generation_ is 4.
            if (!self || generation != self->generation_)
                co_return;
            self->setState(false, QString(), std::move(found));
        } catch (const std::exception& error) {
            if (!self || generation != self->generation_)
                co_return;
            // A membership refusal also asks for a re-probe, if there is one to ask; the error is
            // shown either way.
            if (routing::BackendProbe::outcome(error) == routing::BackendProbeOutcome::notMember && self->reprobe_)
                self->reprobe_->probeBackendIfStale();
            self->setState(false, failureText(error), QList<models::SearchHit>());
        }
    }(QPointer<EntityPickerViewModel>(this), api_, text, generation);
}

void EntityPickerViewModel::setState(bool searching, QString error, std::optional<QList<models::SearchHit>> hits)
{
    bool changed = searching != isSearching_ || error != errorMessage_;
    isSearching_ = searching;
    errorMessage_ = std::move(error);
    // nullopt leaves the list alone, an empty list clears it.
    if (hits && *hits != hits_) {
        hits_ = std::move(*hits);
        changed = true;
    }
    if (changed)
        Q_EMIT stateChanged();
}

QVariantList EntityPickerViewModel::hitRows() const
{
    QVariantList rows;
    for (const models::SearchHit& hit : hits_) {
        const Kind k = kind(hit.type);
        rows.append(QVariantMap{{QStringLiteral("id"), hit.id},
                                {QStringLiteral("type"), hit.type},
                                {QStringLiteral("label"), hit.label},
                                {QStringLiteral("snippet"), hit.snippet.value_or(QString())},
                                {QStringLiteral("kindLabel"), qtTrId(k.labelKey.toLatin1().constData())},
                                {QStringLiteral("symbol"), k.symbol},
                                {QStringLiteral("colorRole"), k.colorRole}});
    }
    return rows;
}

QString EntityPickerViewModel::resultState() const
{
    // The order is a precedence: a running search hides an error, and an error hides hits that are
    // still held, as after a refused link.
    if (isSearching_)
        return QStringLiteral("searching");
    if (!errorMessage_.isEmpty())
        return QStringLiteral("error");
    return hits_.isEmpty() ? QStringLiteral("empty") : QStringLiteral("hits");
}

QString EntityPickerViewModel::emptyText() const
{
    // The field as typed: one letter or only spaces already says "no results".
    return query_.isEmpty() ? qtTrId("mac.picker.typeToSearch") : qtTrId("mac.picker.noResults");
}

void EntityPickerViewModel::link(int row)
{
    if (row < 0 || row >= hits_.size())
        return;
    const models::SearchHit hit = hits_.at(row);
    // A deal is accepted by either sort of target, a contact only when the target is not live.
    const bool accepted =
        hit.type == QLatin1String("deal") || (!isLiveTarget() && hit.type == QLatin1String("contact"));
    if (!accepted) {
        setState(isSearching_,
                 isLiveTarget() ? qtTrId("mac.picker.live.onlyDeal") : qtTrId("mac.picker.onlyDealOrContact"),
                 std::nullopt);
        return;
    }
    if (target_->link(hit.type, hit.id, hit.label) == EntityLinkTarget::Outcome::notRecording) {
        setState(isSearching_, qtTrId("mac.picker.live.notRecording"), std::nullopt);
        return;
    }
    // Emitted directly because hasLink reads the target, a change that setState cannot see.
    Q_EMIT stateChanged();
    Q_EMIT dismissRequested();
}

void EntityPickerViewModel::unlink()
{
    target_->unlink();
    Q_EMIT stateChanged();
}

} // namespace talvo::desk

#include "moc_EntityPickerViewModel.cpp"
