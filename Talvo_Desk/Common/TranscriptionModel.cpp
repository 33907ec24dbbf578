/*
 * Maps each engine to its stored string, its shown name and its detail text, maps stored strings
 * back, and settles the engine in force from the settings and two flags. The raw string is the
 * hinge: fromRawValue() searches all() by it, and detail() builds its text key from it.
 */
#include "Talvo_Desk/Common/TranscriptionModel.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"

namespace talvo::desk::TranscriptionModels {

QList<TranscriptionModel> all()
{
    return {TranscriptionModel::onDevice, TranscriptionModel::scribe, TranscriptionModel::xai,
            TranscriptionModel::whisper};
}

QString rawValue(TranscriptionModel model)
{
    switch (model) {
    case TranscriptionModel::onDevice:
        return QStringLiteral("onDevice");
    case TranscriptionModel::scribe:
        return QStringLiteral("scribe");
    case TranscriptionModel::xai:
        return QStringLiteral("xai");
    case TranscriptionModel::whisper:
        return QStringLiteral("whisper");
    }
    // Reached only by a value outside the enum.
    return QStringLiteral("scribe");
}

std::optional<TranscriptionModel> fromRawValue(const QString& raw)
{
    // An engine left out of all() would still be written by rawValue() but not read back here.
    for (const TranscriptionModel model : all())
        if (rawValue(model) == raw)
            return model;
    return std::nullopt;
}

TranscriptionModel current(const AppSettings& settings, bool onDeviceAvailable, bool uploads)
{
    // The stored choice is not read in this case; a stored whisper still gives onDevice.
    if (!uploads && onDeviceAvailable)
        return TranscriptionModel::onDevice;
    const TranscriptionModel chosen = settings.transcriptionModel();
    if (chosen == TranscriptionModel::onDevice && !onDeviceAvailable)
        return TranscriptionModel::scribe;
    return chosen;
}

QString displayName(TranscriptionModel model)
{
    switch (model) {
    case TranscriptionModel::onDevice:
        return text("mac.engine.onDevice");
    case TranscriptionModel::scribe:
        return QStringLiteral("ElevenLabs Scribe");
    case TranscriptionModel::xai:
        return QStringLiteral("xAI");
    case TranscriptionModel::whisper:
        return QStringLiteral("OpenAI Whisper");
    }
    return {};
}

QString detail(TranscriptionModel model)
{
    // onDevice gives "mac.engine.onDevice.detail", so changing a raw value also changes the text
    // looked up.
    const QByteArray key = "mac.engine." + rawValue(model).toLatin1() + ".detail";
    return text(key.constData());
}

} // namespace talvo::desk::TranscriptionModels
