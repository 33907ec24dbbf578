#include "Talvo_Desk/Common/SpeechModelSetup.h"

#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "Networking/FileDownload.h"
#include "Platform/Speech/SpeechModelGuard.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Async/ActorThread.h"
#include "Support/Log.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QNetworkAccessManager>
#include <QTimer>

#include <cerrno>
#include <cstdio>
#include <utility>

namespace talvo::desk {

TALVO_LOG_CATEGORY(lcSpeechModels, "SpeechModels")

using platform::SpeechModelError;
using ErrorKind = platform::SpeechModelError::Kind;

namespace {

SpeechModelError fromDownload(const net::DownloadError& error)
{
    if (error.isCancelled())
        return SpeechModelError(ErrorKind::cancelled);
    return SpeechModelError(ErrorKind::download, error.description(), error.description(QLocale::Italian));
}

} // namespace

SpeechModelSetup::SpeechModelSetup(Setup setup, QObject* parent) : QObject(parent), setup_(std::move(setup))
{
    if (setup_.settings) {
        if (const auto chosen = setup_.settings->speechModelFolder(locale()))
            setup_.models->setChosenFolder(locale(), *chosen);
        // Another copy of the app may choose a folder in the same settings file.
        connect(setup_.settings, &AppSettings::speechModelFolderChanged, this, [this](const QString& changed) {
            if (changed != locale())
                return;
            setup_.models->setChosenFolder(changed, setup_.settings->speechModelFolder(changed).value_or(QString()));
            Q_EMIT modelsChanged();
            Q_EMIT this->changed();
        });
    }
    watchGuard();
    folders_ = new QFileSystemWatcher(this);
    foldersChanged_ = new QTimer(this);
    foldersChanged_->setSingleShot(true);
    foldersChanged_->setInterval(250);
    const auto changedOnDisk = [this] { foldersChanged_->start(); };
    connect(folders_, &QFileSystemWatcher::directoryChanged, this, changedOnDisk);
    connect(folders_, &QFileSystemWatcher::fileChanged, this, changedOnDisk);
    connect(foldersChanged_, &QTimer::timeout, this, [this] {
        watchFolders();
        Q_EMIT modelsChanged();
        Q_EMIT changed();
    });
    connect(this, &SpeechModelSetup::modelsChanged, this, &SpeechModelSetup::watchFolders);
    watchFolders();
    // Once the app is up: what the start finds is said where the app is.
    QMetaObject::invokeMethod(this, &SpeechModelSetup::checkAtStart, Qt::QueuedConnection);
}

SpeechModelSetup::~SpeechModelSetup()
{
    if (const auto& guard = setup_.models->guard())
        guard->setObserver({});
    if (cancel_)
        cancel_->cancel();
    if (catalogueCancel_)
        catalogueCancel_->cancel();
    for (const auto& job : jobs_)
        job.wait();
    setup_.models->setDownloading(locale(), false);
    if (thread_) {
        thread_->runAndWait([this] {
            delete network_;
            network_ = nullptr;
        });
        thread_.reset();
    }
    files_.reset();
}

void SpeechModelSetup::watchGuard()
{
    const auto& guard = setup_.models->guard();
    if (!guard)
        return;
    // Called on the thread that checked or loaded a model; the guard holds
    // its observer while it calls it, and the destructor takes it away first.
    guard->setObserver([this](platform::SpeechModelGuard::Event event) {
        QMetaObject::invokeMethod(
            this,
            [this, event] {
                // A recording loaded the model: "from the next recording" has come, and whoever read it as
                // missing or broken reads it again.
                if (event == platform::SpeechModelGuard::Event::loaded)
                    installedHere_ = false;
                Q_EMIT modelsChanged();
                Q_EMIT changed();
            },
            Qt::QueuedConnection);
    });
}

QString SpeechModelSetup::locale() const { return setup_.locale ? setup_.locale() : QStringLiteral("it-IT"); }

platform::SpeechAssetStatus SpeechModelSetup::status() const
{
    const auto supported = setup_.models->supportedLocale(locale());
    return supported ? setup_.models->status(*supported) : platform::SpeechAssetStatus::unsupported;
}

std::optional<platform::SpeechModelOffer> SpeechModelSetup::offer() const { return setup_.models->offer(locale()); }

std::optional<QString> SpeechModelSetup::modelFolder() const { return setup_.models->modelFolder(locale()); }

std::optional<platform::SpeechModelFiles> SpeechModelSetup::modelFiles() const
{
    return setup_.models->model(locale());
}

SpeechModelSetup::Source SpeechModelSetup::source() const
{
    const auto folder = modelFolder();
    if (!folder)
        return Source::none;
    if (folder == setup_.models->chosenFolder(locale()))
        return Source::chosen;
    if (*folder == setup_.models->installFolder(locale()))
        return Source::installed;
    return Source::configured;
}

SpeechModelSetup::Source SpeechModelSetup::forgettable() const
{
    if (setup_.models->chosenFolder(locale()))
        return Source::chosen;
    // The app's own folder is only ever the app's model: whatever is in it can go.
    const QString installed = setup_.models->installFolder(locale());
    if (!installed.isEmpty() && QFileInfo(installed).isDir())
        return Source::installed;
    return Source::none;
}

std::optional<QString> SpeechModelSetup::convertedFrom() const
{
    const auto files = modelFiles();
    const auto& guard = setup_.models->guard();
    if (!files || !guard)
        return std::nullopt;
    const auto verdict = guard->knownVerdict(*files);
    return verdict ? verdict->convertedFrom : std::nullopt;
}

bool SpeechModelSetup::looksForeign() const
{
    const auto files = modelFiles();
    const auto& guard = setup_.models->guard();
    if (!files || !guard)
        return false;
    const auto verdict = guard->knownVerdict(*files);
    return verdict && verdict->looksUnlike(locale());
}

std::optional<QString> SpeechModelSetup::problem() const
{
    const auto problem = setup_.models->problem(locale());
    if (!problem)
        return std::nullopt;
    QString told =
        capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed, problem->description())
            .description();
    if (!damaged())
        return told;
    // How to mend it depends on whose it is.
    const char* mend = QT_TRID_NOOP("mac.speechModel.mend.configured");
    switch (forgettable()) {
    case Source::chosen:
        mend = QT_TRID_NOOP("mac.speechModel.mend.chosen");
        break;
    case Source::installed:
        mend = QT_TRID_NOOP("mac.speechModel.mend.installed");
        break;
    case Source::none:
    case Source::configured:
        break;
    }
    if (!told.endsWith(QLatin1Char('.')))
        told += QLatin1Char('.');
    return told + QLatin1Char(' ') + text(mend);
}

