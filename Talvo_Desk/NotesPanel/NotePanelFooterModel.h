#pragma once

// The bottom of the notes while a meeting is live: the finish with the
// recording shortcut's keys, the menu of further actions (the transcript's
// copy once there is one, the discard) and what happens to the meeting after
// the stop; the confirmation asked before a recording is thrown away, which
// a stop from anywhere closes. It tells its view only when one of its values
// reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"
#include "Talvo_Desk/NotesPanel/NotePanelSession.h"

#include <QString>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class NotePanelViewModel;

class NotePanelFooterModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel's model")
    Q_PROPERTY(bool canFinish READ canFinish NOTIFY changed)
    Q_PROPERTY(QString recordShortcutLabel READ recordShortcutLabel NOTIFY changed)
    Q_PROPERTY(QString finishHelp READ finishHelp NOTIFY changed)
    Q_PROPERTY(QString afterStopText READ afterStopText NOTIFY changed)
    Q_PROPERTY(bool isConfirmingDiscard READ isConfirmingDiscard NOTIFY changed)
    // The more-actions menu, as DSMenu reads it.
    Q_PROPERTY(QVariantList moreActions READ moreActions NOTIFY changed)

public:
    // What happens after the stop; the account the recording is for named by its address when known.
    static QString afterStopTextFor(NotePanelSession::AfterStop afterStop,
                                    const std::optional<QString>& ownerEmail = std::nullopt);

    // The panel's model must outlive the footer's.
    explicit NotePanelFooterModel(NotePanelViewModel& panel, QObject* parent = nullptr);

    bool canFinish() const;
    QString recordShortcutLabel() const;
    QString finishHelp() const;
    QString afterStopText() const;
    bool isConfirmingDiscard() const { return isConfirmingDiscard_; }
    QVariantList moreActions() const;

    Q_INVOKABLE void finish();
    // The discard: asked, kept (Escape), or done.
    Q_INVOKABLE void askDiscard();
    Q_INVOKABLE void keepRecordingAfterAll();
    Q_INVOKABLE void confirmDiscard();
    // An entry of the more-actions menu, by its id.
    Q_INVOKABLE void triggerMoreAction(const QString& id);

    // The recording stopped, by whatever means: nothing is left to discard.
    void recordingStopped();

private:
    NotePanelViewModel& panel_;
    bool isConfirmingDiscard_ = false;
};

} // namespace talvo::desk
