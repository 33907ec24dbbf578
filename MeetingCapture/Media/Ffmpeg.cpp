/*
 * Connects FFmpeg's logging, error texts and file opening to the application's own types.
 * openInput() loads the library, then routes the logs, and only then opens the file, so messages
 * from the opening already reach our log.
 */
#include "MeetingCapture/Media/Ffmpeg.h"

#include "Support/Log.h"

#include <QFile>

#include <cstdarg>
#include <mutex>

namespace talvo::media {

TALVO_LOG_CATEGORY(ffmpegLog, "FFmpeg")

namespace {

void logFfmpegMessage(void* object, int level, const char* format, va_list arguments)
{
    // FFmpeg's levels grow as severity falls, so this drops warnings and everything milder.
    if (level > AV_LOG_ERROR)
        return;
    char line[1024] = {};
    int printPrefix = 1;
    // Formatting consumes a va_list, so it works on a copy and leaves the caller's usable.
    va_list copy;
    va_copy(copy, arguments);
    ffmpeg::av_log_format_line2(object, level, format, copy, line, sizeof line, &printPrefix);
    va_end(copy);
    qCWarning(ffmpegLog).noquote() << QString::fromUtf8(line).trimmed();
}

} // namespace

void routeFfmpegLogs()
{
    static std::once_flag once;
    std::call_once(once, [] { ffmpeg::av_log_set_callback(logFfmpegMessage); });
}

void detail::FormatOutputDeleter::operator()(AVFormatContext* context) const
{
    if (context == nullptr)
        return;
    // Formats flagged AVFMT_NOFILE have no file of ours in pb; for the others it is closed while
    // the context still holds it.
    if (context->oformat != nullptr && !(context->oformat->flags & AVFMT_NOFILE) && context->pb != nullptr)
        ffmpeg::avio_closep(&context->pb);
    ffmpeg::avformat_free_context(context);
}

QString ffmpegErrorText(int error)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    if (!ffmpeg::load() || ffmpeg::av_strerror(error, text, sizeof text) < 0)
        return QStringLiteral("errore FFmpeg %1").arg(error);
    return QString::fromUtf8(text);
}

FormatInputPtr openInput(const QString& path, int* error)
{
    if (!ffmpeg::load()) {
        if (error)
            *error = AVERROR_EXTERNAL;
        return {};
    }
    routeFfmpegLogs();
    AVFormatContext* raw = nullptr;
    const QByteArray encoded = QFile::encodeName(path);
    int result = ffmpeg::avformat_open_input(&raw, encoded.constData(), nullptr, nullptr);
    if (result < 0) {
        if (error)
            *error = result;
        return {};
    }
    // Owned from here on, so a failed probe closes the file; a failed avformat_open_input has
    // already freed its context.
    FormatInputPtr context(raw);
    result = ffmpeg::avformat_find_stream_info(context.get(), nullptr);
    if (result < 0) {
        if (error)
            *error = result;
        return {};
    }
    if (error)
        *error = 0;
    return context;
}

} // namespace talvo::media
