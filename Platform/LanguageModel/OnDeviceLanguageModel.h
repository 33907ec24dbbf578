#pragma once

// The language model that runs on the device, for texts the app writes
// itself (the live summary). Linux has none: SystemLanguageModel reports it
// unavailable because this device is not eligible, and refuses to generate.
// The interface stays so that the summariser's use of a model is one seam.

#include <QCoro/QCoroTask>
#include <QString>
#include <QStringList>

#include <stdexcept>

namespace talvo::platform {

struct LanguageModelAvailability {
    enum class Reason {
        none,              // available
        deviceNotEligible, // this device cannot run the model
        intelligenceOff,   // the user turned the system's intelligence features off
        modelNotReady,     // the model is still being installed
        other,
    };
    Reason reason = Reason::none;

    bool isAvailable() const { return reason == Reason::none; }
    friend bool operator==(const LanguageModelAvailability&, const LanguageModelAvailability&) = default;
};

struct GenerationOptions {
    double temperature = 0.2;
    int maximumResponseTokens = 512;
};

// The shape the model is guided to for a digest: a headline and between
// `minimumPoints` and `maximumPoints` points, each described to the model.
struct DigestSchema {
    QString headlineDescription;
    QString pointsDescription;
    int minimumPoints = 1;
    int maximumPoints = 5;
};

// A headline and its points, as the model wrote them.
struct GeneratedDigestText {
    QString headline;
    QStringList points;
};

class LanguageModelError : public std::runtime_error {
public:
    enum class Kind {
        unavailable,      // there is no model to ask
        decodingFailure,  // the model's answer does not have the asked shape
        generationFailed, // anything else
    };
    LanguageModelError(Kind kind, QString detail);
    Kind kind() const { return kind_; }
    const QString& detail() const { return detail_; }

private:
    Kind kind_;
    QString detail_;
};

class OnDeviceLanguageModel {
public:
    virtual ~OnDeviceLanguageModel() = default;
    virtual LanguageModelAvailability availability() const = 0;
    // A fresh conversation with `instructions` that answers `prompt` in the
    // shape of `schema` (which is included in the prompt). Throws LanguageModelError.
    virtual QCoro::Task<GeneratedDigestText> generateDigest(QString instructions, QString prompt, DigestSchema schema,
                                                            GenerationOptions options) = 0;
    // The same for a plain-text answer.
    virtual QCoro::Task<QString> respond(QString instructions, QString prompt, GenerationOptions options) = 0;
};

// The device's own model: on Linux, none.
class SystemLanguageModel final : public OnDeviceLanguageModel {
public:
    LanguageModelAvailability availability() const override;
    QCoro::Task<GeneratedDigestText> generateDigest(QString instructions, QString prompt, DigestSchema schema,
                                                    GenerationOptions options) override;
    QCoro::Task<QString> respond(QString instructions, QString prompt, GenerationOptions options) override;
};

} // namespace talvo::platform
