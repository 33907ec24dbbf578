#pragma once

// Where the live transcript's list is scrolled: following the newest turn
// while the reader stays at the bottom, and counting what arrives while they
// read further up, with the button back to the newest; the scrolls it asks
// of the list (its end, or a row in its middle, which stops following), the
// host's among them (each request used once). It tells its view only when
// one of its values reads differently. Main thread only.

#include "MeetingCapture/Transcript/LiveTranscriptFeed.h"
#include "Talvo_Desk/Common/LiveTranscriptText.h"
#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QList>
#include <QString>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class LiveTranscriptViewModel;

class LiveTranscriptFollowModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the live transcript's model")
    Q_PROPERTY(bool isFollowing READ isFollowing NOTIFY changed)
    Q_PROPERTY(int unseenCount READ unseenCount NOTIFY changed)
    Q_PROPERTY(QString jumpText READ jumpText NOTIFY changed)
    Q_PROPERTY(QString scrollRequest READ scrollRequest WRITE setScrollRequest NOTIFY scrollRequestChanged)

public:
    // The transcript's model must outlive the following's.
    explicit LiveTranscriptFollowModel(LiveTranscriptViewModel& view, QObject* parent = nullptr);

    bool isFollowing() const { return follow_.isFollowing; }
    int unseenCount() const { return int(follow_.unseenCount); }
    QString jumpText() const;
    const capture::LiveFollowState& follow() const { return follow_; }
    QString scrollRequest() const { return {}; }
    // Brings the turn into view (centred) and stops following; the request
    // is used at once, so the property reads empty again.
    void setScrollRequest(const QString& turnID);

    Q_INVOKABLE void jumpToLive();
    // Where the list is scrolled now; called on every change.
    Q_INVOKABLE void reportScroll(double offset, double visibleHeight, double contentHeight);

    // The shown turns changed: followed while following, counted otherwise;
    // a reader who follows sees the end, unless the list holds still.
    void turnsShown(const QList<capture::LiveTurn>& visible, bool holdStill);
    // The turn comes to the middle of the list; following stops.
    void bringIntoView(const QString& turnID);

signals:
    void scrollRequestChanged();
    // What the list is to do: show its end (the bottom anchor at the
    // bottom), or a row in its middle.
    void scrollToEndRequested(bool animated);
    void scrollToRowRequested(int row, bool animated);

private:
    void setFollow(const capture::LiveFollowState& follow);
    void pause();

    LiveTranscriptViewModel& view_;
    live::TurnsSignature signature_;
    capture::LiveFollowState follow_;
    std::optional<live::ScrollSnapshot> lastScroll_;
};

} // namespace talvo::desk
