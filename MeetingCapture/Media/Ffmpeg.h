#pragma once

// Owning handles for FFmpeg's objects, so every early return and every
// exception releases them. FFmpeg's headers are private to MeetingCapture
// (and its tests): include this header only from .cpp files of the module.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include <QString>

#include <memory>

namespace talvo::media {

namespace detail {
struct FormatInputDeleter {
    // A context opened with avformat_open_input.
    void operator()(AVFormatContext* context) const { avformat_close_input(&context); }
};
struct FormatOutputDeleter {
    // A context made with avformat_alloc_output_context2; closes its AVIOContext when it owns one.
    void operator()(AVFormatContext* context) const;
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { av_packet_free(&packet); }
};
struct SwrDeleter {
    void operator()(SwrContext* context) const { swr_free(&context); }
};
} // namespace detail

using FormatInputPtr = std::unique_ptr<AVFormatContext, detail::FormatInputDeleter>;
using FormatOutputPtr = std::unique_ptr<AVFormatContext, detail::FormatOutputDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, detail::CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, detail::FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, detail::PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, detail::SwrDeleter>;

// FFmpeg's own text for an error code ("Invalid data found when processing input").
QString ffmpegErrorText(int error);

// Sends FFmpeg's own messages to our log (category "FFmpeg") instead of the
// process's stderr, errors only: its informational lines (encoder statistics,
// duration estimates) say nothing a user or a support request needs.
// Idempotent; called before any FFmpeg context is opened.
void routeFfmpegLogs();

// New objects; null only when memory ran out.
inline FramePtr makeFrame() { return FramePtr(av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(av_packet_alloc()); }

// Opens a file for reading with its streams probed; nothing when it cannot be
// opened or probed. `error`, when given, receives FFmpeg's code.
FormatInputPtr openInput(const QString& path, int* error = nullptr);

} // namespace talvo::media
