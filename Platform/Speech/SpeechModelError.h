#pragma once

// Why a speech model could not be offered, fetched, checked or put in place:
// one error for every step from the catalogue to the model's folder, with a
// detail (a locale, a file's name, the system's words) and its text in the
// interface's language and in Italian for the log. Pure; any thread.

#include <QString>
#include <QStringList>

#include <stdexcept>

namespace talvo::platform {

class SpeechModelError : public std::runtime_error {
public:
    enum class Kind {
        catalogueUnreadable, // the catalogue could not be fetched or read; detail: why
        noOffer,             // the catalogue lists no model for the locale; detail: the locale
        insecureAddress,     // an entry's address is not https; detail: the address, without secrets
        addressWithSecret,   // an entry's address carries a user name or password; detail: it without them
        badOffer,            // an entry gives no usable size or checksum; detail: its locale
        download,            // the archive's transfer failed; detail: why
        sizeMismatch,        // the archive is not the size the catalogue gives; detail: both sizes
        checksumMismatch,    // its SHA-256 is not the catalogue's
        unreadableArchive,   // the archive does not open or breaks off; detail: why
        unsafeArchive,       // an entry would land outside the folder or is no plain file; detail: the entry
        tooLarge,            // the archive unpacks to more than it may; detail: the limit passed
        tooManyEntries,      // the archive holds more entries than it may; detail: the limit
        notAModel,           // no acoustic model, dictionary or language model; detail: the folder
        partOfModel,         // the folder is a part of a model; details: the folder, the model's folder above
        noModelInArchive,    // the same of an archive's contents
        modelTooDeep,        // none in the folders searched, and the tree goes deeper; details: the folder, the depth
        folderTooLarge,      // the tree holds too many entries to search; details: the folder, the limit
        modelGone,           // the folder chosen for the model is gone or holds none any more; detail: the folder
        modelFailed,         // the recogniser cannot load the model; detail: its words
        languageModelFailed, // the recogniser cannot read the language model; detail: the file
        modelCrashed,        // loading the model crashed its check; detail: what was being loaded
        damagedFile,         // the recogniser failed on one of the model's files; detail: the file
        unknownPhones,       // the dictionary's words use phones the acoustic model lacks; details: file, a word
        checkTimedOut,       // the model's check gave no answer in time
        checkUnavailable,    // the model's check cannot run; detail: its program
        writeFailed,         // writing to disk failed (the disk filled); detail: the system's words
        cancelled,           // the user stopped it
        notRequested,        // not installed, and no one asked for it; detail: the locale
        stillDownloading,    // its download is running; detail: the locale
    };

    explicit SpeechModelError(Kind kind, QString detail = {});
    // With a detail of its own for the log, where `detail` is in the interface's language.
    SpeechModelError(Kind kind, QString detail, QString detailInItalian);
    // A text with several details, in the order of its placeholders.
    SpeechModelError(Kind kind, QStringList details);

    Kind kind() const { return kind_; }
    // The first detail.
    const QString& detail() const { return details_.first(); }
    const QStringList& details() const { return details_; }
    // In the interface's language: "capture.error.speech.model.<kind>" with the detail.
    QString description() const;
    // The same in Italian, for the log, with the note after it when there is one.
    QString logText() const;
    // The same error with a note for the log alone: what a library said, in its own words.
    SpeechModelError withLogNote(QString note) const;

private:
    Kind kind_;
    QStringList details_;
    QStringList logDetails_;
    QString logNote_;
};

} // namespace talvo::platform
