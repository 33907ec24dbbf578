#pragma once

// Where the recogniser's models live and what a model folder must hold. The
// app builds the locale → folder map from its configuration and hands it to
// the recogniser as a plain value.

#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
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

// Loads a model once and throws (a SpeechError or a SpeechModelError) when it
// cannot be used; PocketSphinxSpeech::checkModel in the app.
using SpeechModelCheck = std::function<void(const SpeechModelFiles&)>;
// Writes an ARPA text language model (`text`) in PocketSphinx's binary form
// (`binary`); throws a SpeechModelError. PocketSphinxSpeech::convertLanguageModel in the app.
using SpeechLanguageModelConversion = std::function<void(const QString& text, const QString& binary)>;

// "it_IT.UTF-8", "IT-it", "it-IT" → "it-IT"; "zh-hant-tw" → "zh-Hant-TW";
// empty for a text that names no language.
QString canonicalLocale(const QString& identifier);

// The key of `folders` that serves `requested`: the same locale, or for a bare
// language ("it") the first locale of that language in name order.
std::optional<QString> matchingLocale(const SpeechModelFolders& folders, const QString& requested);

// What a search of a folder found: the model, or why there is none.
struct SpeechModelSearch {
    enum class Problem {
        none,
        noFolder,      // the folder is not there (or is no folder)
        noModel,       // the tree holds no acoustic model, language model and dictionary
        tooDeep,       // none within `maxDepth` folders, and the tree goes deeper
        tooManyEntries // the tree holds more than `maxEntries` entries
    };
    // Folders below the chosen one that are searched: CMU's language packs
    // put the acoustic model three below the folder that holds the pack.
    static constexpr int maxDepth = 4;
    static constexpr int maxEntries = 5000;

    std::optional<SpeechModelFiles> files;
    Problem problem = Problem::none;
    // The folders the search listed, the first `maxEntries / 100` of them:
    // a file that comes or goes changes one's time, so a search that found
    // nothing holds while their times do.
    QStringList listed;
};

// Finds the model in the tree under `folder` as its maker publishes it:
// CMU's language packs (the pack's folder with "etc/<name>.dic" and
// "etc/<name>.lm", the acoustic model in "model_parameters/<name>.cd_cont_<n>/"),
// Debian's (the acoustic folder "en-us/" beside "en-us.lm.bin" and
// "cmudict-en-us.dict"), or all of it in one folder. The search looks
// `maxDepth` folders down at most and at `maxEntries` entries, leaves out
// hidden entries and follows no symbolic link out of the tree (one inside it
// is taken for a file, never descended into). Its choice does not depend on
// the order the file system lists entries in:
// - the acoustic model is the folder holding "mdef" whose "means" is the
//   largest (the most Gaussian densities: a trained tree's final
//   context-dependent model over its context-independent and intermediate
//   ones), then the nearest the top, then the first in path order;
// - the language model (".lm.bin", ".lm.DMP" or ".lm", leaving out phonetic
//   ones, a name with "-phone.") and the dictionary (".dict" or ".dic") are
//   the files nearest to the acoustic model (the fewest folders between
//   them), of a language model its binary form first, then the first in path
//   order.
// The rate comes from the acoustic model's "feat.params" ("-samprate"),
// 16 kHz when it does not say.
SpeechModelSearch findSpeechModel(const QString& folder);

// What findSpeechModel finds, or nothing.
std::optional<SpeechModelFiles> resolveSpeechModel(const QString& folder);

// Whether the language model is ARPA text (read slowly, word by word), not
// one of PocketSphinx's binary forms.
bool isTextLanguageModel(const QString& path);

} // namespace talvo::platform
