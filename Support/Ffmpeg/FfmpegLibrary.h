#pragma once

// FFmpeg's libraries, opened when a recording, a mixdown, a transcode or a
// probe first needs them rather than when the app starts: they and the codec
// libraries they pull in are a fifth of an idle tray's memory. Every FFmpeg
// function the app calls goes through the table here, resolved once.
//
//     QString why;
//     if (!ffmpeg::load(&why))
//         return fail(why); // names the library that could not be opened
//     AVFrame* frame = ffmpeg::av_frame_alloc();
//
// Loading is thread-safe and happens once per process; a failure is final
// (logged once, category "FFmpeg") and every later load() reports it again.
// The macros and inline functions of FFmpeg's headers are used as they are.
// Include only from .cpp files that see FFmpeg's headers.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/error.h>
#include <libavutil/frame.h>
#include <libavutil/opt.h>
#include <libavutil/samplefmt.h>
#include <libswresample/swresample.h>
}

#include "Support/RuntimeLibrary.h"

#include <QString>

#include <array>
#include <memory>

namespace talvo::ffmpeg {

// The functions called, each with the library that exports it.
#define TALVO_FFMPEG_FUNCTIONS(X)                                                                                      \
    X(avutil, av_audio_fifo_alloc)                                                                                     \
    X(avutil, av_audio_fifo_free)                                                                                      \
    X(avutil, av_audio_fifo_read)                                                                                      \
    X(avutil, av_audio_fifo_size)                                                                                      \
    X(avutil, av_audio_fifo_write)                                                                                     \
    X(avutil, av_channel_layout_compare)                                                                               \
    X(avutil, av_channel_layout_copy)                                                                                  \
    X(avutil, av_channel_layout_default)                                                                               \
    X(avutil, av_channel_layout_uninit)                                                                                \
    X(avutil, av_frame_alloc)                                                                                          \
    X(avutil, av_frame_free)                                                                                           \
    X(avutil, av_frame_get_buffer)                                                                                     \
    X(avutil, av_frame_make_writable)                                                                                  \
    X(avutil, av_frame_unref)                                                                                          \
    X(avutil, av_log_format_line2)                                                                                     \
    X(avutil, av_log_set_callback)                                                                                     \
    X(avutil, av_log_set_level)                                                                                        \
    X(avutil, av_mallocz)                                                                                              \
    X(avutil, av_opt_set)                                                                                              \
    X(avutil, av_rescale_q)                                                                                            \
    X(avutil, av_strerror)                                                                                             \
    X(swresample, swr_alloc_set_opts2)                                                                                 \
    X(swresample, swr_convert)                                                                                         \
    X(swresample, swr_free)                                                                                            \
    X(swresample, swr_get_out_samples)                                                                                 \
    X(swresample, swr_init)                                                                                            \
    X(avcodec, av_new_packet)                                                                                          \
    X(avcodec, av_packet_alloc)                                                                                        \
    X(avcodec, av_packet_free)                                                                                         \
    X(avcodec, av_packet_move_ref)                                                                                     \
    X(avcodec, av_packet_rescale_ts)                                                                                   \
    X(avcodec, av_packet_unref)                                                                                        \
    X(avcodec, avcodec_alloc_context3)                                                                                 \
    X(avcodec, avcodec_find_decoder)                                                                                   \
    X(avcodec, avcodec_find_encoder)                                                                                   \
    X(avcodec, avcodec_find_encoder_by_name)                                                                           \
    X(avcodec, avcodec_flush_buffers)                                                                                  \
    X(avcodec, avcodec_free_context)                                                                                   \
    X(avcodec, avcodec_open2)                                                                                          \
    X(avcodec, avcodec_parameters_alloc)                                                                               \
    X(avcodec, avcodec_parameters_copy)                                                                                \
    X(avcodec, avcodec_parameters_free)                                                                                \
    X(avcodec, avcodec_parameters_from_context)                                                                        \
    X(avcodec, avcodec_parameters_to_context)                                                                          \
    X(avcodec, avcodec_receive_frame)                                                                                  \
    X(avcodec, avcodec_receive_packet)                                                                                 \
    X(avcodec, avcodec_send_frame)                                                                                     \
    X(avcodec, avcodec_send_packet)                                                                                    \
    X(avformat, av_find_best_stream)                                                                                   \
    X(avformat, av_interleaved_write_frame)                                                                            \
    X(avformat, av_read_frame)                                                                                         \
    X(avformat, av_seek_frame)                                                                                         \
    X(avformat, av_write_trailer)                                                                                      \
    X(avformat, avformat_alloc_context)                                                                                \
    X(avformat, avformat_alloc_output_context2)                                                                        \
    X(avformat, avformat_close_input)                                                                                  \
    X(avformat, avformat_find_stream_info)                                                                             \
    X(avformat, avformat_free_context)                                                                                 \
    X(avformat, avformat_new_stream)                                                                                   \
    X(avformat, avformat_open_input)                                                                                   \
    X(avformat, avformat_write_header)                                                                                 \
    X(avformat, avio_closep)                                                                                           \
    X(avformat, avio_flush)                                                                                            \
    X(avformat, avio_open)

// The libraries, in the order they are opened (each after those it needs).
enum class Part { avutil, swresample, avcodec, avformat };
inline constexpr int partCount = 4;

// The file name each library is opened by: its SONAME ("libavcodec.so.59").
using LibraryNames = std::array<const char*, partCount>;
// The SONAMEs of the libraries this program was built against.
const LibraryNames& builtNames();

// A pointer per function, typed as FFmpeg's headers declare it.
struct Functions {
#define TALVO_FFMPEG_POINTER(part, name) decltype(&::name) name = nullptr;
    TALVO_FFMPEG_FUNCTIONS(TALVO_FFMPEG_POINTER)
#undef TALVO_FFMPEG_POINTER
};

// The four libraries opened by the names given, every function resolved.
// Used by load() for the process and by tests; its functions may be called
// from any thread. A library once opened stays mapped to the end of the
// process; the last owner gives only its references back.
class Library {
public:
    // Nothing when a library does not open or lacks a function; `error` then
    // names the library (and the function) and carries the loader's reason.
    static std::shared_ptr<const Library> open(const LibraryNames& names, QString* error = nullptr);
    ~Library();
    Library(const Library&) = delete;
    Library& operator=(const Library&) = delete;

    const Functions& functions() const { return functions_; }
    // How many functions the table holds, all of them resolved.
    static int functionCount();

private:
    Library() = default;

    std::array<void*, partCount> handles_{};
    Functions functions_;
};

// Opens the process's FFmpeg by builtNames() on the first call; false when it
// could not (then or earlier), with the reason in `error`.
bool load(QString* error = nullptr);

// The process's table. Only after load() returned true; throws
// std::logic_error otherwise, since no FFmpeg call can go on then.
const Functions& functions();

// Each function under its own name: ffmpeg::av_frame_alloc() calls FFmpeg's
// through the table. Only after load() returned true.
#define TALVO_FFMPEG_FORWARD(part, name) TALVO_RUNTIME_FUNCTION_FORWARD(name)
TALVO_FFMPEG_FUNCTIONS(TALVO_FFMPEG_FORWARD)
#undef TALVO_FFMPEG_FORWARD

} // namespace talvo::ffmpeg
