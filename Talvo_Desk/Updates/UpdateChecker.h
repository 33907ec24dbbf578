#pragma once

// Whether a newer release of the app is published. Two release manifests (the
// product's web origin first, the earlier brand's second) are read straight
// from the network, side by side, without the CRM client: no token and no
// workspace travels with them. The newest release newer than the running
// version becomes `available`; the tray window offers it with a banner. It
// downloads and installs nothing. A check counts from the moment it starts,
// failed or not, so a check runs at most once per interval however often the
// window opens. Main thread only; one for the life of the process.

#include "Support/Clock.h"
#include "Support/Coding/Record.h"
#include "Support/Date.h"

#include <QCoro/QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <functional>
#include <optional>

class QNetworkAccessManager;
class QNetworkReply;

namespace talvo::desk {

// One release manifest: a JSON object; other keys are ignored.
struct UpdateRelease {
    QString version; // dotted numbers, "1.4.2"
    QString url;     // the download address as published, opened only when it is a safe address
    std::optional<QString> notes;
    std::optional<QString> releasedAt; // carried as written, never read

    template <class V>
    static void fields(V& v, auto& r)
    {
        v(r.version, "version");
        v(r.url, "url");
        v(r.notes, "notes");
        v(r.releasedAt, "releasedAt");
    }
    friend bool operator==(const UpdateRelease&, const UpdateRelease&) = default;
};

class UpdateChecker final : public QObject {
    Q_OBJECT

public:
    using Release = UpdateRelease;

    // How often the tray window lets a check run: once a day.
    static constexpr double dailyInterval = 86400;
    // A manifest that has not answered by then counts as unread.
    static constexpr int requestTimeoutMs = 60000;
    // A manifest is one small JSON object: past this it is cut off, unread.
    static constexpr qint64 manifestLimit = 64 << 10;

    // The manifests of the build configuration's web origins, in priority
    // order: "/downloads/talvo-notes.json", then "/downloads/quenta-notes.json".
    static QList<QUrl> defaultManifestURLs();
    // The running build's version, "0.0.0" when the build has none.
    static QString buildVersion();

    // `network` and `clock` must outlive the checker.
    UpdateChecker(QList<QUrl> manifestURLs, QString currentVersion, QNetworkAccessManager& network, const Clock& clock,
                  QObject* parent = nullptr);
    ~UpdateChecker() override;

    const std::optional<Release>& available() const { return available_; }
    const std::optional<Date>& lastCheck() const { return lastCheck_; }
    const QList<QUrl>& manifestURLs() const { return manifestURLs_; }
    const QString& currentVersion() const { return currentVersion_; }

    // Runs a check when none ran yet or `interval` seconds have passed since
    // the last one began; otherwise returns at once.
    QCoro::Task<> checkIfDue(double interval);
    // One whole check; never throws. Its result replaces `available`.
    QCoro::Task<> check();
    // One manifest, or nothing when it cannot be read, is not a 2xx answer,
    // is longer than `manifestLimit`, does not decode or offers a download
    // address that is not safe (Networking/ServerAddress.h; all but the
    // status are logged). `sent` is told the request as it goes out.
    static QCoro::Task<std::optional<Release>> fetchRelease(QNetworkAccessManager& network, QUrl url,
                                                            std::function<void(QNetworkReply*)> sent = {});

Q_SIGNALS:
    void availableChanged();

private:
    QList<QUrl> manifestURLs_;
    QString currentVersion_;
    QNetworkAccessManager& network_;
    const Clock& clock_;
    std::optional<Release> available_;
    std::optional<Date> lastCheck_;
    // The requests on their way, aborted when the checker goes, so that no
    // check is left waiting for an answer when the app ends.
    QList<QPointer<QNetworkReply>> inFlight_;
    bool closing_ = false;
};

} // namespace talvo::desk

TALVO_DECLARE_JSON_CODEC(talvo::desk::UpdateRelease)
