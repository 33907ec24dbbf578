#pragma once

// Where the recogniser's models live and what a model folder must hold. The
// app builds the locale → folder map from its configuration and hands it to
// the recogniser as a plain value.

#include <QMap>
#include <QString>

#include <optional>

namespace talvo::platform {

// Locale identifier ("en-US") → model folder (an absolute path).
using SpeechModelFolders = QMap<QString, QString>;

// The files of one PocketSphinx model.
struct SpeechModelFiles {
    QString acousticModel; // the folder that holds "mdef"
    QString languageModel; // an n-gram model: ".lm.bin", ".lm" or ".lm.DMP"
    QString dictionary;    // the pronunciation dictionary: ".dict" or ".dic"
    double sampleRate = 16000;

    friend bool operator==(const SpeechModelFiles&, const SpeechModelFiles&) = default;
};

// "it_IT.UTF-8", "IT-it", "it-IT" → "it-IT"; "zh-hant-tw" → "zh-Hant-TW";
// empty for a text that names no language.
QString canonicalLocale(const QString& identifier);

// The key of `folders` that serves `requested`: the same locale, or for a bare
// language ("it") the first locale of that language in name order.
std::optional<QString> matchingLocale(const SpeechModelFolders& folders, const QString& requested);

// What a model folder holds, or nothing when a part is missing or unreadable.
// The acoustic model is the folder itself when it holds "mdef", else its
// first subfolder (in name order) that does. The language model and the
// dictionary are the first matching files in name order, leaving out phonetic
// language models (a name with "-phone."). The rate comes from the acoustic
// model's "feat.params" ("-samprate"), 16 kHz when it does not say.
std::optional<SpeechModelFiles> resolveSpeechModel(const QString& folder);

} // namespace talvo::platform
