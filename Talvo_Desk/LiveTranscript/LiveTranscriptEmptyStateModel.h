#pragma once

// What the live transcript shows before anyone spoke: whether it listens
// yet or still prepares, and a level per track (the other side's named as
// the roster names it, marked when its audio is missing). It tells its view
// only when one of its values reads differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveSessionView;

class LiveTranscriptEmptyStateModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(QString emptyTitle READ emptyTitle NOTIFY changed)
    Q_PROPERTY(QString emptyDetail READ emptyDetail NOTIFY changed)
    Q_PROPERTY(QString systemTrackLabel READ systemTrackLabel NOTIFY changed)
    Q_PROPERTY(bool systemMissing READ systemMissing NOTIFY changed)
    Q_PROPERTY(double microphoneLevel READ microphoneLevel NOTIFY changed)
    Q_PROPERTY(double systemLevel READ systemLevel NOTIFY changed)

public:
    // The session must outlive the model.
    explicit LiveTranscriptEmptyStateModel(LiveSessionView& session, QObject* parent = nullptr);

    QString emptyTitle() const;
    QString emptyDetail() const;
    QString systemTrackLabel() const;
    bool systemMissing() const;
    double microphoneLevel() const;
    double systemLevel() const;

private:
    LiveSessionView& session_;
};

} // namespace talvo::desk
