#pragma once

// How the speech model of the locale live transcription runs in comes to
// this machine: the vendor's catalogue read over HTTPS, and on the user's
// request its model downloaded (with progress in bytes and a cancel),
// checked against the catalogue's size and SHA-256, unpacked, loaded once
// and moved into the app's models folder; an archive the user downloaded
// (CMU's language pack as it comes), unpacked the same way with its progress
// and a cancel and installed as the app's own; or a folder the user already
// has, searched as its maker lays it out, checked the same way and recorded
// in the settings. A model chosen or installed can be forgotten (the app's
// own copy removed, a chosen folder left as it is). Every step runs on a
// thread of its own, never the interface's (the catalogue on one, the
// files on another, so that a catalogue that does not answer holds up no
// folder or file); the outcome comes back here as properties and signals.
//
// A failure says why, in the interface's language (as the live
// transcriber's modelDownloadFailed with its description) and in the log,
// and leaves no half model: the archive of a download that broke off (a
// lost network, a quit, a crash) is continued where the server allows it,
// or fetched again; one that proved wrong, or is empty, is removed. A
// catalogue that cannot be read, or offers nothing for the locale, leaves
// things as they were: installed folders still work.
//
// At the start it removes what an installation cut off by a kill left, and
// notices a chosen folder that is gone and a model whose files changed since
// their last check (checked again, away from the interface): `problem`
// says so, and `startNotice` once. A model found broken at a recording's
// start (the registry's guard) shows the same way. The folders the model is
// read from are watched: a file that comes, goes or changes there (a model
// put back, a folder mended) is read again everywhere at once, as is a model
// a recording loaded.
//
// The model of a recording already running does not change: live
// transcription starts with the model from the next recording on (the
// recogniser of a run is set up at its start). Main thread only.

#include "Platform/Speech/SpeechModelCatalogue.h"
#include "Platform/Speech/SpeechModelInstall.h"
#include "Platform/Speech/SpeechRecognition.h"
#include "Support/Async/CancellationToken.h"
#include "Support/Clock.h"

#include <QObject>
#include <QString>
#include <QUrl>

#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <optional>
#include <vector>

class QFileSystemWatcher;
class QNetworkAccessManager;
class QTimer;

namespace talvo {
class ActorThread;
}

namespace talvo::platform {
class SpeechModelRegistry;
}

namespace talvo::desk {

class AppSettings;

class SpeechModelSetup final : public QObject {
    Q_OBJECT

public:
    // What runs; the catalogue's reading is apart (readingCatalogue()), and holds up nothing else.
    enum class Step { idle, downloading, verifying, unpacking, installing, checkingFolder, forgetting };

    struct Setup {
        // Shared with the recognisers, which see what is installed or chosen at once.
        std::shared_ptr<platform::SpeechModelRegistry> models;
        // The vendor's catalogue; empty: none, only folders.
        QUrl catalogue;
        // The locale live transcription runs in, read at every question.
        std::function<QString()> locale;
        // Where the folders the user chose are kept; none: for this run only. Must outlive the setup.
        AppSettings* settings = nullptr;
        // Loads a model once; throws when the recogniser cannot use it. The
        // registry's guard checks instead, and records the outcome, when it has one.
        platform::SpeechModelCheck check;
        // Where a download waits until it is complete: a folder of the models' own.
        QString downloadsFolder;
        // The clock of the downloads' inactivity time-out.
        const Clock* clock = &Clock::system();
        Duration inactivity = std::chrono::seconds(60);
    };

    explicit SpeechModelSetup(Setup setup, QObject* parent = nullptr);
    // Stops what runs (a download's archive stays for the next time) and
    // waits for the worker to let go.
    ~SpeechModelSetup() override;

    QString locale() const;
    // Where the recognisers find their models.
    const std::shared_ptr<platform::SpeechModelRegistry>& registry() const { return setup_.models; }
    // The live locale's model: installed, downloading, offered (supported), or neither.
    platform::SpeechAssetStatus status() const;
    // What the catalogue offers for the live locale, once read.
    std::optional<platform::SpeechModelOffer> offer() const;
    // The folder the model in force is read from, when one is.
    std::optional<QString> modelFolder() const;
    // The model in force's files, as found in its folder.
    std::optional<platform::SpeechModelFiles> modelFiles() const;
    // Where the model in force comes from.
    enum class Source { none, chosen, installed, configured };
    Source source() const;
    // What forget() forgets: the chosen folder, usable or not, else the app's
    // own copy, usable or broken; none for a configured folder.
    Source forgettable() const;
    // The text language model the model in force loads in its binary form, when it does.
    std::optional<QString> convertedFrom() const;
    // The model in force, checked, does not look like the locale's language.
    bool looksForeign() const;
    // Why the live locale's model cannot be used where it is (a chosen folder
    // gone, a model that failed its check, with how to mend it), in the
    // interface's language.
    std::optional<QString> problem() const;
    // The model in place failed its check: it is there, and damaged (not missing).
    bool damaged() const;