bool SpeechModelSetup::damaged() const
{
    const auto problem = setup_.models->problem(locale());
    if (!problem)
        return false;
    switch (problem->kind()) {
    case ErrorKind::modelGone:
    case ErrorKind::modelTooDeep:
    case ErrorKind::folderTooLarge:
        return false;
    default:
        return true;
    }
}

void SpeechModelSetup::watchFolders()
{
    QStringList paths;
    const auto add = [&](const QString& path) {
        if (!path.isEmpty() && !paths.contains(path))
            paths.append(path);
    };
    for (const QString& folder : setup_.models->folders(locale())) {
        // A folder that is not there yet (or any more) comes in the one above it.
        QString existing = folder;
        while (!QFileInfo(existing).isDir() && QFileInfo(existing).absolutePath() != existing)
            existing = QFileInfo(existing).absolutePath();
        add(existing);
        const platform::SpeechModelSearch found = setup_.models->search(folder);
        if (found.files) {
            // The folders say what comes and goes, the files what is written over in place.
            add(found.files->acousticModel);
            add(QFileInfo(found.files->languageModel).absolutePath());
            add(QFileInfo(found.files->dictionary).absolutePath());
            const QDir acoustic(found.files->acousticModel);
            for (const QString& name : acoustic.entryList(QDir::Files).mid(0, 64))
                add(acoustic.filePath(name));
            add(found.files->languageModel);
            add(found.files->dictionary);
        }
        for (const QString& listed : found.listed)
            add(listed);
    }
    const QStringList watched = folders_->directories() + folders_->files();
    QStringList gone;
    for (const QString& path : watched) {
        if (!paths.contains(path))
            gone.append(path);
    }
    if (!gone.isEmpty())
        folders_->removePaths(gone);
    QStringList added;
    for (const QString& path : std::as_const(paths)) {
        if (!watched.contains(path))
            added.append(path);
    }
    if (!added.isEmpty())
        folders_->addPaths(added);
}

