#pragma once

// What the app knows of the speech models it checked, so that no model,
// however broken, is loaded into the app's own process unchecked.
// PocketSphinx crashes or ends the process that loads some broken models (a
// truncated "mdef"), and a model that passed its check can break later (a
// file cut short, replaced, a chosen folder changed): before a recording's
// decoder loads a model, `verify` compares the model's files with the last
// check's fingerprint and, when they changed, checks the model again in a
// process of its own (the check given, PocketSphinxSpeech::checkModel in the
// app). The fingerprint: each file's path, size, times of modification and of
// change, and inode, and a Blake2b digest of the names, sizes and contents of
// every file of the acoustic model's folder, the language model and the
// dictionary. For a recogniser about to load the model, what it loads is read
// whole every time and compared with the digest of what was checked (a
// recording's decoder reads those files anyway, and damage that no program
// wrote leaves every time as it was): the acoustic model's files, the
// dictionary and the language model in the form it is loaded in; the other
// questions trust the sizes and times of files read once in this process: a
// file rewritten in place with its size and time of modification put back is
// caught by its time of change.
//
// A check's outcome is kept, both ways: a model that failed is not loaded,
// and not checked again, until its files change; one that passed is loaded
// without a check until they change. The records live in `folder`
// ("checks.json", the last `maxRecords` models; a missing or damaged file
// reads as none), with the binary form of each ARPA text language model
// (read in seconds, the binary in a fraction of one), made with PocketSphinx's
// own writer (the conversion given) in "converted/" once per text: a model
// whose acoustic files or dictionary changed keeps the binary form its text
// already has.
//
// The check also tells whether the dictionary looks like Italian or English:
// whether it holds at least half of a list of that language's commonest
// words that the other's dictionary lacks. A model is not refused for it;
// the app says so.
//
// Thread-safe; `verify` blocks (a digest of tens of megabytes, a check of a
// second or two): worker threads only. The cheap questions stat the files
// and read no contents.

#include "Platform/Speech/SpeechModelError.h"
#include "Platform/Speech/SpeechModels.h"
#include "Support/Async/CancellationToken.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>
#include <vector>

namespace talvo::platform {

// A model as a check left it.
struct SpeechModelVerdict {
    // As the recogniser is to load it: a text language model replaced by its binary form.
    SpeechModelFiles files;
    // The text language model the binary form was made from, when it was.
    std::optional<QString> convertedFrom;
    // The languages ("it", "en") the dictionary was judged for, and of them those it looks like.
    QStringList judged;
    QStringList looksLike;

    // Whether the dictionary was judged for the locale's language and does not look like it.
    bool looksUnlike(const QString& locale) const;
};

class SpeechModelGuard {
public:
    static constexpr qsizetype maxRecords = 16;

    enum class Event {
        recorded, // a check's outcome was recorded: what is usable may have changed
        loaded,   // a model was verified to be loaded by a recogniser
    };

    // `folder` empty: records in memory only, and no conversion. `check`
    // empty: a model is taken as it is, unchecked.
    SpeechModelGuard(QString folder, SpeechModelCheck check, SpeechLanguageModelConversion convert = {});
    ~SpeechModelGuard();
    SpeechModelGuard(const SpeechModelGuard&) = delete;
    SpeechModelGuard& operator=(const SpeechModelGuard&) = delete;

    // The model as it may be loaded, checked again when its files changed
    // since the last check; `forLoading` when a recogniser loads it next.
    // Throws SpeechModelError: modelGone for a file that went away, the
    // check's failure (recorded), or cancelled.
    SpeechModelVerdict verify(const SpeechModelFiles& files, bool forLoading = false,
                              const CancellationToken& token = {});
    // The failure recorded for these files as they are now; nothing when they
    // passed, changed since, or were never checked.
    std::optional<SpeechModelError> knownFailure(const SpeechModelFiles& files) const;
    // The verdict recorded for these files as they are now, when they passed.
    std::optional<SpeechModelVerdict> knownVerdict(const SpeechModelFiles& files) const;
    // Whether these files as they are now were checked, either way.
    bool isKnown(const SpeechModelFiles& files) const;

    // The records of files under `from` follow them to `to` (a folder renamed into place).
    void moved(const QString& from, const QString& to);
    // Forgets the records of files under `folder`, and their converted language models.
    void forget(const QString& folder);

    // Told of each event, on the thread where it happened; empty: no one.
    void setObserver(std::function<void(Event)> observer);

    struct Record;

private:
    void load() const;
    void save() const;
    void notify(Event event);
    // Whether the binary form of a language model holds what it held when it was made and checked.
    bool intactConversion(const QString& converted, const QString& digest, const CancellationToken& token) const;
    // The binary form already made of the language model whose text has this digest, and its own digest, when
    // a record keeps one that is as it was made.
    std::optional<std::pair<QString, QString>> conversionOf(const QString& languageModelDigest,
                                                            const CancellationToken& token) const;
    // Removes the binary forms that no record uses any more; with the records' mutex held.
    void removeUnusedConversions() const;

    const QString folder_;
    const SpeechModelCheck check_;
    const SpeechLanguageModelConversion convert_;
    std::mutex verifying_; // one verification at a time: the two tracks' decoders ask together
    mutable std::mutex mutex_;
    mutable bool loaded_ = false;
    mutable std::vector<Record> records_; // newest first
    std::mutex observerMutex_;
    std::function<void(Event)> observer_;
};

} // namespace talvo::platform
