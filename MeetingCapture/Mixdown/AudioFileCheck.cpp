#include "MeetingCapture/Mixdown/AudioFileCheck.h"

#include "MeetingCapture/Media/AudioDecoding.h"
#include "MeetingCapture/Tracks/AdtsFrames.h"

#include <QFileInfo>

#include <algorithm>
#include <memory>
#include <optional>

namespace talvo::capture {

namespace {

using media::AudioDecoder;

// The file opened as audio, with its length in frames and its rate.
struct OpenedTrack {
    std::unique_ptr<AudioDecoder> decoder;
    qint64 length = 0;
    int sampleRate = 0;
};

enum class Opening { opened, noFrames, failed };

Opening openTrack(const QString& path, OpenedTrack& track)
{
    // The recorder's ADTS files: exact length from the frame headers. An
    // empty file is a track that never received a frame.
    const std::optional<AdtsSummary> adts = readAdtsSummary(path);
    if (adts && adts->frames == 0)
        return Opening::noFrames;

    track.decoder = AudioDecoder::open(path);
    if (!track.decoder)
        return Opening::failed;
    track.sampleRate = track.decoder->sampleRate();
    if (adts && track.decoder->formatName() == QLatin1String("aac")) {
        track.length = adts->samples;
    } else {
        const std::optional<qint64> length = track.decoder->containerLength();
        if (!length)
            return Opening::failed;
        track.length = *length;
    }
    return track.length < 1 ? Opening::noFrames : Opening::opened;
}

// Decodes up to one block from the decoder's position; true when it gave
// more than zero frames.
bool decodesABlock(AudioDecoder& decoder)
{
    qint64 decoded = 0;
    while (decoded < AudioFileCheck::blockFrames) {
        const AVFrame* frame = decoder.nextFrame();
        if (frame == nullptr)
            break;
        decoded += frame->nb_samples;
    }
    return decoded > 0;
}

bool bothEndsDecode(OpenedTrack& track)
{
    if (!decodesABlock(*track.decoder))
        return false;
    const qint64 endStart = std::max<qint64>(0, track.length - AudioFileCheck::blockFrames);
    if (!track.decoder->seekToSample(endStart))
        return false;
    return decodesABlock(*track.decoder);
}

} // namespace

bool AudioFileCheck::isReadable(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return false;
    OpenedTrack track;
    if (openTrack(path, track) != Opening::opened)
        return false;
    return bothEndsDecode(track);
}

AudioFileCheck::Probe AudioFileCheck::probe(const QString& path)
{
    if (!QFileInfo(path).isFile())
        return Probe::unreadable();
    OpenedTrack track;
    switch (openTrack(path, track)) {
    case Opening::failed:
        return Probe::unreadable();
    case Opening::noFrames:
        return Probe::empty();
    case Opening::opened:
        break;
    }
    if (!bothEndsDecode(track))
        return Probe::unreadable();
    return Probe::readable(track.sampleRate > 0 ? static_cast<double>(track.length) / track.sampleRate : 0);
}

} // namespace talvo::capture
