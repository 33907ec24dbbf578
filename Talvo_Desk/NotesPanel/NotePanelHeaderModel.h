#pragma once

// The top of the notes panel's column: the meeting's title (the user's
// notes outside a meeting) and, while it is live, the recording's badge, its
// clock on the meeting's own second, the microphone-only label or the two
// tracks' waveform. It tells its view only when one of its values reads
// differently. Main thread only.

#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration>

namespace talvo::desk {

class NotePanelViewModel;

class NotePanelHeaderModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel's model")
    Q_PROPERTY(bool isLive READ isLive NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString clockText READ clockText NOTIFY changed)
    Q_PROPERTY(bool showsMicOnly READ showsMicOnly NOTIFY changed)
    Q_PROPERTY(bool showsWaveform READ showsWaveform NOTIFY changed)
    Q_PROPERTY(QList<float> microphoneLevels READ microphoneLevels NOTIFY changed)
    Q_PROPERTY(QList<float> systemLevels READ systemLevels NOTIFY changed)

public:
    // The panel's model must outlive the header's.
    explicit NotePanelHeaderModel(NotePanelViewModel& panel, QObject* parent = nullptr);

    bool isLive() const;
    QString title() const;
    QString badgeText() const;
    QString clockText() const;
    bool showsMicOnly() const;
    bool showsWaveform() const;
    QList<float> microphoneLevels() const;
    QList<float> systemLevels() const;

private:
    NotePanelViewModel& panel_;
};

} // namespace talvo::desk
