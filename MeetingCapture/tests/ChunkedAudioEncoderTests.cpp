#include "MeetingCapture/Media/ChunkedAudioEncoder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <random>
#include <vector>

using talvo::media::ChunkedAudioEncoder;

namespace {

constexpr int chunkTestRate = 48'000;
constexpr size_t chunkTestFrame = 1024;

// Speech-like test audio: two tones that glide, a noise floor, and bursts
// with sharp onsets every 0.3 s, which make the encoder switch to short
// windows, so that chunk edges fall next to window changes too.
std::vector<std::vector<float>> chunkTestSignal(size_t frames, int channels)
{
    std::vector<std::vector<float>> planes(static_cast<size_t>(channels), std::vector<float>(frames));
    std::mt19937 random(7);
    std::uniform_real_distribution<float> noise(-1.0f, 1.0f);
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / chunkTestRate;
        const double burst = std::fmod(t, 0.3) < 0.05 ? 0.3 : 0.0;
        for (int c = 0; c < channels; ++c) {
            const double glide = 300 + 200 * c + 150 * std::sin(2 * M_PI * 0.5 * t);
            planes[static_cast<size_t>(c)][i] =
                static_cast<float>(0.3 * std::sin(2 * M_PI * glide * t) + 0.2 * std::sin(2 * M_PI * 1700 * t)
                                   + (0.01 + burst) * noise(random));
        }
    }
    return planes;
}

struct ChunkTestStream {
    std::vector<std::vector<uint8_t>> packets;
    std::vector<int64_t> pts;
    int64_t duration = 0; // sum of the packets' durations
    std::vector<uint8_t> extradata;
};

ChunkTestStream chunkTestEncode(const std::vector<std::vector<float>>& planes, ChunkedAudioEncoder::Settings settings,
                                size_t pushSize)
{
    ChunkTestStream stream;
    settings.sampleRate = chunkTestRate;
    settings.channels = static_cast<int>(planes.size());
    ChunkedAudioEncoder encoder(settings, [&](AVPacket* packet) {
        stream.packets.emplace_back(packet->data, packet->data + packet->size);
        stream.pts.push_back(packet->pts);
        stream.duration += packet->duration;
        av_packet_unref(packet);
    });
    AVCodecParameters* parameters = avcodec_parameters_alloc();
    encoder.fillParameters(parameters);
    stream.extradata.assign(parameters->extradata, parameters->extradata + parameters->extradata_size);
    avcodec_parameters_free(&parameters);
    const size_t frames = planes.front().size();
    for (size_t offset = 0; offset < frames; offset += pushSize) {
        std::vector<const float*> pointers;
        for (const std::vector<float>& plane : planes)
            pointers.push_back(plane.data() + offset);
        encoder.push(pointers.data(), std::min(pushSize, frames - offset));
    }
    encoder.finish();
    return stream;
}

