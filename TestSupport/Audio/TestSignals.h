#pragma once

// Generated test audio (sox tones, espeak-ng speech) and the measurements the
// capture tests make on what came back.

#include <QString>

#include <vector>

namespace talvo::testing {

// A sine tone written as 16-bit WAV by sox; the path, or empty (with a test
// failure) when sox failed.
QString makeTone(const QString& path, double frequency, double seconds, int rate, int channels, double volume = 0.5);
// Spoken text written as WAV by espeak-ng.
QString makeSpeech(const QString& path, const QString& text);

// The amplitude of one frequency in the signal (Goertzel), about 0.5 for a
// pure tone of volume 0.5 and near 0 for a frequency that is absent.
double toneAmplitude(const std::vector<float>& samples, double sampleRate, double frequency);
// Root mean square of the samples.
double rms(const std::vector<float>& samples);

} // namespace talvo::testing
