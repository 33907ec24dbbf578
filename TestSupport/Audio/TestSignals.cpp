/*
 * Generates test audio by running sox and espeak-ng as child processes, and measures sample
 * buffers with plain arithmetic. The generators share nothing with the measurements: the former
 * leave a file at the given path, the latter take samples already in memory. Failures reach the
 * caller as an empty path or a zero.
 */
#include "TestSupport/Audio/TestSignals.h"

#include "TestSupport/Audio/SoundServers.h"

#include <cmath>
#include <numbers>

namespace talvo::testing {

QString makeTone(const QString& path, double frequency, double seconds, int rate, int channels, double volume)
{
    const ProgramResult result =
        runProgram(QStringLiteral("sox"),
                   {QStringLiteral("-n"), QStringLiteral("-r"), QString::number(rate), QStringLiteral("-c"),
                    QString::number(channels), QStringLiteral("-b"), QStringLiteral("16"), path,
                    QStringLiteral("synth"), QString::number(seconds), QStringLiteral("sine"),
                    QString::number(frequency), QStringLiteral("vol"), QString::number(volume)});
    return result.ok ? path : QString();
}

QString makeSpeech(const QString& path, const QString& text)
{
    const ProgramResult result = runProgram(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), path, text});
    return result.ok ? path : QString();
}

double toneAmplitude(const std::vector<float>& samples, double sampleRate, double frequency)
{
    if (samples.empty() || sampleRate <= 0)
        return 0;
    const double omega = 2 * std::numbers::pi * frequency / sampleRate;
    const double coefficient = 2 * std::cos(omega);
    double previous = 0;
    double beforePrevious = 0;
    for (float sample : samples) {
        const double current = sample + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = current;
    }
    // Squared magnitude from the last two filter states. Rounding can push it slightly below zero
    // when the frequency is absent, hence the clamp before the square root, which would otherwise
    // give NaN.
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    // A sine of amplitude A over N samples has magnitude about A*N/2: 0.5 over 48000 samples gives
    // 12000, and 2*12000/48000 is 0.5 again.
    return 2 * std::sqrt(std::max(power, 0.0)) / double(samples.size());
}

double rms(const std::vector<float>& samples)
{
    if (samples.empty())
        return 0;
    double sum = 0;
    for (float sample : samples)
        sum += double(sample) * sample;
    return std::sqrt(sum / double(samples.size()));
}

} // namespace talvo::testing
