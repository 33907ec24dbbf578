/*
 * Reads the footer's values from the panel's meeting and live model at each call; its one state of
 * its own is whether the discard confirmation is open. askDiscard() opens it only while recording,
 * confirmDiscard() acts only while it is open, and keepRecordingAfterAll() and recordingStopped()
 * close it without discarding. The menu's choices come back to triggerMoreAction() by the ids that
 * moreActions() gave out.
 */
#include "Talvo_Desk/NotesPanel/NotePanelFooterModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/NotesPanel/DeliveryCardModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelLiveModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"
#include "Talvo_Desk/NotesPanel/NotePanelViewModel.h"

#include <QVariantMap>

namespace talvo::desk {

namespace {

// The seconds the automatic delivery counts down, as the caption names them.
constexpr int afterStopDeliverySeconds = 5;

} // namespace

QString NotePanelFooterModel::afterStopTextFor(NotePanelSession::AfterStop afterStop,
                                               const std::optional<QString>& ownerEmail)
{
    using AfterStop = NotePanelSession::AfterStop;
    switch (afterStop) {
    case AfterStop::sentByItself:
        return text("mac.notes.afterStop.auto %lld", afterStopDeliverySeconds);
    case AfterStop::sentByHand:
        return text("mac.notes.afterStop.manual");
    case AfterStop::signInFirst:
        return text("mac.notes.afterStop.signedOut");
    case AfterStop::ownerSignsIn:
        // Not by itself, and not by a send to the account signed in now: the way is its own account.
        return text("mac.notes.afterStop.otherAccount %@", DeliveryCardModel::ownerAccountName(ownerEmail));
    case AfterStop::staysHere:
        // Where no sign-in can ever happen the line does not point to one.
        break;
    }
    // Reached by staysHere, and by a value outside the enum, so the function always returns a
    // text.
    return text("auth.unavailable.localOnly");
}

NotePanelFooterModel::NotePanelFooterModel(NotePanelViewModel& panel, QObject* parent)
    : ViewPartModel(parent), panel_(panel)
{
    takeFirstLook();
}

bool NotePanelFooterModel::canFinish() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return meeting && meeting->phase() == RecordingPhase::recording;
}

QString NotePanelFooterModel::recordShortcutLabel() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return meeting ? meeting->recordShortcutLabel() : QString();
}

QString NotePanelFooterModel::finishHelp() const
{
    // Without a meeting the shortcut label is empty, and the help text is built with nothing in
    // its place.
    return text("mac.library.recording.finish.help %@", recordShortcutLabel());
}

QString NotePanelFooterModel::afterStopText() const
{
    const NotePanelSession* meeting = panel_.meeting();
    return meeting ? afterStopTextFor(meeting->afterStop(), meeting->ownerEmail()) : QString();
}

QVariantList NotePanelFooterModel::moreActions() const
{
    QVariantList entries;
    // The copy entry and the divider come and go together, so the discard never stands under a
    // lone divider.
    if (panel_.live()->hasTranscript()) {
        entries.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("copyTranscript")},
                                   {QStringLiteral("text"), text("mac.share.copyTranscript")},
                                   {QStringLiteral("symbol"), QStringLiteral("doc.on.doc")}});
        entries.append(QVariantMap{{QStringLiteral("divider"), true}});
    }
    entries.append(QVariantMap{{QStringLiteral("id"), QStringLiteral("discard")},
                               {QStringLiteral("text"), text("mac.notes.discardMenu")},
                               {QStringLiteral("symbol"), QStringLiteral("trash")},
                               {QStringLiteral("destructive"), true}});
    return entries;
}

void NotePanelFooterModel::triggerMoreAction(const QString& id)
{
    // The ids must match those in moreActions(); an unknown one does nothing.
    if (id == QLatin1String("copyTranscript"))
        panel_.live()->copyTranscript();
    else if (id == QLatin1String("discard"))
        askDiscard();
}

void NotePanelFooterModel::finish()
{
    // canFinish() has just found a meeting, so the pointer needs no check of its own.
    if (canFinish())
        panel_.meeting()->finish();
}

void NotePanelFooterModel::askDiscard()
{
    // A repeated request changes nothing while the question is already open.
    if (!canFinish() || isConfirmingDiscard_)
        return;
    isConfirmingDiscard_ = true;
    refresh();
}

void NotePanelFooterModel::keepRecordingAfterAll()
{
    if (!isConfirmingDiscard_)
        return;
    isConfirmingDiscard_ = false;
    refresh();
}

void NotePanelFooterModel::confirmDiscard()
{
    if (!isConfirmingDiscard_)
        return;
    // Closed before discard() runs, so a stop that follows from it finds no open question, and a
    // second confirmation does nothing.
    isConfirmingDiscard_ = false;
    refresh();
    if (NotePanelSession* meeting = panel_.meeting())
        meeting->discard();
}

// Once this is cleared, a confirmation that arrives late returns without discarding.
void NotePanelFooterModel::recordingStopped() { isConfirmingDiscard_ = false; }

} // namespace talvo::desk

#include "moc_NotePanelFooterModel.cpp"
