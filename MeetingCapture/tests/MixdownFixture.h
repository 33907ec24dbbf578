#pragma once

// Test audio made with the ffmpeg and ffprobe commands: tones in the
// recorder's ADTS form or in ".m4a", and what the tests measure in a result.
// Only the tests run these commands; the product uses FFmpeg's libraries.

#include "TestSupport/TempFolder.h"

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <cmath>
#include <csignal>
#include <optional>
#include <vector>

#include <sys/prctl.h>

namespace talvo::testing {

class GeneratedAudioTest : public TempFolderTest {
protected:
    // Runs a command to its end; its output, or nothing when it failed.
    static std::optional<QByteArray> run(const QString& program, const QStringList& arguments)
    {
        QProcess process;
        process.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
        process.start(program, arguments);
        if (!process.waitForStarted(30'000) || !process.waitForFinished(120'000)) {
            process.kill();
            process.waitForFinished();
            return std::nullopt;
        }
        if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0) {
            ADD_FAILURE() << program.toStdString() << " failed: " << process.readAllStandardError().toStdString();
            return std::nullopt;
        }
        return process.readAllStandardOutput();
    }

    // A sine tone of `seconds` at 48 kHz mono, AAC in the container that the
    // name's extension asks for (".aac" gives ADTS, like the recorder's tracks).
    QString tone(const QString& name, int frequency, double seconds, const QStringList& extra = {}) const
    {
        const QString file = path(name);
        QStringList arguments = {
            QStringLiteral("-v"),
            QStringLiteral("error"),
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("sine=frequency=%1:sample_rate=48000:duration=%2").arg(frequency).arg(seconds),
            QStringLiteral("-c:a"),
            QStringLiteral("aac"),
            QStringLiteral("-b:a"),
            QStringLiteral("64k")};
        arguments += extra;
        if (name.endsWith(QLatin1String(".aac")))
            arguments += {QStringLiteral("-f"), QStringLiteral("adts")};
        arguments += file;
        EXPECT_TRUE(run(QStringLiteral("ffmpeg"), arguments)) << name.toStdString();
        return file;
    }

    static double probedDuration(const QString& file)
    {
        const auto out =
            run(QStringLiteral("ffprobe"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                 QStringLiteral("format=duration"), QStringLiteral("-of"), QStringLiteral("csv=p=0"), file});
        return out ? out->trimmed().toDouble() : -1;
    }

    static QString probedFormat(const QString& file)
    {
        const auto out = run(QStringLiteral("ffprobe"),
                             {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                              QStringLiteral("format=format_name:stream=codec_name"), QStringLiteral("-of"),
                              QStringLiteral("csv=p=0"), file});
        return out ? QString::fromUtf8(out->simplified()) : QString();
    }

    // The file decoded to mono 48 kHz samples.
    static std::vector<float> decoded(const QString& file)
    {
        const auto out =
            run(QStringLiteral("ffmpeg"),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), file, QStringLiteral("-ac"),
                 QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("48000"), QStringLiteral("-f"),
                 QStringLiteral("f32le"), QStringLiteral("-")});
        std::vector<float> samples;
        if (out) {
            samples.resize(static_cast<size_t>(out->size()) / sizeof(float));
            std::memcpy(samples.data(), out->constData(), samples.size() * sizeof(float));
        }
        return samples;
    }

    // Strength of one frequency in samples [from, to) (Goertzel), as an
    // amplitude: about 0.5 for a sine of amplitude 0.5, near 0 when absent.
    static double strength(const std::vector<float>& samples, double frequency, double fromSecond, double toSecond)
    {
        const size_t from = static_cast<size_t>(fromSecond * 48000);
        const size_t to = std::min(samples.size(), static_cast<size_t>(toSecond * 48000));
        if (to <= from)
            return 0;
        const double w = 2 * M_PI * frequency / 48000;
        const double coefficient = 2 * std::cos(w);
        double s1 = 0;
        double s2 = 0;
        for (size_t i = from; i < to; ++i) {
            const double s0 = samples[i] + coefficient * s1 - s2;
            s2 = s1;
            s1 = s0;
        }
        const double power = s1 * s1 + s2 * s2 - coefficient * s1 * s2;
        return 2 * std::sqrt(std::max(power, 0.0)) / static_cast<double>(to - from);
    }
};

} // namespace talvo::testing