void SpeechModelSetup::setStep(Step step)
{
    if (step_ == step)
        return;
    step_ = step;
    Q_EMIT changed();
}

void SpeechModelSetup::post(std::function<void()> onMainThread)
{
    // The destructor waits for the jobs that post, so `this` is alive here;
    // what is still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(this, std::move(onMainThread), Qt::QueuedConnection);
}

std::shared_ptr<std::promise<void>> SpeechModelSetup::trackedJob()
{
    auto done = std::make_shared<std::promise<void>>();
    std::erase_if(jobs_, [](const std::shared_future<void>& job) {
        return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    });
    jobs_.push_back(done->get_future().share());
    return done;
}

void SpeechModelSetup::runJob(std::function<QCoro::Task<>()> job)
{
    if (!thread_) {
        thread_ = std::make_unique<ActorThread>(QStringLiteral("SpeechModels"));
        thread_->runAndWait([this] { network_ = new QNetworkAccessManager(); });
    }
    auto done = trackedJob();
    QMetaObject::invokeMethod(
        thread_->context(),
        [job = std::move(job), done]() mutable {
            [](std::function<QCoro::Task<>()> job, std::shared_ptr<std::promise<void>> done) -> QCoro::Task<> {
                try {
                    co_await job();
                } catch (...) {
                    // Each job reports its own failures; nothing else may escape the thread.
                }
                done->set_value();
            }(std::move(job), std::move(done));
        },
        Qt::QueuedConnection);
}

void SpeechModelSetup::runFileJob(std::function<void()> job)
{
    if (!files_)
        files_ = std::make_unique<ActorThread>(QStringLiteral("SpeechModelFiles"));
    auto done = trackedJob();
    QMetaObject::invokeMethod(
        files_->context(),
        [job = std::move(job), done] {
            try {
                job();
            } catch (...) {
                // Each job reports its own failures; nothing else may escape the thread.
            }
            done->set_value();
        },
        Qt::QueuedConnection);
}

platform::SpeechModelCheck SpeechModelSetup::check() const
{
    // The guard records what it checked: the first recording loads the model without checking it again.
    if (const auto guard = setup_.models->guard())
        return [guard](const platform::SpeechModelFiles& files) { guard->verify(files); };
    return setup_.check;
}

CancellationToken SpeechModelSetup::begin(Step step)
{
    failure_.reset();
    userCancelled_ = false;
    cancel_.emplace();
    setStep(step);
    return cancel_->token();
}

QString SpeechModelSetup::archivePath(const platform::SpeechModelOffer& offer) const
{
    // Named by the checksum: a new archive in the catalogue never continues an old one.
    return QDir(setup_.downloadsFolder).filePath(offer.sha256 + QStringLiteral(".part"));
}

