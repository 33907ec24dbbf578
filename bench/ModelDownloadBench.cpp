// The window that shows a speech model's download, while 50 MB of it arrive
// and are checked and unpacked, beside the same window at rest: every frame
// timed from one swap to the next, the window asked for a new frame as soon
// as one is done, so that a frame held up by work on the interface's thread
// shows as a long one. The goal: no frame over 16 ms while the model arrives.
// A timed program rather than a Google Benchmark: the cases need one window
// and a server that sends for seconds.
//
//     talvo_bench_model_download [megabytes] [MB/s]
//
// The archive (a tar of a model's shape whose language model is the bulk,
// 50 MB by default) is served over HTTPS on the loopback, from a thread of
// its own, as fast as it goes or at the rate given; the certificate is made
// for the run with the openssl command. The window is the settings' offer of
// the model (SpeechModelOffer over the app's SpeechModelSetup), drawn
// offscreen with Qt Quick's software renderer as the tests draw it: each
// frame's figure holds the whole window painted by the CPU. The model's load
// by the recogniser is left out (a model of this shape would not load); the
// download, its checksum and the unpacking are the app's.

#include "BenchArguments.h"
#include "DesignKit/Appearance.h"
#include "Platform/Speech/SpeechModelRegistry.h"
#include "Talvo_Desk/Common/SpeechModelOfferModel.h"
#include "Talvo_Desk/Common/SpeechModelSetup.h"
#include "Talvo_Desk/Shell/DeskViews.h"

#include <QCryptographicHash>
#include <QDBusConnection>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QProcess>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

using namespace talvo;
using namespace talvo::desk;