// The stream decoded, its priming left out: one vector per channel.
std::vector<std::vector<float>> chunkTestDecode(const ChunkTestStream& stream, int channels)
{
    const AVCodec* codec = avcodec_find_decoder(AV_CODEC_ID_AAC);
    talvo::media::CodecContextPtr decoder(avcodec_alloc_context3(codec));
    decoder->sample_rate = chunkTestRate;
    av_channel_layout_default(&decoder->ch_layout, channels);
    decoder->extradata = static_cast<uint8_t*>(av_mallocz(stream.extradata.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    std::memcpy(decoder->extradata, stream.extradata.data(), stream.extradata.size());
    decoder->extradata_size = static_cast<int>(stream.extradata.size());
    EXPECT_EQ(avcodec_open2(decoder.get(), codec, nullptr), 0);
    std::vector<std::vector<float>> out(static_cast<size_t>(channels));
    talvo::media::PacketPtr packet = talvo::media::makePacket();
    talvo::media::FramePtr frame = talvo::media::makeFrame();
    const auto receive = [&] {
        while (avcodec_receive_frame(decoder.get(), frame.get()) == 0) {
            for (int c = 0; c < channels; ++c) {
                const auto* samples = reinterpret_cast<const float*>(frame->extended_data[c]);
                out[static_cast<size_t>(c)].insert(out[static_cast<size_t>(c)].end(), samples,
                                                   samples + frame->nb_samples);
            }
            av_frame_unref(frame.get());
        }
    };
    for (const std::vector<uint8_t>& bytes : stream.packets) {
        EXPECT_EQ(av_new_packet(packet.get(), static_cast<int>(bytes.size())), 0);
        std::memcpy(packet->data, bytes.data(), bytes.size());
        EXPECT_EQ(avcodec_send_packet(decoder.get(), packet.get()), 0);
        av_packet_unref(packet.get());
        receive();
    }
    avcodec_send_packet(decoder.get(), nullptr);
    receive();
    for (std::vector<float>& plane : out)
        plane.erase(plane.begin(), plane.begin() + static_cast<ptrdiff_t>(std::min(chunkTestFrame, plane.size())));
    return out;
}

// The worst ratio, over blocks of one frame, of the error energy of `chunked`
// to that of `whole` (both against `source`), each with a floor so that a
// block of near silence does not count.
double chunkTestWorstErrorRatio(const std::vector<std::vector<float>>& source,
                                const std::vector<std::vector<float>>& whole,
                                const std::vector<std::vector<float>>& chunked)
{
    double worst = 0;
    for (size_t c = 0; c < source.size(); ++c) {
        const size_t frames = source[c].size();
        for (size_t block = 0; block + chunkTestFrame <= frames; block += chunkTestFrame) {
            double wholeError = 1e-3;
            double chunkedError = 1e-3;
            for (size_t i = block; i < block + chunkTestFrame; ++i) {
                wholeError += std::pow(whole[c][i] - source[c][i], 2);
                chunkedError += std::pow(chunked[c][i] - source[c][i], 2);
            }
            worst = std::max(worst, chunkedError / wholeError);
        }
    }
    return worst;
}

struct ChunkEdgeCase {
    const char* name;
    int channels;
    size_t frames; // samples per channel
    int chunkFrames;
    size_t pushSize;
};

class ChunkedAudioEncoderTest : public ::testing::TestWithParam<ChunkEdgeCase> {};

} // namespace

// Several chunks on several workers decode to the audio that one encoder
// running through gives, at every chunk edge, with the same number of
// packets, the same time stamps and the same duration.
TEST_P(ChunkedAudioEncoderTest, ChunksJoinLikeOneEncoder)
{
    const ChunkEdgeCase& c = GetParam();
    const std::vector<std::vector<float>> source = chunkTestSignal(c.frames, c.channels);

    ChunkedAudioEncoder::Settings whole;
    whole.bitRate = 64'000 * c.channels;
    whole.chunkFrames = 1 << 20;
    whole.threads = 1;
    ChunkedAudioEncoder::Settings chunked = whole;
    chunked.chunkFrames = c.chunkFrames;
    chunked.threads = 3;

    const ChunkTestStream one = chunkTestEncode(source, whole, c.pushSize);
    const ChunkTestStream many = chunkTestEncode(source, chunked, c.pushSize);
    ASSERT_EQ(many.packets.size(), one.packets.size());
    EXPECT_EQ(many.pts, one.pts);
    EXPECT_EQ(many.duration, one.duration);
    EXPECT_EQ(one.duration, static_cast<int64_t>(c.frames) + static_cast<int64_t>(chunkTestFrame)) << "priming";

    const std::vector<std::vector<float>> oneDecoded = chunkTestDecode(one, c.channels);
    const std::vector<std::vector<float>> manyDecoded = chunkTestDecode(many, c.channels);
    ASSERT_GE(manyDecoded.front().size(), c.frames);
    // The two encoders' rate control drifts apart, so any block may come out
    // up to about 3.6 times worse or better; an edge whose encoder started
    // cold, on the chunk itself, is hundreds of times worse.
    EXPECT_LT(chunkTestWorstErrorRatio(source, oneDecoded, manyDecoded), 6.0);
}

INSTANTIATE_TEST_SUITE_P(Edges, ChunkedAudioEncoderTest,
                         ::testing::Values(ChunkEdgeCase{"monoManyChunks", 1, 48'000 * 6, 16, 65'536},
                                           // A push smaller than a frame, and a stream that ends one
                                           // sample past a chunk and its lookahead.
                                           ChunkEdgeCase{"monoSmallPushes", 1, 16 * 1024 * 3 + 4 * 1024 + 1, 16, 1000},
                                           ChunkEdgeCase{"stereo", 2, 48'000 * 4, 24, 4096},
                                           // Chunks shorter than the encoder's start before them.
                                           ChunkEdgeCase{"shortChunks", 1, 48'000 * 3, 4, 65'536}),
                         [](const ::testing::TestParamInfo<ChunkEdgeCase>& info) {
                             return std::string(info.param.name);
                         });

// A stream within one chunk is what one encoder makes of it, byte for byte.
TEST(ChunkedAudioEncoderSingleChunk, IsOneEncodersStream)
{
    const std::vector<std::vector<float>> source = chunkTestSignal(48'000 * 2 + 123, 1);
    ChunkedAudioEncoder::Settings settings;
    settings.threads = 2;
    const ChunkTestStream stream = chunkTestEncode(source, settings, 65'536);

    const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
    talvo::media::CodecContextPtr encoder(avcodec_alloc_context3(codec));
    encoder->sample_fmt = AV_SAMPLE_FMT_FLTP;
    encoder->sample_rate = chunkTestRate;
    av_channel_layout_default(&encoder->ch_layout, 1);
    encoder->bit_rate = 64'000;
    encoder->time_base = AVRational{1, chunkTestRate};
    encoder->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    ASSERT_EQ(avcodec_open2(encoder.get(), codec, nullptr), 0);
    std::vector<std::vector<uint8_t>> expected;
    talvo::media::PacketPtr packet = talvo::media::makePacket();
    talvo::media::FramePtr frame = talvo::media::makeFrame();
    const auto receive = [&] {
        while (avcodec_receive_packet(encoder.get(), packet.get()) == 0) {
            expected.emplace_back(packet->data, packet->data + packet->size);
            av_packet_unref(packet.get());
        }
    };
    for (size_t offset = 0; offset < source[0].size(); offset += chunkTestFrame) {
        av_frame_unref(frame.get());
        frame->nb_samples = static_cast<int>(std::min(chunkTestFrame, source[0].size() - offset));
        frame->format = AV_SAMPLE_FMT_FLTP;
        frame->sample_rate = chunkTestRate;
        av_channel_layout_default(&frame->ch_layout, 1);
        ASSERT_EQ(av_frame_get_buffer(frame.get(), 0), 0);
        std::memcpy(frame->extended_data[0], source[0].data() + offset,
                    static_cast<size_t>(frame->nb_samples) * sizeof(float));
        frame->pts = static_cast<int64_t>(offset);
        ASSERT_EQ(avcodec_send_frame(encoder.get(), frame.get()), 0);
        receive();
    }
    avcodec_send_frame(encoder.get(), nullptr);
    receive();
    EXPECT_EQ(stream.packets, expected);
}

// Settings the encoder refuses fail at once, on the caller's thread.
TEST(ChunkedAudioEncoderSettings, RefusedRateFailsAtConstruction)
{
    ChunkedAudioEncoder::Settings settings;
    settings.sampleRate = 12'345;
    try {
        ChunkedAudioEncoder encoder(settings, [](AVPacket*) {});
        ADD_FAILURE() << "an encoder at 12,345 Hz was opened";
    } catch (const talvo::media::FfmpegStepError& error) {
        EXPECT_STREQ(error.step(), "codificatore AAC");
        EXPECT_LT(error.code(), 0);
    }
}