void SpeechModelSetup::readCatalogue()
{
    if (setup_.catalogue.isEmpty() || readingCatalogue_ || catalogueRead_)
        return;
    readingCatalogue_ = true;
    Q_EMIT changed();
    catalogueCancel_.emplace();
    const CancellationToken token = catalogueCancel_->token();
    const QUrl address = setup_.catalogue;
    net::FileDownloadOptions options;
    options.clock = setup_.clock;
    options.inactivity = setup_.inactivity;
    runJob([this, address, options, token]() -> QCoro::Task<> {
        std::optional<platform::SpeechModelCatalogue> catalogue;
        std::optional<SpeechModelError> error;
        try {
            auto reading = net::downloadBytes(*network_, address, platform::SpeechModelCatalogue::maxCatalogueBytes,
                                              options, token);
            catalogue = platform::SpeechModelCatalogue::read(co_await reading);
        } catch (const net::DownloadError& e) {
            if (e.isCancelled())
                error.emplace(ErrorKind::cancelled);
            else
                error.emplace(ErrorKind::catalogueUnreadable, e.description(), e.description(QLocale::Italian));
        } catch (const SpeechModelError& e) {
            error = e;
        }
        post([this, catalogue, error, host = address.host()] {
            catalogueCancel_.reset();
            readingCatalogue_ = false;
            if (catalogue) {
                catalogueRead_ = true;
                setup_.models->setOffers(*catalogue);
                catalogueProblem_.reset();
                const QString here = locale();
                if (const auto refusal = catalogue->refusal(here)) {
                    catalogueProblem_ = refusal->description();
                    qCWarning(lcSpeechModels, "Catalogo dei modelli vocali di %s: voce per %s scartata: %s",
                              qUtf8Printable(host), qUtf8Printable(here), qUtf8Printable(refusal->logText()));
                } else if (!catalogue->offer(here)) {
                    catalogueProblem_ = SpeechModelError(ErrorKind::noOffer, here).description();
                    qCInfo(lcSpeechModels, "Il catalogo dei modelli vocali di %s non offre un modello per %s",
                           qUtf8Printable(host), qUtf8Printable(here));
                } else {
                    qCInfo(lcSpeechModels, "Catalogo dei modelli vocali di %s letto: modello per %s di %lld byte",
                           qUtf8Printable(host), qUtf8Printable(here), qlonglong(catalogue->offer(here)->size));
                }
            } else if (error && error->kind() == ErrorKind::cancelled) {
                qCInfo(lcSpeechModels, "Lettura del catalogo dei modelli vocali di %s annullata", qUtf8Printable(host));
            } else if (error) {
                catalogueProblem_ = error->description();
                qCWarning(lcSpeechModels, "Catalogo dei modelli vocali di %s non letto: %s", qUtf8Printable(host),
                          qUtf8Printable(error->logText()));
            }
            Q_EMIT modelsChanged();
            Q_EMIT changed();
        });
    });
}