    Step step() const { return step_; }
    bool isBusy() const { return step_ != Step::idle; }
    bool readingCatalogue() const { return readingCatalogue_; }
    // The download's bytes so far and its size; while unpacking, the archive's bytes read and its size.
    qint64 receivedBytes() const { return received_.load(); }
    qint64 totalBytes() const { return total_.load(); }
    // Why the last installation, or the last folder, failed; cleared by the next attempt.
    const std::optional<QString>& failure() const { return failure_; }
    // Why the catalogue offers no model to install, when it was read or failed to be.
    const std::optional<QString>& catalogueProblem() const { return catalogueProblem_; }
    // A model came in during this run of the app and no recording has loaded it yet.
    bool installedHere() const { return installedHere_; }

    // Reads the catalogue, unless it was read already or is being read (a
    // failed or cancelled reading is tried again). Nothing without a catalogue.
    void readCatalogue();
    // Downloads and installs the offer; nothing while something runs or
    // without an offer.
    void install();
    // Unpacks, checks and installs the archive as the live locale's model, the app's own copy.
    void installFromFile(const QString& archive);
    // Stops what runs (the download or the installation, its archive
    // removed; else the catalogue's reading).
    void cancel();
    // Checks the folder's model and, when usable, records it as the live
    // locale's.
    void useFolder(const QString& folder);
    // Forgets the model in force: a chosen folder is no longer used (and left
    // as it is), the app's own copy is removed. Nothing for a configured one.
    void forget();
    // The start's checks (above); called once the app is up.
    void checkAtStart();

Q_SIGNALS:
    void changed();
    // The live locale's model came, went or changed status: whoever reads
    // whether live transcription can run reads it again.
    void modelsChanged();
    // An installation, a folder or a forgetting ended: its failure, or none.
    void finished(const std::optional<QString>& failure);
    // What the start found wrong with the model, once.
    void startNotice(const QString& text);

private:
    void setStep(Step step);
    void post(std::function<void()> onMainThread);
    void runJob(std::function<QCoro::Task<>()> job);
    void runFileJob(std::function<void()> job);
    // A job the destructor waits for: its promise, kept until it ends.
    std::shared_ptr<std::promise<void>> trackedJob();
    platform::SpeechModelCheck check() const;
    void finishInstall(const QString& locale, const std::optional<platform::SpeechModelError>& error);
    void finishFolder(const QString& locale, const QString& folder,
                      const std::optional<platform::SpeechModelError>& error);
    // Keeps the failure for the views and logs it with `logLine` ("...%s...%s": the locale, why, in Italian).
    void reportFailure(const QString& locale, const platform::SpeechModelError& error, const char* logLine);
    QString archivePath(const platform::SpeechModelOffer& offer) const;
    void watchGuard();
    // Watches the folders that decide the live locale's model again, from what they hold now.
    void watchFolders();
    // Begins a step the user asked for: its cancel, the catalogue's reading stopped.
    CancellationToken begin(Step step);

    Setup setup_;
    std::unique_ptr<ActorThread> thread_;
    std::unique_ptr<ActorThread> files_;
    QNetworkAccessManager* network_ = nullptr; // lives on thread_
    QFileSystemWatcher* folders_ = nullptr;
    QTimer* foldersChanged_ = nullptr; // a change is read once the folders have been still a moment
    Step step_ = Step::idle;
    bool readingCatalogue_ = false;
    std::optional<CancellationSource> cancel_;
    std::optional<CancellationSource> catalogueCancel_;
    std::atomic<bool> userCancelled_{false};
    std::vector<std::shared_future<void>> jobs_;
    std::atomic<qint64> received_{0};
    std::atomic<qint64> total_{0};
    std::atomic<bool> progressPosted_{false};
    bool catalogueRead_ = false;
    std::optional<QString> failure_;
    std::optional<QString> catalogueProblem_;
    bool installedHere_ = false;
    bool checkedAtStart_ = false;
};

} // namespace talvo::desk
