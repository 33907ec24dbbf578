/*
 * Weighs the system track's share of the transcript against two thresholds and keeps a mode that
 * changes only when the far one is crossed; the label for microphone lines follows that mode.
 */
#include "CallCoach/CallPrep/SpeakerAttribution.h"

#include <algorithm>

namespace talvo::coach {

bool CopilotSpeakerAttribution::update(qint64 microphoneCharacters, qint64 systemCharacters)
{
    const qint64 microphone = std::max<qint64>(microphoneCharacters, 0);
    const qint64 system = std::max<qint64>(systemCharacters, 0);
    // Summed as doubles: two counts near the 64-bit limit must not overflow.
    const double total = static_cast<double>(microphone) + static_cast<double>(system);
    // With too little text the mode stays as it is; this return also keeps a zero total out of the
    // division.
    if (total < static_cast<double>(minimumCharacters))
        return false;
    const double share = static_cast<double>(system) / total;
    // Of 2,000 characters, 80 from the system give 0.04 and end split; returning takes more than
    // 0.15, such as 400.
    if (mode == Mode::singleTrack && share > splitAboveShare) {
        mode = Mode::split;
        return true;
    }
    if (mode == Mode::split && share < singleTrackBelowShare) {
        mode = Mode::singleTrack;
        return true;
    }
    return false;
}

QString CopilotSpeakerAttribution::microphoneLabel(const QString& sellerLabel) const
{
    return mode == Mode::singleTrack ? QStringLiteral("Partecipanti") : sellerLabel;
}

} // namespace talvo::coach
