/*
 * Turns the coach's deal link into what a row of the call strip can show and do: a proposal kind,
 * its text and a list of candidates. The proposal and the candidates are read afresh from the
 * strip's coordinator on each call, so the only state kept here is whether the list is open. The
 * strip's changed signal is passed on as this object's own. Confirm and pick both end in the
 * coordinator's confirmDeal, while search hands over to the strip.
 */
#include "Talvo_Desk/InCall/CopilotDealRowModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Copilot/CopilotCoordinator.h"
#include "Talvo_Desk/InCall/CopilotStripModel.h"

namespace talvo::desk {

using coach::CopilotDealCandidate;
using coach::CopilotDealLink;
using coach::CopilotDealProposal;

QString CopilotDealRowModel::displayName(const CopilotDealCandidate& candidate)
{
    if (candidate.companyName.isEmpty())
        return candidate.title;
    return candidate.title + QStringLiteral(" · ") + candidate.companyName;
}

CopilotDealRowModel::CopilotDealRowModel(CopilotStripModel& strip) : strip_(strip)
{
    connect(&strip_, &CopilotStripModel::changed, this, &CopilotDealRowModel::changed);
}

namespace {

bool dealRowIsProposing(const CopilotDealLink& link)
{
    return link.phase.kind == CopilotDealLink::Phase::Kind::proposing;
}

} // namespace

int CopilotDealRowModel::proposal() const
{
    const CopilotDealLink& link = strip_.copilot().dealLink();
    if (!dealRowIsProposing(link))
        return NoProposal;
    switch (link.phase.proposal.kind) {
    case CopilotDealProposal::Kind::propose:
        // A propose without candidates counts as no proposal. proposalText and confirm take
        // candidates.first() once they see ProposeOne, and that must not run on an empty list.
        return link.phase.proposal.candidates.isEmpty() ? NoProposal : ProposeOne;
    case CopilotDealProposal::Kind::choose:
        return ChooseAmong;
    case CopilotDealProposal::Kind::none:
        break;
    }
    return NoProposal;
}

QString CopilotDealRowModel::proposalText() const
{
    switch (proposal()) {
    case ProposeOne:
        return text("mac.copilot.deal.propose %@",
                    displayName(strip_.copilot().dealLink().phase.proposal.candidates.first()));
    case ChooseAmong:
        return text("mac.copilot.deal.chooseTitle");
    default:
        return {};
    }
}

bool CopilotDealRowModel::showsList() const
{
    // The toggle can outlive the proposal: if the phase leaves proposing while the list is open,
    // this turns false though isShowingList_ stays true.
    return isShowingList_ && dealRowIsProposing(strip_.copilot().dealLink());
}

QVariantList CopilotDealRowModel::candidateRows() const
{
    QVariantList rows;
    for (const CopilotDealCandidate& candidate : strip_.copilot().dealLink().candidates) {
        QString detail;
        // The reserved note takes the place of the stage, so a locked row does not show its stage.
        if (!candidate.copilotAllowed)
            detail = text("mac.copilot.deal.reserved");
        else
            detail = candidate.stage;
        rows.append(QVariantMap{{QStringLiteral("dealId"), candidate.dealId},
                                {QStringLiteral("name"), displayName(candidate)},
                                {QStringLiteral("detail"), detail},
                                {QStringLiteral("locked"), !candidate.copilotAllowed}});
    }
    return rows;
}

bool CopilotDealRowModel::searchEnabled() const { return strip_.isRecording(); }

void CopilotDealRowModel::setShowingList(bool showing)
{
    // No signal when nothing changes, so decline, pick and search can call this with the list
    // already closed.
    if (showing == isShowingList_)
        return;
    isShowingList_ = showing;
    Q_EMIT changed();
}

void CopilotDealRowModel::confirm()
{
    if (proposal() != ProposeOne)
        return;
    strip_.copilot().confirmDeal(strip_.copilot().dealLink().phase.proposal.candidates.first());
}

void CopilotDealRowModel::toggleList() { setShowingList(!isShowingList_); }

void CopilotDealRowModel::decline()
{
    // Closed here so that a later proposal starts with its list folded.
    setShowingList(false);
    strip_.copilot().declineDealProposal();
}

void CopilotDealRowModel::pick(const QString& dealId)
{
    // An id that matches no candidate has no effect; with a repeated id the first entry decides.
    for (const CopilotDealCandidate& candidate : strip_.copilot().dealLink().candidates) {
        if (candidate.dealId != dealId)
            continue;
        // A locked deal is listed but cannot be picked.
        if (!candidate.copilotAllowed)
            return;
        setShowingList(false);
        strip_.copilot().confirmDeal(candidate);
        return;
    }
}

void CopilotDealRowModel::search()
{
    if (!searchEnabled())
        return;
    setShowingList(false);
    strip_.openDealSearch();
}

} // namespace talvo::desk

#include "moc_CopilotDealRowModel.cpp"
