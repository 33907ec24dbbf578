#pragma once

// The vendor's site as the speech model setup meets it: a loopback HTTPS
// stand-in (its certificate trusted by the process) serving a catalogue and
// an archive made in the test, the archive honouring ranges as web servers
// do; and the setup itself over a models folder of the test's own.

#include "BuildPaths.h"
#include "Platform/Speech/PocketSphinxSpeech.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "TestSupport/Archives.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/FakeHttpServer.h"

#include <QFile>
#include <QRegularExpression>

#include <atomic>
#include <memory>

namespace talvo::desk::testing {

// The files resolveSpeechModel looks for, under `prefix`: enough for the
// setup's own steps; the recogniser could not load them.
inline QList<talvo::testing::ArchiveEntry> speechModelShape(const QString& prefix)
{
    return {{prefix + QStringLiteral("acoustic/mdef"), "mdef"},
            {prefix + QStringLiteral("acoustic/feat.params"), "-samprate 16000\n"},
            {prefix + QStringLiteral("it.lm.bin"), QByteArray(40000, 'l')},
            {prefix + QStringLiteral("it.dict"), "ciao C I A O\n"}};
}

// The file, honouring "Range: bytes=N-".
inline talvo::testing::FakeReply rangedReply(const QByteArray& file, const talvo::testing::RecordedRequest& request)
{
    using talvo::testing::FakeReply;
    static const QRegularExpression range(QStringLiteral(R"(^bytes=(\d+)-$)"));
    const auto match = range.match(QString::fromLatin1(request.header("Range")));
    if (!match.hasMatch())
        return FakeReply::bytes(200, file, "application/gzip");
    const qint64 from = match.captured(1).toLongLong();
    if (from >= file.size())
        return FakeReply::empty(416).withHeader("Content-Range", "bytes */" + QByteArray::number(file.size()));
    return FakeReply::bytes(206, file.mid(from), "application/gzip")
        .withHeader("Content-Range",
                    "bytes " + QByteArray::number(from) + '-' + QByteArray::number(file.size() - 1) + '/'
                        + QByteArray::number(file.size()));
}

class SpeechModelSite {
public:
    static constexpr const char* cataloguePath = "/downloads/speech-models.json";
    static constexpr const char* archivePath = "/downloads/speech-models/it-IT.tar.gz";

    // The catalogue lists `archive` for the locale, with its true size and checksum unless told otherwise.
    void offer(const QString& archiveFile, const QString& locale = QStringLiteral("it-IT"),
               std::optional<qint64> listedSize = std::nullopt, std::optional<QString> listedSha = std::nullopt)
    {
        QFile file(archiveFile);
        if (file.open(QIODevice::ReadOnly))
            archive = file.readAll();
        const QByteArray entry = R"({"locale": ")" + locale.toUtf8() + R"(", "url": ")"
            + server.url(QString::fromLatin1(archivePath)).toEncoded() + R"(", "size": )"
            + QByteArray::number(listedSize.value_or(archive.size())) + R"(, "sha256": ")"
            + listedSha.value_or(talvo::testing::sha256Of(archiveFile)).toUtf8() + R"("})";
        serveCatalogue(R"({"models": [)" + entry + "]}");
        server.route("GET", QString::fromLatin1(archivePath))
            .replyWith([this](const talvo::testing::RecordedRequest& request) {
                ++archiveRequests;
                return rangedReply(archive, request);
            });
    }
    void serveCatalogue(const QByteArray& text)
    {
        server.route("GET", QString::fromLatin1(cataloguePath)).reply(talvo::testing::FakeReply::json(200, text));
    }
    QUrl catalogue() const { return server.url(QString::fromLatin1(cataloguePath)); }

    talvo::testing::FakeHttpServer server{talvo::testing::FakeHttpServer::Scheme::https};
    QByteArray archive;
    std::atomic<int> archiveRequests{0};
};

// The setup as the app makes it, over `modelsFolder`; the check of a model
// is `check` (counted), the recogniser's own when none is given; with a
// guard, the guard checks (as in the app).
struct SpeechModelRig {
    SpeechModelRig(const QString& modelsFolder, QUrl catalogue, AppSettings* settings, const Clock* clock,
                   platform::SpeechModelCheck check = {}, std::shared_ptr<platform::SpeechModelGuard> guard = {})
        : models(std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{}, modelsFolder,
                                                                 std::move(guard)))
    {
        SpeechModelSetup::Setup setup;
        setup.models = models;
        setup.catalogue = std::move(catalogue);
        setup.locale = [] { return QStringLiteral("it-IT"); };
        setup.settings = settings;
        setup.check = check ? std::move(check) : [this](const platform::SpeechModelFiles& files) {
            ++checks;
            platform::PocketSphinxSpeech::checkModel(files, QString::fromUtf8(TALVO_SPEECH_MODEL_CHECK));
        };
        setup.downloadsFolder = modelsFolder + QStringLiteral("/.downloads");
        setup.clock = clock;
        this->setup = std::make_unique<SpeechModelSetup>(std::move(setup));
    }

    // Runs the event loop until nothing runs, the catalogue's reading included.
    bool settle(std::chrono::milliseconds ceiling = std::chrono::milliseconds(60'000))
    {
        return talvo::testing::waitUntil([&] { return !setup->isBusy() && !setup->readingCatalogue(); }, ceiling);
    }

    std::shared_ptr<platform::SpeechModelRegistry> models;
    std::atomic<int> checks{0};
    std::unique_ptr<SpeechModelSetup> setup;
};

} // namespace talvo::desk::testing
