#include "MeetingCapture/Tracks/AdtsFrames.h"

#include <QFile>

#include <array>

namespace talvo::capture {

namespace {

constexpr std::array<int, 13> samplingFrequencies{96000, 88200, 64000, 48000, 44100, 32000, 24000,
                                                  22050, 16000, 12000, 11025, 8000,  7350};

struct Header {
    int sampleRate = 0;
    int channels = 0;
    qint64 frameLength = 0; // header included
    int blocks = 1;         // raw data blocks, 1024 samples each
};

// The header at `p`, which has at least 7 bytes; nothing when it is not a valid ADTS header.
std::optional<Header> parseHeader(const uchar* p)
{
    if (p[0] != 0xFF || (p[1] & 0xF6) != 0xF0) // sync word, layer 0
        return std::nullopt;
    const bool protectionAbsent = (p[1] & 0x01) != 0;
    const int frequencyIndex = (p[2] >> 2) & 0x0F;
    if (frequencyIndex >= int(samplingFrequencies.size()))
        return std::nullopt;
    Header header;
    header.sampleRate = samplingFrequencies[frequencyIndex];
    header.channels = ((p[2] & 0x01) << 2) | ((p[3] >> 6) & 0x03);
    header.frameLength = (qint64(p[3] & 0x03) << 11) | (qint64(p[4]) << 3) | ((p[5] >> 5) & 0x07);
    header.blocks = (p[6] & 0x03) + 1;
    const qint64 headerLength = protectionAbsent ? 7 : 9;
    if (header.frameLength < headerLength)
        return std::nullopt;
    return header;
}

// Whether the few bytes of a file too short for a header could begin one.
bool couldStartHeader(const uchar* p, qint64 size)
{
    if (size >= 1 && p[0] != 0xFF)
        return false;
    if (size >= 2 && (p[1] & 0xF6) != 0xF0)
        return false;
    return true;
}

} // namespace

std::optional<AdtsSummary> readAdtsSummary(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const qint64 size = file.size();
    AdtsSummary summary;
    if (size == 0)
        return summary;
    const uchar* data = file.map(0, size);
    QByteArray copy;
    if (data == nullptr) { // not mappable (a pipe, a special file system): read it instead
        copy = file.readAll();
        if (copy.size() != size)
            return std::nullopt;
        data = reinterpret_cast<const uchar*>(copy.constData());
    }

    qint64 position = 0;
    while (position < size) {
        const qint64 left = size - position;
        std::optional<Header> header;
        if (left >= 7)
            header = parseHeader(data + position);
        const bool sameStream = header
            && (summary.frames == 0
                || (header->sampleRate == summary.sampleRate && header->channels == summary.channels));
        if (!header || !sameStream || header->frameLength > left) {
            if (summary.frames == 0 && (left >= 7 ? !header : !couldStartHeader(data + position, left)))
                return std::nullopt; // not an ADTS file at all
            summary.tornTail = true;
            break;
        }
        if (summary.frames == 0) {
            summary.sampleRate = header->sampleRate;
            summary.channels = header->channels;
        }
        summary.frames += 1;
        summary.samples += qint64(header->blocks) * 1024;
        position += header->frameLength;
        summary.wholeBytes = position;
    }
    if (summary.sampleRate > 0)
        summary.seconds = double(summary.samples) / summary.sampleRate;
    return summary;
}

} // namespace talvo::capture
