#pragma once

// The status line under the live transcript's header: a capture problem in
// words (with its warning), or that the transcript listens to the other side
// (with the two tracks' waveform), or nothing. It tells its view only when
// one of its values reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTranscriptViewModel;

class LiveTranscriptStatusModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    // A LiveTranscriptViewModel::StatusKind.
    Q_PROPERTY(int statusKind READ statusKind NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QList<float> microphoneHistory READ microphoneHistory NOTIFY changed)
    Q_PROPERTY(QList<float> systemHistory READ systemHistory NOTIFY changed)

public:
    // The transcript's model must outlive the status line's.
    explicit LiveTranscriptStatusModel(LiveTranscriptViewModel& view, QObject* parent = nullptr);

    int statusKind() const { return statusKind_; }
    QString statusText() const { return statusText_; }
    QList<float> microphoneHistory() const;
    QList<float> systemHistory() const;

    // Reads the session's capture health and live state again.
    void update();

private:
    void read();

    LiveTranscriptViewModel& view_;
    int statusKind_;
    QString statusText_;
};

} // namespace talvo::desk
