#pragma once

// What the strip along the top of the notes panel shows and does: the badge
// that says clicks pass through the panel (with the shortcut that ends it),
// the glass menu (level, fading, and while a meeting records, click-through
// and hiding with their shortcuts) and the close button, which hides the
// panel without counting it as hidden by the user. The strip never claims
// the panel stays out of screen sharing: no Linux desktop can promise that.
// Main thread only.

#include <QObject>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

class LiveTranscriptPreferences;
class NotePanelController;

class PanelGrabStripModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the notes panel")
    Q_PROPERTY(bool showsClickThroughBadge READ showsClickThroughBadge NOTIFY changed)
    Q_PROPERTY(QString clickThroughBadgeText READ clickThroughBadgeText CONSTANT)
    Q_PROPERTY(bool isRecording READ isRecording NOTIFY changed)
    Q_PROPERTY(bool offersClickThrough READ offersClickThrough NOTIFY changed)
    Q_PROPERTY(QString clickThroughMenuText READ clickThroughMenuText CONSTANT)
    Q_PROPERTY(QString hideMenuText READ hideMenuText CONSTANT)
    Q_PROPERTY(int glassLevel READ glassLevel NOTIFY changed)
    Q_PROPERTY(bool fadeOnHover READ fadeOnHover NOTIFY changed)

public:
    // `isRecording` reads whether a meeting records now; call
    // recordingChanged() when that changes. Everything given must outlive
    // the model.
    PanelGrabStripModel(NotePanelController& controller, LiveTranscriptPreferences& preferences,
                        std::function<bool()> isRecording, QObject* parent = nullptr);

    bool showsClickThroughBadge() const;
    QString clickThroughBadgeText() const;
    bool isRecording() const { return isRecording_(); }
    // While recording, and where the desktop tells where the pointer is.
    bool offersClickThrough() const;
    QString clickThroughMenuText() const;
    QString hideMenuText() const;
    int glassLevel() const;
    bool fadeOnHover() const;

    void recordingChanged() { Q_EMIT changed(); }

    Q_INVOKABLE void chooseGlassLevel(int level);
    Q_INVOKABLE void setFadeOnHover(bool on);
    Q_INVOKABLE void turnOnClickThrough();
    Q_INVOKABLE void hidePanel();
    Q_INVOKABLE void closePanel();

signals:
    void changed();

private:
    NotePanelController& controller_;
    LiveTranscriptPreferences& preferences_;
    std::function<bool()> isRecording_;
};

} // namespace talvo::desk
