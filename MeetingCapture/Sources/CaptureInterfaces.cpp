/*
 * Turns the system audio sources and the recorder's errors into text, for storage or logs on one
 * side and for the reader on the other. One table ties each source to its fixed name and its label
 * key, and the list of sources is read from that table, so the two cannot disagree. An error
 * carries a kind and a message, from which it derives both an untranslated log text and a
 * description in a chosen language.
 */
#include "MeetingCapture/Sources/CaptureInterfaces.h"

#include "Support/Texts.h"

namespace talvo::capture {

// The unnamed argument only selects the overload; its value is never read.
const EnumTable<SystemAudioSource>& enumTable(SystemAudioSource)
{
    // In the order in which the sources are offered.
    static const auto table = EnumTable<SystemAudioSource>::strict({
        {SystemAudioSource::processTap, "processTap", QT_TRID_NOOP("capture.audioSource.processTap")},
        {SystemAudioSource::screenCapture, "screenCapture", QT_TRID_NOOP("capture.audioSource.screenCapture")},
    });
    return table;
}

const QList<SystemAudioSource>& allSystemAudioSources()
{
    static const QList<SystemAudioSource> all = [] {
        QList<SystemAudioSource> sources;
        for (const auto& c : enumTable(SystemAudioSource{}).cases())
            sources.append(c.value);
        return sources;
    }();
    return all;
}

QString rawValue(SystemAudioSource source) { return QString::fromLatin1(wireText(source)); }

QString title(SystemAudioSource source) { return text(enumTable(source).label(source)); }

// Every value other than processTap gets the screen capture text, so a further source needs a
// branch of its own here.
QString explanation(SystemAudioSource source)
{
    return source == SystemAudioSource::processTap ? text("capture.audioSource.processTap.explanation")
                                                   : text("capture.audioSource.screenCapture.explanation");
}

namespace {
std::string logText(RecorderError::Kind kind, const QString& message)
{
    // With no default case, compilers that check switches can point out a kind that was added but
    // not handled.
    switch (kind) {
    case RecorderError::Kind::insufficientDiskSpace:
        return message.toStdString();
    case RecorderError::Kind::microphonePermissionDenied:
        return "microphonePermissionDenied";
    case RecorderError::Kind::microphoneUnavailable:
        return "microphoneUnavailable";
    case RecorderError::Kind::alreadyRecording:
        return "alreadyRecording";
    case RecorderError::Kind::notRecording:
        return "notRecording";
    case RecorderError::Kind::invalidIdentifier:
        return "invalidIdentifier";
    }
    return "recorderError";
}
} // namespace

// The base class is initialised first, so logText reads the message before it is moved into
// message_.
RecorderError::RecorderError(Kind kind, QString message)
    : std::runtime_error(logText(kind, message)), kind_(kind), message_(std::move(message))
{
}

QString RecorderError::description(std::optional<QLocale::Language> language) const
{
    switch (kind_) {
    case Kind::insufficientDiskSpace:
        // Returned as the thrower worded it: `language` has no effect on this kind.
        return message_;
    case Kind::microphonePermissionDenied:
        return textFor(language, "capture.error.recorder.microphoneDenied");
    case Kind::microphoneUnavailable:
        return textFor(language, "capture.error.recorder.microphoneUnavailable");
    case Kind::alreadyRecording:
        return textFor(language, "capture.error.recorder.alreadyRecording");
    case Kind::notRecording:
        return textFor(language, "capture.error.recorder.notRecording");
    case Kind::invalidIdentifier:
        return textFor(language, "capture.error.recorder.invalidIdentifier");
    }
    return {};
}

} // namespace talvo::capture
