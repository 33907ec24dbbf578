#pragma once

// Whether the two tracks of a call can be told apart. When the other party's
// voice does not come through the system audio (one room, or the call on
// another device), the microphone carries everybody and its lines are
// labelled as all participants'. One per meeting; a plain value.

#include <QString>

namespace talvo::coach {

struct CopilotSpeakerAttribution {
    enum class Mode { split, singleTrack };

    static constexpr qint64 minimumCharacters = 1500;
    static constexpr double singleTrackBelowShare = 0.05;
    static constexpr double splitAboveShare = 0.15;

    Mode mode = Mode::split;

    // Decides from the transcript characters of each track so far; true when
    // the mode changed. Between the two shares the mode stays, whichever it is.
    bool update(qint64 microphoneCharacters, qint64 systemCharacters);
    bool isSingleTrack() const { return mode == Mode::singleTrack; }
    // The seller's own label, or "Partecipanti" while the microphone carries everybody.
    QString microphoneLabel(const QString& sellerLabel) const;

    friend bool operator==(const CopilotSpeakerAttribution&, const CopilotSpeakerAttribution&) = default;
};

} // namespace talvo::coach