void SpeechModelSetup::install()
{
    const auto offer = this->offer();
    if (isBusy() || !offer || status() == platform::SpeechAssetStatus::installed)
        return;
    const QString here = locale();
    const QString target = setup_.models->installFolder(here);
    if (target.isEmpty())
        return;
    received_ = 0;
    total_ = offer->size;
    setup_.models->setDownloading(here, true);
    const CancellationToken token = begin(Step::downloading);
    Q_EMIT modelsChanged();
    qCInfo(lcSpeechModels, "Installazione del modello vocale per %s: %lld byte da %s", qUtf8Printable(here),
           qlonglong(offer->size), qUtf8Printable(QUrl(offer->url).host()));

    const QString archive = archivePath(*offer);
    net::FileDownloadOptions options;
    options.maxBytes = offer->size;
    options.clock = setup_.clock;
    options.inactivity = setup_.inactivity;
    options.progress = [this](qint64 received, qint64) {
        received_ = received;
        if (!progressPosted_.exchange(true))
            post([this] {
                progressPosted_ = false;
                Q_EMIT changed();
            });
    };
    const platform::SpeechModelCheck check = this->check();
    const auto guard = setup_.models->guard();
    runJob([this, offer = *offer, here, target, archive, options, check, guard, token]() -> QCoro::Task<> {
        std::optional<SpeechModelError> error;
        // A download that broke off (the network, the server, a quit) is kept
        // to be continued; one that proved wrong, or that the user stopped, goes.
        bool keep = false;
        try {
            if (!QDir().mkpath(QFileInfo(archive).absolutePath()))
                throw SpeechModelError(ErrorKind::writeFailed, QFileInfo(archive).absolutePath());
            // Other archives are of offers no longer in the catalogue.
            const QDir downloads(QFileInfo(archive).absolutePath());
            for (const QString& name : downloads.entryList({QStringLiteral("*.part")}, QDir::Files))
                if (downloads.filePath(name) != archive)
                    QFile::remove(downloads.filePath(name));
            // An archive complete already (a quit while it was unpacked) is not fetched again.
            bool complete = false;
            if (QFileInfo(archive).size() == offer.size) {
                try {
                    platform::verifySpeechArchive(archive, offer.size, offer.sha256, token);
                    complete = true;
                } catch (const SpeechModelError& e) {
                    if (e.kind() == ErrorKind::cancelled)
                        throw;
                }
            }
            if (!complete) {
                try {
                    auto downloading = net::downloadToFile(*network_, QUrl(offer.url), archive, options, token);
                    co_await downloading;
                } catch (const net::DownloadError& e) {
                    // Only bytes are worth continuing: a server's error leaves none.
                    keep = (e.kind() == net::DownloadError::Kind::transport
                            || e.kind() == net::DownloadError::Kind::status)
                        && QFileInfo(archive).size() > 0;
                    throw fromDownload(e);
                }
                post([this] { setStep(Step::verifying); });
                platform::verifySpeechArchive(archive, offer.size, offer.sha256, token);
            }
            post([this] { setStep(Step::installing); });
            platform::SpeechModelInstallHooks hooks;
            hooks.moved = [guard](const QString& from, const QString& to) {
                if (guard)
                    guard->moved(from, to);
            };
            hooks.archiveName = QUrl(offer.url).fileName();
            platform::installSpeechModel(archive, target, platform::SpeechArchiveLimits::forArchive(offer.size), check,
                                         token, hooks);
            QFile::remove(archive);
        } catch (const SpeechModelError& e) {
            error = e;
            // Stopped by a quit while it unpacked: the archive is whole, and kept.
            keep = keep || e.kind() == ErrorKind::cancelled;
        } catch (const std::exception& e) {
            error.emplace(ErrorKind::writeFailed, QString::fromUtf8(e.what()));
        }
        if (error && (!keep || userCancelled_))
            QFile::remove(archive);
        post([this, here, error] { finishInstall(here, error); });
    });
}

void SpeechModelSetup::installFromFile(const QString& archive)
{
    const QString here = locale();
    const QString target = setup_.models->installFolder(here);
    if (isBusy() || archive.isEmpty() || target.isEmpty())
        return;
    const qint64 size = QFileInfo(archive).size();
    received_ = 0;
    total_ = size;
    const CancellationToken token = begin(Step::unpacking);
    qCInfo(lcSpeechModels, "Installazione del modello vocale per %s dal file %s (%lld byte)", qUtf8Printable(here),
           qUtf8Printable(archive), qlonglong(size));
    const platform::SpeechModelCheck check = this->check();
    const auto guard = setup_.models->guard();
    runFileJob([this, archive, here, target, size, check, guard, token] {
        std::optional<SpeechModelError> error;
        try {
            const QFileInfo info(archive);
            if (!info.isFile() || !info.isReadable())
                throw SpeechModelError(ErrorKind::unreadableArchive, QDir::toNativeSeparators(archive));
            platform::SpeechModelInstallHooks hooks;
            hooks.progress = [this](qint64 read, qint64 total) {
                received_ = read;
                total_ = total;
                if (read >= total)
                    post([this] { setStep(Step::installing); });
                else if (!progressPosted_.exchange(true))
                    post([this] {
                        progressPosted_ = false;
                        Q_EMIT changed();
                    });
            };
            hooks.moved = [guard](const QString& from, const QString& to) {
                if (guard)
                    guard->moved(from, to);
            };
            hooks.archiveName = info.fileName();
            platform::installSpeechModel(archive, target, platform::SpeechArchiveLimits::forArchive(size), check, token,
                                         hooks);
        } catch (const SpeechModelError& e) {
            error = e;
        } catch (const std::exception& e) {
            error.emplace(ErrorKind::writeFailed, QString::fromUtf8(e.what()));
        }
        post([this, here, error] { finishInstall(here, error); });
    });
}