namespace {

// A ustar entry: its 512-byte header, the data, and the padding to 512.
void appendTarEntry(QFile& out, const QByteArray& name, qint64 size, const std::function<void(QFile&)>& writeData)
{
    QByteArray header(512, '\0');
    header.replace(0, name.size(), name);
    const auto octal = [&](int at, int width, qint64 value) {
        const QByteArray digits = QByteArray::number(value, 8).rightJustified(width - 1, '0');
        header.replace(at, digits.size(), digits);
    };
    octal(100, 8, 0644);
    octal(108, 8, 0);
    octal(116, 8, 0);
    octal(124, 12, size);
    octal(136, 12, 1700000000);
    header[156] = '0';
    header.replace(257, 6, QByteArray("ustar\0", 6));
    header.replace(263, 2, "00");
    header.replace(148, 8, QByteArray(8, ' '));
    unsigned sum = 0;
    for (const char c : header)
        sum += static_cast<unsigned char>(c);
    const QByteArray checksum = QByteArray::number(sum, 8).rightJustified(6, '0') + '\0' + ' ';
    header.replace(148, 8, checksum);
    out.write(header);
    writeData(out);
    if (const qint64 rest = size % 512)
        out.write(QByteArray(512 - rest, '\0'));
}

// A model's shape, its language model `bytes` long (bytes that do not compress).
bool writeArchive(const QString& path, qint64 bytes)
{
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    const auto text = [](const QByteArray& data) { return [data](QFile& f) { f.write(data); }; };
    appendTarEntry(out, "model/acoustic/mdef", 4, text("mdef"));
    appendTarEntry(out, "model/acoustic/feat.params", 16, text("-samprate 16000\n"));
    appendTarEntry(out, "model/it.dict", 13, text("ciao C I A O\n"));
    appendTarEntry(out, "model/it.lm.bin", bytes, [bytes](QFile& f) {
        QByteArray block(1 << 20, Qt::Uninitialized);
        quint32 state = 2463534242u;
        for (qint64 left = bytes; left > 0; left -= block.size()) {
            for (qsizetype i = 0; i < block.size(); ++i) {
                state ^= state << 13;
                state ^= state >> 17;
                state ^= state << 5;
                block[i] = char(state);
            }
            f.write(block.constData(), std::min<qint64>(left, block.size()));
        }
    });
    out.write(QByteArray(1024, '\0'));
    return out.error() == QFileDevice::NoError;
}

// The vendor's site on the loopback: the catalogue and the archive, each
// request on its own connection, the archive written as the socket drains, at
// `bytesPerSecond` when it is above 0. Lives on its own thread.
class ModelSite final : public QObject {
public:
    ModelSite(QSslConfiguration tls, QByteArray archive, qint64 bytesPerSecond)
        : archive_(std::move(archive)), rate_(bytesPerSecond)
    {
        server_.setSslConfiguration(tls);
        QObject::connect(&server_, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (auto* socket = qobject_cast<QSslSocket*>(server_.nextPendingConnection()))
                serve(socket);
        });
    }
    quint16 listen()
    {
        server_.listen(QHostAddress::LocalHost, 0);
        return server_.serverPort();
    }
    QByteArray catalogue;

private:
    void serve(QSslSocket* socket)
    {
        auto* request = new QByteArray;
        auto* sent = new qint64(-1);
        auto* clock = new QElapsedTimer;
        QObject::connect(socket, &QObject::destroyed, [request, sent, clock] {
            delete request;
            delete sent;
            delete clock;
        });
        // Writes the next piece; a turn of the socket's thread later when the rate holds it back.
        auto more = std::make_shared<std::function<void()>>();
        *more = [this, socket, sent, clock, weak = std::weak_ptr<std::function<void()>>(more)] {
            if (*sent < 0 || *sent >= archive_.size())
                return;
            // A little ahead of what the socket sent; no faster than the rate.
            if (socket->encryptedBytesToWrite() + socket->bytesToWrite() > 256 * 1024)
                return;
            qint64 allowed = archive_.size() - *sent;
            if (rate_ > 0)
                allowed = std::min(allowed, qint64(double(clock->nsecsElapsed()) / 1e9 * double(rate_)) - *sent);
            const qint64 piece = std::min<qint64>(allowed, 64 * 1024);
            if (piece <= 0) {
                QTimer::singleShot(2, socket, [weak] {
                    if (const auto next = weak.lock())
                        (*next)();
                });
                return;
            }
            socket->write(archive_.constData() + *sent, piece);
            *sent += piece;
            if (*sent >= archive_.size())
                socket->disconnectFromHost();
        };
        QObject::connect(socket, &QSslSocket::encryptedBytesWritten, socket, [more] { (*more)(); });
        QObject::connect(socket, &QSslSocket::disconnected, socket, &QObject::deleteLater);
        QObject::connect(socket, &QSslSocket::readyRead, socket, [this, socket, request, sent, clock, more] {
            request->append(socket->readAll());
            if (!request->contains("\r\n\r\n") || *sent >= 0)
                return;
            if (request->startsWith("GET /catalogue.json")) {
                socket->write(
                    "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\nContent-Length: "
                    + QByteArray::number(catalogue.size()) + "\r\n\r\n" + catalogue);
                socket->disconnectFromHost();
                return;
            }
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/x-tar\r\nConnection: close\r\nContent-Length: "
                          + QByteArray::number(archive_.size()) + "\r\n\r\n");
            *sent = 0;
            clock->start();
            (*more)();
        });
    }

    // A child, so that it moves to the site's thread with it.
    QSslServer server_{this};
    QByteArray archive_;
    qint64 rate_;
};

const char* const offerPage = R"(
import QtQuick
import DesignKit
import TalvoDesk
Rectangle {
    required property SpeechModelOfferModel model
    width: 620
    height: 300
    color: ViewAppearance.palette.color(AppPalette.windowBackground)
    SpeechModelOffer { x: 20; y: 20; width: 580; model: parent.model }
}
)";

// The frames of the window from now until `done` says so: one swap to the next.
std::vector<double> frames(QQuickWindow& window, const std::function<bool()>& done)
{
    std::vector<double> out;
    QElapsedTimer clock;
    qint64 last = -1;
    // Queued: a frame asked for from inside the swap is dropped by the render loop. update(), not
    // requestUpdate(): the render loop draws an unchanged scene only when asked for it so.
    const auto connection = QObject::connect(
        &window, &QQuickWindow::frameSwapped, &window,
        [&] {
            const qint64 now = clock.nsecsElapsed();
            if (last >= 0)
                out.push_back(double(now - last) / 1e6);
            last = now;
            window.update();
        },
        Qt::QueuedConnection);
    clock.start();
    window.update();
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    QObject::disconnect(connection);
    return out;
}

