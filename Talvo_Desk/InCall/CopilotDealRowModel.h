#pragma once

// The deal the coach proposes for the call, under the strip's header: one
// proposed deal with confirm, change and decline, or several to choose from;
// change and choose open the list of every candidate of the deal link (a
// deal the coach may not work on is shown locked and cannot be picked), and
// the list ends with the hand-off to the strip's deal search. Main thread only.

#include "CallCoach/CallPrep/DealPreparation.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

namespace talvo::desk {

class CopilotStripModel;

class CopilotDealRowModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the copilot strip")
    Q_PROPERTY(int proposal READ proposal NOTIFY changed)
    Q_PROPERTY(QString proposalText READ proposalText NOTIFY changed)
    Q_PROPERTY(bool isShowingList READ isShowingList NOTIFY changed)
    Q_PROPERTY(bool showsList READ showsList NOTIFY changed)
    Q_PROPERTY(QVariantList candidates READ candidateRows NOTIFY changed)
    Q_PROPERTY(bool searchEnabled READ searchEnabled NOTIFY changed)

public:
    enum Proposal { NoProposal, ProposeOne, ChooseAmong };
    Q_ENUM(Proposal)

    // The title, and " · " with the company when it has one.
    static QString displayName(const coach::CopilotDealCandidate& candidate);

    explicit CopilotDealRowModel(CopilotStripModel& strip);

    int proposal() const;
    QString proposalText() const;
    bool isShowingList() const { return isShowingList_; }
    bool showsList() const;
    // {dealId, name, detail, locked}: every candidate of the deal link, in its order.
    QVariantList candidateRows() const;
    bool searchEnabled() const;

    Q_INVOKABLE void confirm();
    // Change and choose.
    Q_INVOKABLE void toggleList();
    Q_INVOKABLE void decline();
    Q_INVOKABLE void pick(const QString& dealId);
    Q_INVOKABLE void search();

signals:
    void changed();

private:
    void setShowingList(bool showing);

    CopilotStripModel& strip_;
    bool isShowingList_ = false;
};

} // namespace talvo::desk