void SpeechModelSetup::finishInstall(const QString& here, const std::optional<SpeechModelError>& error)
{
    cancel_.reset();
    setup_.models->setDownloading(here, false);
    setup_.models->forgetSearches();
    if (!error) {
        installedHere_ = true;
        // The installed model is the one in force: a folder chosen before, which held none, goes.
        setup_.models->setChosenFolder(here, QString());
        if (setup_.settings)
            setup_.settings->setSpeechModelFolder(here, std::nullopt);
        qCInfo(lcSpeechModels, "Modello vocale per %s installato in %s", qUtf8Printable(here),
               qUtf8Printable(setup_.models->installFolder(here)));
    } else if (error->kind() == ErrorKind::cancelled && userCancelled_) {
        qCInfo(lcSpeechModels, "Installazione del modello vocale per %s annullata", qUtf8Printable(here));
    } else {
        reportFailure(here, *error, "Modello vocale per %s non installato: %s");
    }
    setStep(Step::idle);
    Q_EMIT modelsChanged();
    Q_EMIT changed();
    Q_EMIT finished(failure_);
}

void SpeechModelSetup::cancel()
{
    if (cancel_ && step_ != Step::idle && step_ != Step::checkingFolder && step_ != Step::forgetting) {
        userCancelled_ = true;
        cancel_->cancel();
    } else if (catalogueCancel_) {
        catalogueCancel_->cancel();
    }
}

void SpeechModelSetup::useFolder(const QString& folder)
{
    if (isBusy() || folder.isEmpty())
        return;
    const QString here = locale();
    begin(Step::checkingFolder);
    const platform::SpeechModelCheck check = this->check();
    const QString chosen = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    runFileJob([this, here, chosen, check] {
        std::optional<SpeechModelError> error;
        try {
            platform::checkSpeechModelFolder(chosen, check);
        } catch (const SpeechModelError& e) {
            error = e;
        }
        post([this, here, chosen, error] { finishFolder(here, chosen, error); });
    });
}

void SpeechModelSetup::finishFolder(const QString& here, const QString& folder,
                                    const std::optional<SpeechModelError>& error)
{
    cancel_.reset();
    setup_.models->forgetSearches();
    if (!error) {
        installedHere_ = true;
        setup_.models->setChosenFolder(here, folder);
        if (setup_.settings)
            setup_.settings->setSpeechModelFolder(here, folder);
        qCInfo(lcSpeechModels, "Modello vocale per %s scelto nella cartella %s", qUtf8Printable(here),
               qUtf8Printable(folder));
    } else {
        reportFailure(here, *error, "Cartella del modello vocale per %s non usata: %s");
    }
    setStep(Step::idle);
    Q_EMIT modelsChanged();
    Q_EMIT changed();
    Q_EMIT finished(failure_);
}

