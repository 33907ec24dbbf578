/*
 * Answers for a device without a language model: availability gives deviceNotEligible, and both
 * generating calls fail with an unavailable error whatever they are passed.
 */
#include "Platform/LanguageModel/OnDeviceLanguageModel.h"

namespace talvo::platform {

LanguageModelError::LanguageModelError(Kind kind, QString detail)
    : std::runtime_error(detail.toStdString()), kind_(kind), detail_(std::move(detail))
{
}

LanguageModelAvailability SystemLanguageModel::availability() const
{
    return {LanguageModelAvailability::Reason::deviceNotEligible};
}

QCoro::Task<GeneratedDigestText> SystemLanguageModel::generateDigest(QString, QString, DigestSchema, GenerationOptions)
{
    // The co_return below makes this a coroutine, so the exception is kept in the task and reaches
    // the caller at co_await, not at the call.
    throw LanguageModelError(LanguageModelError::Kind::unavailable,
                             QStringLiteral("nessun modello linguistico sul dispositivo"));
    co_return {};
}

QCoro::Task<QString> SystemLanguageModel::respond(QString, QString, GenerationOptions)
{
    throw LanguageModelError(LanguageModelError::Kind::unavailable,
                             QStringLiteral("nessun modello linguistico sul dispositivo"));
    co_return {};
}

} // namespace talvo::platform
