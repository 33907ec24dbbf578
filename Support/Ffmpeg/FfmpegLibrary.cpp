#include "Support/Ffmpeg/FfmpegLibrary.h"

#include "FfmpegSonames.h"
#include "Support/Log.h"

#include <QElapsedTimer>

#include <stdexcept>

#include <dlfcn.h>

namespace talvo::ffmpeg {

TALVO_LOG_CATEGORY(lcFfmpegLibrary, "FFmpeg")

namespace {

const char* partName(Part part)
{
    switch (part) {
    case Part::avutil:
        return "libavutil";
    case Part::swresample:
        return "libswresample";
    case Part::avcodec:
        return "libavcodec";
    case Part::avformat:
        return "libavformat";
    }
    return "?";
}

QString loaderError()
{
    const char* text = ::dlerror();
    return text != nullptr ? QString::fromLocal8Bit(text) : QStringLiteral("motivo sconosciuto");
}

struct ProcessLibrary {
    std::shared_ptr<const Library> library;
    QString error;
};

// Opened once and kept to the end of the process.
const ProcessLibrary& processLibrary()
{
    static const ProcessLibrary loaded = [] {
        ProcessLibrary result;
        QElapsedTimer opening;
        opening.start();
        result.library = Library::open(builtNames(), &result.error);
        // The first recording, mixdown or transcode waits for this.
        if (result.library)
            qCInfo(lcFfmpegLibrary).noquote() << QStringLiteral("Librerie FFmpeg caricate in %1 ms")
                                                     .arg(double(opening.nsecsElapsed()) / 1e6, 0, 'f', 1);
        else
            qCWarning(lcFfmpegLibrary).noquote() << result.error;
        return result;
    }();
    return loaded;
}

} // namespace

const LibraryNames& builtNames()
{
    static constexpr LibraryNames names{TALVO_FFMPEG_SONAME_AVUTIL, TALVO_FFMPEG_SONAME_SWRESAMPLE,
                                        TALVO_FFMPEG_SONAME_AVCODEC, TALVO_FFMPEG_SONAME_AVFORMAT};
    return names;
}

std::shared_ptr<const Library> Library::open(const LibraryNames& names, QString* error)
{
    std::shared_ptr<Library> library(new Library);
    for (int index = 0; index < partCount; ++index) {
        // Local: the symbols reach the app only through the table, never by
        // name, so a library loaded later cannot bind to them by accident.
        // Never unloaded: FFmpeg's libraries keep tables they allocate once
        // (and a codec may leave a thread behind), which must not outlive
        // their code; closing only gives the reference back.
        library->handles_[size_t(index)] = ::dlopen(names[size_t(index)], RTLD_NOW | RTLD_LOCAL | RTLD_NODELETE);
        if (library->handles_[size_t(index)] == nullptr) {
            if (error)
                *error = QStringLiteral("FFmpeg non disponibile: la libreria %1 (%2) non si apre: %3")
                             .arg(QLatin1String(partName(Part(index))), QString::fromLocal8Bit(names[size_t(index)]),
                                  loaderError());
            return {};
        }
    }
    const auto resolve = [&](Part part, const char* name) -> void* {
        void* symbol = ::dlsym(library->handles_[size_t(part)], name);
        if (symbol == nullptr && error && error->isEmpty())
            *error = QStringLiteral("FFmpeg non disponibile: la libreria %1 (%2) non ha la funzione %3")
                         .arg(QLatin1String(partName(part)), QString::fromLocal8Bit(names[size_t(part)]),
                              QLatin1String(name));
        return symbol;
    };
    if (error)
        error->clear();
    bool complete = true;
#define TALVO_FFMPEG_RESOLVE(part, name)                                                                               \
    library->functions_.name = reinterpret_cast<decltype(&::name)>(resolve(Part::part, #name));                        \
    complete = complete && library->functions_.name != nullptr;
    TALVO_FFMPEG_FUNCTIONS(TALVO_FFMPEG_RESOLVE)
#undef TALVO_FFMPEG_RESOLVE
    if (!complete)
        return {};
    return library;
}

Library::~Library()
{
    // In reverse, each before the libraries it needs.
    for (auto handle = handles_.rbegin(); handle != handles_.rend(); ++handle)
        if (*handle != nullptr)
            ::dlclose(*handle);
}

int Library::functionCount()
{
    int count = 0;
#define TALVO_FFMPEG_COUNT(part, name) ++count;
    TALVO_FFMPEG_FUNCTIONS(TALVO_FFMPEG_COUNT)
#undef TALVO_FFMPEG_COUNT
    return count;
}

bool load(QString* error)
{
    const ProcessLibrary& loaded = processLibrary();
    if (!loaded.library && error)
        *error = loaded.error;
    return loaded.library != nullptr;
}

const Functions& functions()
{
    const ProcessLibrary& loaded = processLibrary();
    if (!loaded.library)
        throw std::logic_error(loaded.error.toStdString());
    return loaded.library->functions();
}

} // namespace talvo::ffmpeg