void SpeechModelSetup::forget()
{
    const Source from = forgettable();
    const QString here = locale();
    const std::optional<QString> chosen = from == Source::chosen ? setup_.models->chosenFolder(here) : std::nullopt;
    if (isBusy() || from == Source::none)
        return;
    begin(Step::forgetting);
    const auto guard = setup_.models->guard();
    if (chosen) {
        setup_.models->setChosenFolder(here, QString());
        if (setup_.settings)
            setup_.settings->setSpeechModelFolder(here, std::nullopt);
        qCInfo(lcSpeechModels, "Cartella del modello vocale per %s dimenticata: %s", qUtf8Printable(here),
               qUtf8Printable(*chosen));
    }
    const QString installed = from == Source::installed ? setup_.models->installFolder(here) : QString();
    runFileJob([this, here, chosen, installed, guard] {
        std::optional<SpeechModelError> error;
        if (guard && chosen)
            guard->forget(*chosen);
        if (!installed.isEmpty()) {
            if (guard)
                guard->forget(installed);
            // Set aside with one rename, then removed: a crash midway leaves a leftover (removed at the next
            // start), never half a model.
            platform::removeInstallLeftovers(installed);
            const QString aside = QFileInfo(installed).dir().filePath(
                QStringLiteral(".%1.previous-forgotten").arg(QFileInfo(installed).fileName()));
            if (::rename(QFile::encodeName(installed).constData(), QFile::encodeName(aside).constData()) != 0)
                error = platform::writeFailure(errno, installed);
            else if (!QDir(aside).removeRecursively())
                qCWarning(lcSpeechModels, "Modello vocale dimenticato non rimosso del tutto: %s",
                          qUtf8Printable(aside));
        }
        post([this, here, installed, error] {
            cancel_.reset();
            setup_.models->forgetSearches();
            installedHere_ = false;
            if (error)
                reportFailure(here, *error, "Modello vocale per %s non rimosso: %s");
            else if (!installed.isEmpty())
                qCInfo(lcSpeechModels, "Modello vocale per %s rimosso da %s", qUtf8Printable(here),
                       qUtf8Printable(installed));
            setStep(Step::idle);
            Q_EMIT modelsChanged();
            Q_EMIT changed();
            Q_EMIT finished(failure_);
        });
    });
}

void SpeechModelSetup::checkAtStart()
{
    if (checkedAtStart_)
        return;
    checkedAtStart_ = true;
    const QString here = locale();
    const QString install = setup_.models->installFolder(here);
    const QString root = install.isEmpty() ? QString() : QFileInfo(install).path();
    // What a kill left: a half-unpacked tree, an empty download.
    QStringList emptyParts;
    if (!setup_.downloadsFolder.isEmpty()) {
        for (const QFileInfo& part :
             QDir(setup_.downloadsFolder).entryInfoList({QStringLiteral("*.part")}, QDir::Files | QDir::Hidden)) {
            if (part.size() == 0)
                emptyParts.append(part.absoluteFilePath());
        }
    }
    const bool leftovers = !root.isEmpty() && platform::hasInstallLeftovers(root);
    if (const auto problem = setup_.models->problem(here)) {
        qCWarning(lcSpeechModels, "Modello vocale per %s non utilizzabile: %s", qUtf8Printable(here),
                  qUtf8Printable(problem->logText()));
        Q_EMIT startNotice(*this->problem());
    }
    const auto guard = setup_.models->guard();
    const auto files = setup_.models->model(here);
    const bool verify = guard && files && !guard->isKnown(*files);
    if (!leftovers && emptyParts.isEmpty() && !verify)
        return;
    runFileJob([this, here, root, leftovers, emptyParts, verify, guard, files] {
        if (leftovers)
            platform::removeAllInstallLeftovers(root);
        for (const QString& part : emptyParts)
            QFile::remove(part);
        if (!verify)
            return;
        std::optional<SpeechModelError> error;
        try {
            guard->verify(*files);
        } catch (const SpeechModelError& e) {
            error = e;
        }
        post([this, here, error] {
            if (error && error->kind() != ErrorKind::cancelled) {
                qCWarning(lcSpeechModels, "Modello vocale per %s non superato il controllo all'avvio: %s",
                          qUtf8Printable(here), qUtf8Printable(error->logText()));
                // Recorded now: the problem says it, with how to mend it.
                Q_EMIT startNotice(problem().value_or(
                    capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed,
                                                  error->description())
                        .description()));
            }
            Q_EMIT modelsChanged();
            Q_EMIT changed();
        });
    });
}

void SpeechModelSetup::reportFailure(const QString& here, const SpeechModelError& error, const char* logLine)
{
    failure_ =
        capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed, error.description())
            .description();
    qCWarning(lcSpeechModels, logLine, qUtf8Printable(here), qUtf8Printable(error.logText()));
}

} // namespace talvo::desk

#include "moc_SpeechModelSetup.cpp"
