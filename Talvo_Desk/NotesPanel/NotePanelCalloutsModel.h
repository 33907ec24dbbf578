#pragma once

// The callouts under the notes panel's header: the microphone-only warning,
// the place of the capture health banner (while recording, or whatever the
// panel watches without a meeting) and the watcher's notice that the meeting
// seems over, with its countdown to the automatic stop and the way to keep
// recording. It tells its view only when one of its values reads
// differently. Main thread only.

#include "Support/Date.h"
#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class NotePanelViewModel;

class NotePanelCalloutsModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel's model")
    Q_PROPERTY(bool showsMicOnlyCallout READ showsMicOnlyCallout NOTIFY changed)
    // Where the capture health banner goes (while recording).
    Q_PROPERTY(bool showsCaptureHealthSlot READ showsCaptureHealthSlot NOTIFY changed)
    Q_PROPERTY(bool showsEndNotice READ showsEndNotice NOTIFY changed)
    Q_PROPERTY(QString endNoticeText READ endNoticeText NOTIFY changed)

public:
    // The countdown to the automatic stop at `now`: the seconds to `stopAt`
    // rounded up, never below 0; the no-stop text without one.
    static QString endNoticeTextAt(const std::optional<Date>& stopAt, Date now);

    // The panel's model must outlive the callouts'.
    explicit NotePanelCalloutsModel(NotePanelViewModel& panel, QObject* parent = nullptr);

    bool showsMicOnlyCallout() const;
    bool showsCaptureHealthSlot() const;
    bool showsEndNotice() const;
    QString endNoticeText() const;

    Q_INVOKABLE void keepRecording();

private:
    NotePanelViewModel& panel_;
};

} // namespace talvo::desk
