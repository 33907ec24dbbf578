#include "Talvo_Desk/Common/SpeechModelSetup.h"

#include "MeetingCapture/Transcription/LiveTranscriber.h"
#include "Networking/FileDownload.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Support/Async/ActorThread.h"
#include "Support/Log.h"
#include "Talvo_Desk/Common/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>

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
}

SpeechModelSetup::~SpeechModelSetup()
{
    if (cancel_)
        cancel_->cancel();
    if (jobDone_.valid())
        jobDone_.wait();
    setup_.models->setDownloading(locale(), false);
    if (thread_) {
        thread_->runAndWait([this] {
            delete network_;
            network_ = nullptr;
        });
        thread_.reset();
    }
}

QString SpeechModelSetup::locale() const { return setup_.locale ? setup_.locale() : QStringLiteral("it-IT"); }

platform::SpeechAssetStatus SpeechModelSetup::status() const
{
    const auto supported = setup_.models->supportedLocale(locale());
    return supported ? setup_.models->status(*supported) : platform::SpeechAssetStatus::unsupported;
}

std::optional<platform::SpeechModelOffer> SpeechModelSetup::offer() const { return setup_.models->offer(locale()); }

std::optional<QString> SpeechModelSetup::modelFolder() const { return setup_.models->modelFolder(locale()); }

void SpeechModelSetup::setStep(Step step)
{
    if (step_ == step)
        return;
    step_ = step;
    Q_EMIT changed();
}

void SpeechModelSetup::post(std::function<void()> onMainThread)
{
    // The destructor waits for the job that posts, so `this` is alive here;
    // what is still queued when it goes is dropped with it.
    QMetaObject::invokeMethod(this, std::move(onMainThread), Qt::QueuedConnection);
}

void SpeechModelSetup::runJob(std::function<QCoro::Task<>()> job)
{
    if (!thread_) {
        thread_ = std::make_unique<ActorThread>(QStringLiteral("SpeechModels"));
        thread_->runAndWait([this] { network_ = new QNetworkAccessManager(); });
    }
    auto done = std::make_shared<std::promise<void>>();
    jobDone_ = done->get_future().share();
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

QString SpeechModelSetup::archivePath(const platform::SpeechModelOffer& offer) const
{
    // Named by the checksum: a new archive in the catalogue never continues an old one.
    return QDir(setup_.downloadsFolder).filePath(offer.sha256 + QStringLiteral(".part"));
}

void SpeechModelSetup::readCatalogue()
{
    if (setup_.catalogue.isEmpty() || isBusy() || catalogueRead_)
        return;
    setStep(Step::readingCatalogue);
    cancel_.emplace();
    const CancellationToken token = cancel_->token();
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
            error.emplace(ErrorKind::catalogueUnreadable, e.description(), e.description(QLocale::Italian));
        } catch (const SpeechModelError& e) {
            error = e;
        }
        post([this, catalogue, error, host = address.host()] {
            cancel_.reset();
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
            } else if (error && error->kind() != ErrorKind::cancelled) {
                catalogueProblem_ = error->description();
                qCWarning(lcSpeechModels, "Catalogo dei modelli vocali di %s non letto: %s", qUtf8Printable(host),
                          qUtf8Printable(error->logText()));
            }
            setStep(Step::idle);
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
    failure_.reset();
    userCancelled_ = false;
    received_ = 0;
    total_ = offer->size;
    cancel_.emplace();
    const CancellationToken token = cancel_->token();
    setup_.models->setDownloading(here, true);
    setStep(Step::downloading);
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
    const platform::SpeechModelCheck check = setup_.check;
    runJob([this, offer = *offer, here, target, archive, options, check, token]() -> QCoro::Task<> {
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
                    keep =
                        e.kind() == net::DownloadError::Kind::transport || e.kind() == net::DownloadError::Kind::status;
                    throw fromDownload(e);
                }
                post([this] { setStep(Step::verifying); });
                platform::verifySpeechArchive(archive, offer.size, offer.sha256, token);
            }
            post([this] { setStep(Step::installing); });
            platform::installSpeechModel(archive, target, platform::SpeechArchiveLimits::forArchive(offer.size), check,
                                         token);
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

void SpeechModelSetup::finishInstall(const QString& here, const std::optional<SpeechModelError>& error)
{
    cancel_.reset();
    setup_.models->setDownloading(here, false);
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
        reportFailure(here, *error);
    }
    setStep(Step::idle);
    Q_EMIT modelsChanged();
    Q_EMIT changed();
}

void SpeechModelSetup::cancel()
{
    if (!cancel_ || step_ == Step::readingCatalogue)
        return;
    userCancelled_ = true;
    cancel_->cancel();
}

void SpeechModelSetup::useFolder(const QString& folder)
{
    if (isBusy() || folder.isEmpty())
        return;
    const QString here = locale();
    failure_.reset();
    setStep(Step::checkingFolder);
    const platform::SpeechModelCheck check = setup_.check;
    runJob([this, here, folder, check]() -> QCoro::Task<> {
        std::optional<SpeechModelError> error;
        QString root = folder;
        try {
            platform::checkSpeechModelFolder(folder, check);
            root = platform::speechModelRoot(folder).value_or(folder);
        } catch (const SpeechModelError& e) {
            error = e;
        }
        post([this, here, root, error] { finishFolder(here, root, error); });
        co_return;
    });
}

void SpeechModelSetup::finishFolder(const QString& here, const QString& folder,
                                    const std::optional<SpeechModelError>& error)
{
    if (!error) {
        installedHere_ = true;
        setup_.models->setChosenFolder(here, folder);
        if (setup_.settings)
            setup_.settings->setSpeechModelFolder(here, folder);
        qCInfo(lcSpeechModels, "Modello vocale per %s scelto nella cartella %s", qUtf8Printable(here),
               qUtf8Printable(folder));
    } else {
        reportFailure(here, *error);
    }
    setStep(Step::idle);
    Q_EMIT modelsChanged();
    Q_EMIT changed();
}

void SpeechModelSetup::reportFailure(const QString& here, const SpeechModelError& error)
{
    failure_ =
        capture::LiveTranscriberError(capture::LiveTranscriberError::Kind::modelDownloadFailed, error.description())
            .description();
    qCWarning(lcSpeechModels, "Modello vocale per %s non installato: %s", qUtf8Printable(here),
              qUtf8Printable(error.logText()));
}

} // namespace talvo::desk

#include "moc_SpeechModelSetup.cpp"
