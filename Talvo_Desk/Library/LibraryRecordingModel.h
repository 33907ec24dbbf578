#pragma once

// The library sidebar's new-recording button and the card of the meeting
// being recorded: whether the button shows, may start a recording, and shows
// the start under way. Follows the recording's phase by itself and tells its
// views only when one of its own values reads differently. Main thread only.

#include "Talvo_Desk/Common/PropertySnapshot.h"
#include "Talvo_Desk/Common/RecordingPhase.h"

#include <QObject>
#include <QtQmlIntegration>

namespace talvo::desk {

class LibraryEnvironment;
class RecordingInProgressCardModel;

class LibraryRecordingModel final : public QObject {
    Q_OBJECT
    Q_MOC_INCLUDE("Talvo_Desk/Common/RecordingInProgressCardModel.h")
    QML_ELEMENT
    QML_UNCREATABLE("made by the library window's model")
    Q_PROPERTY(bool showsNewRecording READ showsNewRecording NOTIFY changed)
    Q_PROPERTY(bool canStartRecording READ canStartRecording NOTIFY changed)
    Q_PROPERTY(bool isStartingRecording READ isStartingRecording NOTIFY changed)
    // The card of the meeting being recorded; none where the app shows no card.
    Q_PROPERTY(talvo::desk::RecordingInProgressCardModel* card READ card NOTIFY changed)

public:
    // The environment must outlive the model.
    explicit LibraryRecordingModel(LibraryEnvironment& environment, QObject* parent = nullptr);

    bool showsNewRecording() const;
    bool canStartRecording() const;
    bool isStartingRecording() const;
    RecordingInProgressCardModel* card() const { return card_; }
    // The card must outlive the model.
    void setCard(RecordingInProgressCardModel* card);

    Q_INVOKABLE void startNewRecording();

    // See LibrarySearchFieldModel::refresh.
    void refresh(bool quietly = false);

signals:
    void changed();
    // The recording stopped (it is closing, or gone): the card that had the
    // keys goes, and the list takes them unless something else holds them.
    void ended();

private:
    LibraryEnvironment& environment_;
    RecordingPhase phase_;
    RecordingInProgressCardModel* card_ = nullptr;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