// Prints the frames' spread; returns how many took over 16 ms (-1: no frame at all).
long long report(const char* what, std::vector<double> values)
{
    if (values.empty()) {
        std::printf("%-28s no frame\n", what);
        return -1;
    }
    std::sort(values.begin(), values.end());
    const auto at = [&](double share) {
        return values[std::min(values.size() - 1, std::size_t(share * double(values.size())))];
    };
    const auto over = std::count_if(values.begin(), values.end(), [](double v) { return v > 16; });
    std::printf("%-28s %6zu frames  median %6.2f ms  99%% %6.2f ms  worst %6.2f ms  over 16 ms: %lld\n", what,
                values.size(), at(0.5), at(0.99), values.back(), static_cast<long long>(over));
    return over;
}

} // namespace

int main(int argc, char** argv)
{
    std::optional<double> megabytes;
    std::optional<double> rate;
    bool understood = argc <= 3;
    for (int i = 1; i < argc && understood; ++i) {
        if (!megabytes && (megabytes = talvo::bench::numberArgument(argv[i], 1, 4000)))
            continue;
        if (!rate && (rate = talvo::bench::numberArgument(argv[i], 0, 10000)))
            continue;
        understood = false;
    }
    if (!understood || talvo::bench::asksForHelp(argc, argv))
        return talvo::bench::usage("usage: %s [megabytes, 50 if left out] [MB/s, 0: no limit]\n", argv[0],
                                   talvo::bench::asksForHelp(argc, argv));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);

    QTemporaryDir folder;
    const QString key = folder.filePath(QStringLiteral("site.key"));
    const QString certificate = folder.filePath(QStringLiteral("site.pem"));
    QProcess openssl;
    openssl.start(QStringLiteral("openssl"),
                  {QStringLiteral("req"), QStringLiteral("-x509"), QStringLiteral("-newkey"), QStringLiteral("ec"),
                   QStringLiteral("-pkeyopt"), QStringLiteral("ec_paramgen_curve:P-256"), QStringLiteral("-nodes"),
                   QStringLiteral("-keyout"), key, QStringLiteral("-out"), certificate, QStringLiteral("-days"),
                   QStringLiteral("1"), QStringLiteral("-subj"), QStringLiteral("/CN=127.0.0.1"),
                   QStringLiteral("-addext"), QStringLiteral("subjectAltName=IP:127.0.0.1")});
    if (!openssl.waitForFinished(60'000) || openssl.exitCode() != 0) {
        std::fprintf(stderr, "openssl made no certificate\n");
        return 1;
    }
    QFile certificateFile(certificate);
    QFile keyFile(key);
    if (!certificateFile.open(QIODevice::ReadOnly) || !keyFile.open(QIODevice::ReadOnly))
        return 1;
    const QSslCertificate siteCertificate(certificateFile.readAll(), QSsl::Pem);
    QSslConfiguration client = QSslConfiguration::defaultConfiguration();
    client.addCaCertificate(siteCertificate);
    QSslConfiguration::setDefaultConfiguration(client);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setLocalCertificate(siteCertificate);
    tls.setPrivateKey(QSslKey(keyFile.readAll(), QSsl::Ec));

    const qint64 bytes = qint64(megabytes.value_or(50) * 1e6);
    const QString archivePath = folder.filePath(QStringLiteral("model.tar"));
    std::fprintf(stderr, "Archive of %.0f MB...\n", double(bytes) / 1e6);
    if (!writeArchive(archivePath, bytes))
        return 1;
    QFile archiveFile(archivePath);
    if (!archiveFile.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray archive = archiveFile.readAll();
    const QByteArray sha = QCryptographicHash::hash(archive, QCryptographicHash::Sha256).toHex();

    QThread siteThread;
    siteThread.start();
    auto* site = new ModelSite(tls, archive, qint64(rate.value_or(0) * 1e6));
    site->moveToThread(&siteThread);
    quint16 port = 0;
    QMetaObject::invokeMethod(
        site, [site, &port] { port = site->listen(); }, Qt::BlockingQueuedConnection);
    const QByteArray address = "https://127.0.0.1:" + QByteArray::number(port);
    site->catalogue = R"({"models": [{"locale": "it-IT", "url": ")" + address + R"(/model.tar", "size": )"
        + QByteArray::number(archive.size()) + R"(, "sha256": ")" + sha + R"("}]})";

    SpeechModelSetup::Setup setup;
    setup.models = std::make_shared<platform::SpeechModelRegistry>(platform::SpeechModelFolders{},
                                                                   folder.filePath(QStringLiteral("models")));
    setup.catalogue = QUrl(QString::fromLatin1(address + "/catalogue.json"));
    setup.locale = [] { return QStringLiteral("it-IT"); };
    setup.check = [](const platform::SpeechModelFiles&) {};
    setup.downloadsFolder = folder.filePath(QStringLiteral("models/.downloads"));
    SpeechModelSetup models(std::move(setup));
    SpeechModelOfferModel offer(models, [] { return std::nullopt; });

    QQmlEngine engine;
    designkit::Appearance appearance{QDBusConnection(QString()), [] { return true; }};
    installDeskViews(engine, appearance);
    QQmlComponent component(&engine);
    component.setData(offerPage, QUrl(QStringLiteral("file:///bench/Offer.qml")));
    std::unique_ptr<QQuickItem> page(qobject_cast<QQuickItem*>(
        component.createWithInitialProperties({{QStringLiteral("model"), QVariant::fromValue(&offer)}})));
    if (!page) {
        std::fprintf(stderr, "%s\n", qPrintable(component.errorString()));
        return 1;
    }
    QQuickWindow window;
    window.resize(620, 300);
    page->setParentItem(window.contentItem());
    window.show();

    // The catalogue first (the view's appearance reads it).
    QElapsedTimer waited;
    waited.start();
    while ((models.isBusy() || !models.offer()) && waited.elapsed() < 30'000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    if (!models.offer()) {
        std::fprintf(stderr, "catalogue not read: %s\n", qPrintable(models.catalogueProblem().value_or(QString())));
        return 1;
    }

    // The first frames build the scene: not the window at rest.
    QElapsedTimer warming;
    warming.start();
    const std::vector<double> warmUp = frames(window, [&] { return warming.elapsed() > 1000; });
    if (warmUp.empty()) {
        std::fprintf(stderr, "the window does not draw\n");
        return 1;
    }
    QElapsedTimer rest;
    rest.start();
    const std::vector<double> atRest = frames(window, [&] { return rest.elapsed() > 3000; });
    QElapsedTimer download;
    download.start();
    offer.install();
    const std::vector<double> during = frames(window, [&] { return !models.isBusy(); });
    const double seconds = double(download.elapsed()) / 1000;

    std::printf("Speech model offer window, %.0f MB (%s)\n", double(archive.size()) / 1e6,
                rate.value_or(0) > 0 ? qPrintable(QStringLiteral("%1 MB/s").arg(*rate)) : "no limit");
    report("at rest", atRest);
    const long long longFrames = report("while the model arrives", during);
    std::printf("download, check and extraction: %.1f s%s\n", seconds,
                models.failure() ? qPrintable(QStringLiteral(" (failed: %1)").arg(*models.failure())) : "");
    std::printf("goal, no frame over 16 ms while the model arrives: %s\n", longFrames == 0 ? "met" : "NOT met");
    QMetaObject::invokeMethod(
        site, [site] { delete site; }, Qt::BlockingQueuedConnection);
    siteThread.quit();
    siteThread.wait();
    return models.status() == platform::SpeechAssetStatus::installed ? 0 : 1;
}
