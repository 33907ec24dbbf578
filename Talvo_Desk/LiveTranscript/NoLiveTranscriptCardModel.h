#pragma once

// Why a meeting records without a live transcript, for the card in the notes
// panel: a chip, a title, a detail and three steps (now, at the stop, after),
// chosen by the reason, by the on-device engine and by whether this
// installation sends meetings anywhere (one that can never sign in
// transcribes on this computer or not at all). For a missing model it offers the model itself (install it or use
// a folder, with the download's progress) when it is given the offer; a model
// in place that failed its check is said to be damaged, the offer telling
// which file and how to mend it; its other way out opens the app's settings;
// a dismiss button closes the card.
// Main thread only.

#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>

namespace talvo::desk {

class NoLiveTranscriptCardModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the panel that shows the card")
    Q_PROPERTY(QString chipText READ chipText NOTIFY changed)
    Q_PROPERTY(QString titleText READ titleText NOTIFY changed)
    Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
    Q_PROPERTY(QString stepNowText READ stepNowText NOTIFY changed)
    Q_PROPERTY(QString stepStopText READ stepStopText NOTIFY changed)
    Q_PROPERTY(QString stepAfterText READ stepAfterText NOTIFY changed)
    // The speech model's offer, for a missing model; null otherwise.
    Q_PROPERTY(talvo::desk::SpeechModelOfferModel* speechModel READ speechModel NOTIFY changed)

public:
    struct Keys {
        const char* chip;
        const char* title;
        const char* detail;
        const char* stepNow;
        const char* stepStop;
        const char* stepAfter;
        friend bool operator==(const Keys& a, const Keys& b);
    };
    // The text keys for a reason and engine; `sends`: this installation can
    // send the meeting to the chosen service; `damaged`: the model in place
    // failed its check (for modelUnavailable).
    static Keys keys(LiveUnavailableReason reason, bool onDeviceEngine, bool sends = true, bool damaged = false);

    // `speechModel`, when given, must outlive the card.
    NoLiveTranscriptCardModel(std::function<void()> openSettings, std::function<void()> dismiss,
                              SpeechModelOfferModel* speechModel = nullptr, QObject* parent = nullptr);

    // The reason shown (none given by the session reads as a model that cannot be used).
    void setReason(std::optional<LiveUnavailableReason> reason, bool onDeviceEngine, bool sends = true);

    QString chipText() const;
    QString titleText() const;
    QString detailText() const;
    QString stepNowText() const;
    QString stepStopText() const;
    QString stepAfterText() const;
    SpeechModelOfferModel* speechModel() const;

    Q_INVOKABLE void openSettings();
    Q_INVOKABLE void dismiss();

signals:
    void changed();

private:
    void choose();

    std::function<void()> openSettings_;
    std::function<void()> dismiss_;
    SpeechModelOfferModel* speechModel_;
    LiveUnavailableReason reason_ = LiveUnavailableReason::modelUnavailable;
    bool onDeviceEngine_ = true;
    bool sends_ = true;
    bool modelMissing_ = true;
    Keys keys_;
};

} // namespace talvo::desk
