#pragma once

// Owning handles for FFmpeg's objects, so every early return and every
// exception releases them. FFmpeg is called through Support's loader
// (ffmpeg::load() first, then ffmpeg::av_...). FFmpeg's headers are private
// to MeetingCapture (and its tests): include this header only from .cpp files
// of the module.

#include "Support/Ffmpeg/FfmpegLibrary.h"

#include <QString>

#include <memory>

namespace talvo::media {

namespace detail {
struct FormatInputDeleter {
    // A context opened with avformat_open_input.
    void operator()(AVFormatContext* context) const { ffmpeg::avformat_close_input(&context); }
};
struct FormatOutputDeleter {
    // A context made with avformat_alloc_output_context2; closes its AVIOContext when it owns one.
    void operator()(AVFormatContext* context) const;
};
struct CodecContextDeleter {
    void operator()(AVCodecContext* context) const { ffmpeg::avcodec_free_context(&context); }
};
struct FrameDeleter {
    void operator()(AVFrame* frame) const { ffmpeg::av_frame_free(&frame); }
};
struct PacketDeleter {
    void operator()(AVPacket* packet) const { ffmpeg::av_packet_free(&packet); }
};
struct SwrDeleter {
    void operator()(SwrContext* context) const { ffmpeg::swr_free(&context); }
};
} // namespace detail

using FormatInputPtr = std::unique_ptr<AVFormatContext, detail::FormatInputDeleter>;
using FormatOutputPtr = std::unique_ptr<AVFormatContext, detail::FormatOutputDeleter>;
using CodecContextPtr = std::unique_ptr<AVCodecContext, detail::CodecContextDeleter>;
using FramePtr = std::unique_ptr<AVFrame, detail::FrameDeleter>;
using PacketPtr = std::unique_ptr<AVPacket, detail::PacketDeleter>;
using SwrPtr = std::unique_ptr<SwrContext, detail::SwrDeleter>;

// FFmpeg's own text for an error code ("Invalid data found when processing
// input"); only the code when FFmpeg cannot be loaded.
QString ffmpegErrorText(int error);

// Sends FFmpeg's own messages to our log (category "FFmpeg") instead of the
// process's stderr, errors only: its informational lines (encoder statistics,
// duration estimates) say nothing a user or a support request needs.
// Idempotent; called after ffmpeg::load() and before any FFmpeg context is opened.
void routeFfmpegLogs();

// New objects; null only when memory ran out.
inline FramePtr makeFrame() { return FramePtr(ffmpeg::av_frame_alloc()); }
inline PacketPtr makePacket() { return PacketPtr(ffmpeg::av_packet_alloc()); }

// Opens a file for reading with its streams probed; nothing when it cannot be
// opened or probed, or FFmpeg cannot be loaded (AVERROR_EXTERNAL). `error`,
// when given, receives FFmpeg's code.
FormatInputPtr openInput(const QString& path, int* error = nullptr);

} // namespace talvo::media
