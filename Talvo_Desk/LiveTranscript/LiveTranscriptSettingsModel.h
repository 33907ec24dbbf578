#pragma once

// What the two settings sections of the live transcript show beside the
// preferences they edit: whether live transcription can run here (without a
// usable speech model for the live transcription's locale the section says so
// first: none, or the one in place damaged), the
// panel's two shortcuts as the desktop names them, the placement's detail,
// and the screen-sharing switch, which is kept (with its stored value) but
// cannot be turned on here: no Linux desktop lets a window keep itself out
// of a screen capture. Main thread only.

#include "Talvo_Desk/Common/LiveTranscriptPreferences.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class LiveTranscriptSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(talvo::desk::LiveTranscriptPreferences* preferences READ preferences CONSTANT)
    Q_PROPERTY(bool liveTranscriptionAvailable READ liveTranscriptionAvailable NOTIFY availabilityChanged)
    // Why no live transcript runs (no model, or the one in place damaged), and
    // what comes at the meeting's end instead.
    Q_PROPERTY(QString unavailableNote READ unavailableNote NOTIFY availabilityChanged)
    // The speech model's offer under the note that it is missing; null: none.
    Q_PROPERTY(talvo::desk::SpeechModelOfferModel* speechModel READ speechModel CONSTANT)
    Q_PROPERTY(bool sharingExclusionAvailable READ sharingExclusionAvailable CONSTANT)
    Q_PROPERTY(QString placementDetail READ placementDetail CONSTANT)
    Q_PROPERTY(QString visibilityShortcut READ visibilityShortcut CONSTANT)
    Q_PROPERTY(QString clickThroughShortcut READ clickThroughShortcut CONSTANT)
    Q_PROPERTY(double previewTextSize READ previewTextSize NOTIFY previewChanged)
    // The glass the panel shows (LiveTranscriptPreferences::GlassLevel), of two preferences.
    Q_PROPERTY(int glassLevel READ glassLevel NOTIFY glassLevelChanged)

public:
    // `liveTranscriptionAvailable`: a speech model exists for the locale live
    // transcription runs in. `speechModel`, when given, must outlive the model.
    LiveTranscriptSettingsModel(LiveTranscriptPreferences& preferences, bool liveTranscriptionAvailable,
                                SpeechModelOfferModel* speechModel = nullptr, QObject* parent = nullptr);

    LiveTranscriptPreferences* preferences() const { return &preferences_; }
    bool liveTranscriptionAvailable() const { return liveTranscriptionAvailable_; }
    void setLiveTranscriptionAvailable(bool available);
    // False where this installation never sends a meeting to a service that
    // transcribes it: no text comes at the end of a meeting without a model.
    void setSendsMeetings(bool sends);
    QString unavailableNote() const;
    SpeechModelOfferModel* speechModel() const { return speechModel_; }
    static constexpr bool sharingExclusionAvailable() { return false; }
    QString placementDetail() const;
    QString visibilityShortcut() const;
    QString clickThroughShortcut() const;
    double previewTextSize() const;
    int glassLevel() const;
    Q_INVOKABLE void chooseGlassLevel(int level);

signals:
    void previewChanged();
    void glassLevelChanged();
    void availabilityChanged();

private:
    LiveTranscriptPreferences& preferences_;
    bool liveTranscriptionAvailable_;
    bool sendsMeetings_ = true;
    SpeechModelOfferModel* speechModel_;
};

} // namespace talvo::desk
