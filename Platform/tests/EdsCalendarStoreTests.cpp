// The desktop's calendar service as it runs on a user's session: Evolution
// Data Server's own registry and calendar factory on a private session bus,
// with a home of their own, a local calendar and CalDAV calendars served on
// loopback by a real Radicale. Everything the store reads goes through the
// service; the tests only write what the desktop and a server would.

#include "MeetingCapture/Detection/MeetingDetector.h"
#include "MeetingCapture/Detection/MeetingWatcher.h"
#include "Models/Meeting/SpeakerRoster.h"
#include "Platform/Calendar/CombinedCalendarStore.h"
#include "Platform/Calendar/EdsCalendarStore.h"
#include "Platform/Calendar/ICalendarFileStore.h"
#include "Platform/Testing/FakeNotificationCenter.h"
#include "Platform/Testing/FakeRunningApplications.h"

#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "TestSupport/Audio/SoundServers.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TestClock.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#pragma push_macro("signals")
#undef signals
#include <libecal/libecal.h>
#pragma pop_macro("signals")

#include <csignal>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;
using namespace std::chrono_literals;

namespace {

bool haveService()
{
    return QFileInfo::exists(QStringLiteral("/usr/libexec/evolution-source-registry"))
        && QFileInfo::exists(QStringLiteral("/usr/libexec/evolution-calendar-factory"))
        && !QStandardPaths::findExecutable(QStringLiteral("radicale")).isEmpty()
        && !QStandardPaths::findExecutable(QStringLiteral("dbus-daemon")).isEmpty();
}

int freePort()
{
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

QByteArray utc(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("yyyyMMdd'T'HHmmss'Z'")).toLatin1();
}

QByteArray vcalendar(const QByteArray& body)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Prove//IT\r\n" + body + "END:VCALENDAR\r\n";
}

QByteArray lines(std::initializer_list<QByteArray> list)
{
    QByteArray text;
    for (const QByteArray& line : list)
        text += line + "\r\n";
    return text;
}

// The zones as calendar servers write them beside their events.
QByteArray zones()
{
    return lines({"BEGIN:VTIMEZONE",
                  "TZID:America/New_York",
                  "BEGIN:DAYLIGHT",
                  "TZOFFSETFROM:-0500",
                  "TZOFFSETTO:-0400",
                  "TZNAME:EDT",
                  "DTSTART:19700308T020000",
                  "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=2SU",
                  "END:DAYLIGHT",
                  "BEGIN:STANDARD",
                  "TZOFFSETFROM:-0400",
                  "TZOFFSETTO:-0500",
                  "TZNAME:EST",
                  "DTSTART:19701101T020000",
                  "RRULE:FREQ=YEARLY;BYMONTH=11;BYDAY=1SU",
                  "END:STANDARD",
                  "END:VTIMEZONE",
                  "BEGIN:VTIMEZONE",
                  "TZID:Europe/Rome",
                  "BEGIN:DAYLIGHT",
                  "TZOFFSETFROM:+0100",
                  "TZOFFSETTO:+0200",
                  "TZNAME:CEST",
                  "DTSTART:19700329T020000",
                  "RRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU",
                  "END:DAYLIGHT",
                  "BEGIN:STANDARD",
                  "TZOFFSETFROM:+0200",
                  "TZOFFSETTO:+0100",
                  "TZNAME:CET",
                  "DTSTART:19701025T030000",
                  "RRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU",
                  "END:STANDARD",
                  "END:VTIMEZONE"});
}

// The service, the server and their folders, shared by the suite: starting
// them costs more than all its cases together.
struct Desktop {
    QTemporaryDir home;
    QString busAddress;
    std::unique_ptr<QProcess> bus;
    std::unique_ptr<QProcess> radicale;
    // A second server that asks every client for a password.
    std::unique_ptr<QProcess> lockedRadicale;
    std::unique_ptr<QProcess> registry;
    std::unique_ptr<QProcess> factory;
    int port = 0;
    int lockedPort = 0;
    QDateTime now = QDateTime::currentDateTimeUtc();
    // This process's own connection to the private bus, to see who is on it.
    static constexpr const char* watchConnection = "eds-test-watch";
    static constexpr const char* factoryBusName = "org.gnome.evolution.dataserver.Calendar8";
    static constexpr const char* registryBusName = "org.gnome.evolution.dataserver.Sources5";

    QString path(const QString& relative) const { return QDir(home.path()).filePath(relative); }

    QProcessEnvironment environment() const
    {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), busAddress);
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), path(QStringLiteral("config")));
        environment.insert(QStringLiteral("XDG_DATA_HOME"), path(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CACHE_HOME"), path(QStringLiteral("cache")));
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), path(QStringLiteral("run")));
        environment.insert(QStringLiteral("GSETTINGS_BACKEND"), QStringLiteral("memory"));
        environment.insert(QStringLiteral("GIO_USE_VFS"), QStringLiteral("local"));
        return environment;
    }

    void write(const QString& relative, const QByteArray& text) const
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile file(path(relative));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text);
    }

    std::unique_ptr<QProcess> start(const QString& program, const QStringList& arguments, const QString& log)
    {
        auto process = std::make_unique<QProcess>();
        tt::dieWithTest(*process);
        process->setProcessEnvironment(environment());
        process->setStandardOutputFile(path(log));
        process->setStandardErrorFile(path(log), QIODevice::Append);
        process->start(program, arguments);
        EXPECT_TRUE(process->waitForStarted(5000)) << program.toStdString();
        return process;
    }

    bool startBus()
    {
        // No service folders: nothing on this bus is started on demand from
        // the machine's own installation.
        write(QStringLiteral("bus.conf"),
              "<!DOCTYPE busconfig PUBLIC \"-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN\" "
              "\"http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd\">\n<busconfig><type>session</type>"
              "<listen>unix:dir="
                  + path(QStringLiteral("run")).toUtf8()
                  + "</listen><auth>EXTERNAL</auth><policy context=\"default\"><allow send_destination=\"*\" "
                    "eavesdrop=\"true\"/><allow eavesdrop=\"true\"/><allow own=\"*\"/></policy></busconfig>\n");
        bus = std::make_unique<QProcess>();
        tt::dieWithTest(*bus);
        bus->start(QStringLiteral("dbus-daemon"),
                   {QStringLiteral("--config-file=") + path(QStringLiteral("bus.conf")), QStringLiteral("--nofork"),
                    QStringLiteral("--print-address=1")});
        if (!bus->waitForStarted(5000) || !bus->waitForReadyRead(10'000))
            return false;
        busAddress = QString::fromUtf8(bus->readLine()).trimmed();
        return !busAddress.isEmpty()
            && QDBusConnection::connectToBus(busAddress, QString::fromLatin1(watchConnection)).isConnected();
    }

    // The last lines of one of the folder's logs.
    QString tail(const QString& log, int count = 15) const
    {
        QFile file(path(log));
        if (!file.open(QIODevice::ReadOnly))
            return QStringLiteral("(%1 assente)").arg(log);
        const QList<QByteArray> all = file.readAll().split('\n');
        return QString::fromUtf8(all.mid(std::max<qsizetype>(0, all.size() - count - 1)).join('\n'));
    }

    // The well-known names on the bus, the service's processes and their logs.
    QString serviceState() const
    {
        QStringList names;
        if (QDBusConnectionInterface* bus = QDBusConnection(QString::fromLatin1(watchConnection)).interface()) {
            for (const QString& name : bus->registeredServiceNames().value()) {
                if (!name.startsWith(u':'))
                    names.append(name);
            }
        }
        const auto state = [](const std::unique_ptr<QProcess>& process) {
            if (!process)
                return QStringLiteral("non avviato");
            return process->state() == QProcess::Running
                ? QStringLiteral("in esecuzione")
                : QStringLiteral("terminato (codice %1)").arg(process->exitCode());
        };
        return QStringLiteral("nomi sul bus: %1; fabbrica %2, registro %3\n--- factory.log\n%4\n--- registry.log\n%5")
            .arg(names.join(QStringLiteral(", ")), state(factory), state(registry), tail(QStringLiteral("factory.log")),
                 tail(QStringLiteral("registry.log")));
    }

    // Starts one of the service's processes and waits until it holds its
    // name on the bus, the only way the other clients reach it here.
    ::testing::AssertionResult startOwning(std::unique_ptr<QProcess>& process, const QString& program,
                                           const QString& log, const char* name, const QStringList& arguments = {})
    {
        process = start(program, arguments, log);
        const QDBusConnection connection(QString::fromLatin1(watchConnection));
        return tt::waitUntil(
            [&] { return connection.interface()->isServiceRegistered(QString::fromLatin1(name)).value(); }, 60s,
            [&] { return QStringLiteral("%1 senza %2; %3").arg(program, QLatin1String(name), serviceState()); });
    }

    // The calendar factory first: the bus starts nothing on demand here, and
    // a client that finds the registry opens its calendars at once through
    // the factory, which must be there by then.
    ::testing::AssertionResult startService()
    {
        if (auto started = startFactory(); !started)
            return started;
        return startOwning(registry, QStringLiteral("/usr/libexec/evolution-source-registry"),
                           QStringLiteral("registry.log"), registryBusName);
    }

    // Ends the calendar factory as a crash would; the registry stays.
    void stopFactory()
    {
        if (factory) {
            ::kill(pid_t(factory->processId()), SIGKILL);
            factory->waitForFinished(5000);
            factory.reset();
        }
    }

    // Kept running between the cases' stores: a factory with no client ends
    // after ten seconds, and nothing here would start it again when the next
    // store asks, as the desktop's bus does.
    ::testing::AssertionResult startFactory()
    {
        return startOwning(factory, QStringLiteral("/usr/libexec/evolution-calendar-factory"),
                           QStringLiteral("factory.log"), factoryBusName, {QStringLiteral("--keep-running")});
    }

    // Ends the registry as a crash would and starts it again at once, as the
    // desktop's bus does for the next client that asks; `meanwhile` runs
    // between the two.
    ::testing::AssertionResult restartRegistry(const std::function<void()>& meanwhile)
    {
        ::kill(pid_t(registry->processId()), SIGKILL);
        registry->waitForFinished(5000);
        meanwhile();
        return startOwning(registry, QStringLiteral("/usr/libexec/evolution-source-registry"),
                           QStringLiteral("registry.log"), registryBusName);
    }

    // The calendar factory, which holds the calendars' backends, stopped
    // where it stands for as long as this lives: a client's call to a
    // calendar waits.
    class FrozenFactory {
    public:
        explicit FrozenFactory(QProcess& factory) : pid_(pid_t(factory.processId())) { ::kill(pid_, SIGSTOP); }
        ~FrozenFactory() { ::kill(pid_, SIGCONT); }
        FrozenFactory(const FrozenFactory&) = delete;
        FrozenFactory& operator=(const FrozenFactory&) = delete;

    private:
        pid_t pid_;
    };

    // Stops the registry where it stands, as a crash does in its first
    // instant: it answers nothing and sees nothing that changes.
    void freezeRegistry() { ::kill(pid_t(registry->processId()), SIGSTOP); }

    // Starts a new registry, which takes the name over from the old one in
    // the same instant (the service's processes replace the one that holds
    // their name, as an update's do), then ends the old one as a crash would.
    ::testing::AssertionResult replaceRegistry()
    {
        const QDBusConnection connection(QString::fromLatin1(watchConnection));
        const auto owner = [&] {
            return connection.interface()->serviceOwner(QString::fromLatin1(registryBusName)).value();
        };
        const QString before = owner();
        std::unique_ptr<QProcess> old = std::move(registry);
        registry = start(QStringLiteral("/usr/libexec/evolution-source-registry"), {}, QStringLiteral("registry.log"));
        auto replaced = tt::waitUntil(
            [&] {
                const QString now = owner();
                return !now.isEmpty() && now != before;
            },
            60s, [&] { return QStringLiteral("il nome resta a %1; %2").arg(before, serviceState()); });
        ::kill(pid_t(old->processId()), SIGKILL);
        old->waitForFinished(5000);
        return replaced;
    }

    void stopService()
    {
        for (auto* process : {&factory, &registry}) {
            if (*process) {
                ::kill(pid_t((*process)->processId()), SIGKILL);
                (*process)->waitForFinished(5000);
                process->reset();
            }
        }
    }

    // A request to the CalDAV server, answered within seconds.
    // The locked server's user and password; only the tests know them.
    static constexpr const char* lockedLogin = "anna:segreta-9f4";

    enum class Server { open, locked, lockedWithoutPassword };

    int http(const QByteArray& verb, const QString& where, const QByteArray& body = {}, Server server = Server::open)
    {
        QNetworkAccessManager network;
        QNetworkRequest request(
            QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(server == Server::open ? port : lockedPort).arg(where)));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/calendar; charset=utf-8"));
        if (server == Server::locked)
            request.setRawHeader("Authorization", "Basic " + QByteArray(lockedLogin).toBase64());
        QNetworkReply* reply = network.sendCustomRequest(request, verb, body);
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        QTimer::singleShot(10'000, &loop, &QEventLoop::quit);
        loop.exec();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        delete reply;
        return status;
    }

    void put(const QString& collection, const QByteArray& uid, const QByteArray& body, Server server = Server::open)
    {
        const int status = http("PUT", QStringLiteral("/anna/%1/%2.ics").arg(collection, QString::fromLatin1(uid)),
                                vcalendar(body), server);
        EXPECT_TRUE(status == 201 || status == 204) << "PUT " << uid.constData() << ": " << status;
    }

    // A CalDAV calendar as the desktop's settings write it; with a user, the
    // account signs in with a password kept in the keyring (none here).
    static QByteArray caldavSource(const QString& title, int port, const QString& collection, const char* color,
                                   const QByteArray& user = {})
    {
        return "[Data Source]\nDisplayName=" + title.toUtf8()
            + "\nEnabled=true\nParent=caldav-stub\n\n[Calendar]\nBackendName=caldav\nColor=" + color
            + "\nSelected=true\n\n[Authentication]\nHost=127.0.0.1\nPort=" + QByteArray::number(port)
            + "\nMethod=" + (user.isEmpty() ? QByteArray("none") : QByteArray("plain/password")) + "\nUser=" + user
            + "\n\n[Security]\nMethod=none\n\n[WebDAV Backend]\nResourcePath=/anna/" + collection.toUtf8()
            + "/\nEmailAddress=anna@talvo.example\n\n[Offline]\nStaySynchronized=true\n\n[Refresh]\nEnabled=false\n";
    }

    bool start()
    {
        for (const char* folder : {"config/evolution/sources", "data", "cache", "run", "radicale", "radicale-locked"})
            QDir().mkpath(path(QString::fromLatin1(folder)));
        QFile::setPermissions(path(QStringLiteral("run")),
                              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (!startBus()) {
            ADD_FAILURE() << "dbus-daemon non si avvia: " << bus->readAllStandardError().toStdString();
            return false;
        }

        port = freePort();
        radicale = start(QStringLiteral("radicale"),
                         {QStringLiteral("--server-hosts=127.0.0.1:%1").arg(port), QStringLiteral("--auth-type=none"),
                          QStringLiteral("--rights-type=authenticated"),
                          QStringLiteral("--storage-filesystem-folder=") + path(QStringLiteral("radicale"))},
                         QStringLiteral("radicale.log"));
        do
            lockedPort = freePort();
        while (lockedPort == port);
        write(QStringLiteral("radicale-users"), QByteArray(lockedLogin) + "\n");
        lockedRadicale = start(
            QStringLiteral("radicale"),
            {QStringLiteral("--server-hosts=127.0.0.1:%1").arg(lockedPort), QStringLiteral("--auth-type=htpasswd"),
             QStringLiteral("--auth-htpasswd-filename=") + path(QStringLiteral("radicale-users")),
             QStringLiteral("--auth-htpasswd-encryption=plain"), QStringLiteral("--auth-delay=0"),
             QStringLiteral("--rights-type=owner_only"),
             QStringLiteral("--storage-filesystem-folder=") + path(QStringLiteral("radicale-locked"))},
            QStringLiteral("radicale-locked.log"));
        for (const Server server : {Server::open, Server::locked}) {
            const QString log =
                server == Server::locked ? QStringLiteral("radicale-locked.log") : QStringLiteral("radicale.log");
            if (const auto answered = tt::waitUntil(
                    [&] { return http("OPTIONS", QStringLiteral("/"), {}, server) != 0; }, 30s,
                    [&] { return QStringLiteral("radicale non risponde; --- %1\n%2").arg(log, tail(log)); });
                !answered) {
                ADD_FAILURE() << answered.message();
                return false;
            }
        }
        // A signed-in user's own collection is made by the server itself.
        if (const int status = http("MKCALENDAR", QStringLiteral("/anna/riservato/"), {}, Server::locked);
            status != 201) {
            ADD_FAILURE() << "MKCALENDAR con password: " << status;
            return false;
        }
        // Without the password the server refuses: the service will be asked for one it does not have.
        if (const int status = http("PROPFIND", QStringLiteral("/anna/riservato/"), {}, Server::lockedWithoutPassword);
            status != 401) {
            ADD_FAILURE() << "il server con password risponde " << status << " senza";
            return false;
        }
        put(QStringLiteral("riservato"), "locked-meeting",
            lines({"BEGIN:VEVENT", "UID:locked-meeting", "DTSTAMP:" + utc(now), "DTSTART:" + utc(now.addSecs(-300)),
                   "DURATION:PT1H", "SUMMARY:Riservata", "ATTENDEE:mailto:a@x.example", "ATTENDEE:mailto:b@x.example",
                   "END:VEVENT"}),
            Server::locked);
        // The user's own collection first: the server creates no parents.
        if (const int status = http("MKCOL", QStringLiteral("/anna/")); status != 201) {
            ADD_FAILURE() << "MKCOL: " << status;
            return false;
        }
        for (const char* collection : {"lavoro", "clienti", "strano"}) {
            if (const int status = http("MKCALENDAR", QStringLiteral("/anna/%1/").arg(QLatin1String(collection)));
                status != 201) {
                ADD_FAILURE() << "MKCALENDAR " << collection << ": " << status;
                return false;
            }
        }
        seedServer();

        write(QStringLiteral("config/evolution/sources/lavoro.source"),
              caldavSource(QStringLiteral("Lavoro"), port, QStringLiteral("lavoro"), "#3465A4"));
        write(QStringLiteral("config/evolution/sources/clienti.source"),
              caldavSource(QStringLiteral("Clienti"), port, QStringLiteral("clienti"), "#73d216"));
        write(QStringLiteral("config/evolution/sources/strano.source"),
              caldavSource(QStringLiteral("Strano"), port, QStringLiteral("strano"), "#75507b"));
        // An account whose password is nowhere the service could find it.
        write(QStringLiteral("config/evolution/sources/riservato.source"),
              caldavSource(QStringLiteral("Riservato"), lockedPort, QStringLiteral("riservato"), "#c4a000", "anna"));
        // A server that is not there: nothing listens on its port.
        write(QStringLiteral("config/evolution/sources/spento.source"),
              caldavSource(QStringLiteral("Server spento"), freePort(), QStringLiteral("x"), "#cc0000"));
        write(QStringLiteral("config/evolution/sources/casa.source"),
              "[Data Source]\nDisplayName=Casa\nEnabled=true\nParent=local-stub\n\n[Calendar]\nBackendName=local\n"
              "Color=#f57900\nSelected=true\n");
        write(QStringLiteral("config/evolution/sources/identita.source"),
              "[Data Source]\nDisplayName=Anna\nEnabled=true\n\n[Mail Identity]\nAddress=anna.home@talvo.example\n"
              "Name=Anna\n");
        seedLocal();
        if (const auto started = startService(); !started) {
            ADD_FAILURE() << started.message();
            return false;
        }
        return true;
    }

    void seedServer()
    {
        const QDateTime start = now.addSecs(-600);
        put(QStringLiteral("lavoro"), "meeting-now",
            lines({"BEGIN:VEVENT", "UID:meeting-now", "DTSTAMP:" + utc(now), "DTSTART:" + utc(start),
                   "DTEND:" + utc(start.addSecs(3600)), "SUMMARY:Offerta Ostrel",
                   "LOCATION:https://ostrel.zoom.us/j/123456", "DESCRIPTION:Ordine del giorno",
                   "URL:https://crm.talvo.example/deal/7", "ORGANIZER;CN=Marco Neri:mailto:marco@ostrel.example",
                   "ATTENDEE;CN=Marco Neri;PARTSTAT=ACCEPTED:mailto:marco@ostrel.example",
                   "ATTENDEE;CN=Anna Rossi;PARTSTAT=ACCEPTED:mailto:Anna@Talvo.example", "END:VEVENT"}));
        // Weekly at 10:00 New York time from a week ago; tomorrow's is moved
        // to 15:00, the day after tomorrow's cancelled by an exception.
        const QDate first = now.date().addDays(-7);
        const QByteArray day = first.toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray moved = first.addDays(8).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        const QByteArray gone = first.addDays(9).toString(QStringLiteral("yyyyMMdd")).toLatin1();
        put(QStringLiteral("lavoro"), "weekly",
            zones()
                + lines({"BEGIN:VEVENT", "UID:weekly", "DTSTAMP:" + utc(now),
                         "DTSTART;TZID=America/New_York:" + day + "T100000",
                         "DTEND;TZID=America/New_York:" + day + "T103000", "RRULE:FREQ=DAILY",
                         "EXDATE;TZID=America/New_York:" + gone + "T100000", "SUMMARY:Punto vendite",
                         "ATTENDEE:mailto:a@x.example", "ATTENDEE:mailto:b@x.example", "END:VEVENT", "BEGIN:VEVENT",
                         "UID:weekly", "DTSTAMP:" + utc(now),
                         "RECURRENCE-ID;TZID=America/New_York:" + moved + "T100000",
                         "DTSTART;TZID=Europe/Rome:" + moved + "T210000", "DTEND;TZID=Europe/Rome:" + moved + "T213000",
                         "SUMMARY:Punto vendite (spostato)", "END:VEVENT"}));
        put(QStringLiteral("clienti"), "all-day",
            lines({"BEGIN:VEVENT", "UID:all-day", "DTSTAMP:" + utc(now),
                   "DTSTART;VALUE=DATE:" + now.date().toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                   "DTEND;VALUE=DATE:" + now.date().addDays(1).toString(QStringLiteral("yyyyMMdd")).toLatin1(),
                   "SUMMARY:Fiera", "END:VEVENT"}));
        // What a server may hand out: a rule that never matches, a very long
        // description.
        put(QStringLiteral("strano"), "never",
            lines({"BEGIN:VEVENT", "UID:never", "DTSTAMP:" + utc(now), "DTSTART:" + utc(now.addDays(-30)),
                   "DURATION:PT1H", "RRULE:FREQ=SECONDLY;BYDAY=-53MO", "SUMMARY:Mai", "END:VEVENT"}));
        put(QStringLiteral("clienti"), "huge",
            lines({"BEGIN:VEVENT", "UID:huge", "DTSTAMP:" + utc(now), "DTSTART:" + utc(now.addSecs(7200)),
                   "DURATION:PT1H", "SUMMARY:Enorme", "DESCRIPTION:" + QByteArray(3 * 1024 * 1024, 'x'),
                   "END:VEVENT"}));
    }

    void seedLocal()
    {
        const QDateTime start = now.addSecs(3 * 3600);
        write(
            QStringLiteral("data/evolution/calendar/casa/calendar.ics"),
            vcalendar(lines({"BEGIN:VEVENT", "UID:declined", "DTSTAMP:" + utc(now), "DTSTART:" + utc(start),
                             "DTEND:" + utc(start.addSecs(1800)), "SUMMARY:Invito rifiutato",
                             "ORGANIZER:mailto:luca@x.example", "ATTENDEE;PARTSTAT=ACCEPTED:mailto:luca@x.example",
                             "ATTENDEE;PARTSTAT=DECLINED:mailto:anna.home@talvo.example", "END:VEVENT",
                             // A zone nobody defines, which a server would refuse; half a
                             // day away, where it overlaps none of the meetings the tests
                             // place around now, whatever the hour they run.
                             "BEGIN:VEVENT", "UID:mars", "DTSTAMP:" + utc(now),
                             "DTSTART;TZID=Mars/Olympus:"
                                 + now.addSecs(12 * 3600)
                                       .toTimeZone(QTimeZone("Europe/Rome"))
                                       .toString(QStringLiteral("yyyyMMdd'T'HHmmss"))
                                       .toLatin1(),
                             "DURATION:PT1H", "SUMMARY:Marte", "END:VEVENT",
                             // Malformed: no start, an end that is no date, a property with no value.
                             "BEGIN:VEVENT", "UID:broken", "DTSTAMP:" + utc(now), "DTEND:domani alle dieci",
                             "RRULE:FREQ=", "SUMMARY:Rotto", "END:VEVENT",
                             // Readable in part: an end that is no date, a rule with no frequency.
                             "BEGIN:VEVENT", "UID:bad-end", "DTSTAMP:" + utc(now), "DTSTART:" + utc(now.addSecs(5400)),
                             "DTEND:dopodomani", "SUMMARY:Fine illeggibile", "END:VEVENT", "BEGIN:VEVENT",
                             "UID:no-rule", "DTSTAMP:" + utc(now), "DTSTART:" + utc(now.addSecs(6000)),
                             "DURATION:PT30M", "RRULE:COUNT=3", "SUMMARY:Regola vuota", "END:VEVENT"})));
    }

    ~Desktop()
    {
        stopService();
        QDBusConnection::disconnectFromBus(QString::fromLatin1(watchConnection));
        for (auto* process : {&radicale, &lockedRadicale, &bus}) {
            if (*process)
                tt::endProcess(**process);
        }
    }
};

Desktop* desktop = nullptr;

struct Seen {
    QString title;
    QString start;
    QString end;
    friend bool operator==(const Seen&, const Seen&) = default;
    friend std::ostream& operator<<(std::ostream& os, const Seen& s)
    {
        return os << s.title.toStdString() << " " << s.start.toStdString() << "→" << s.end.toStdString();
    }
};

std::vector<Seen> titled(const QList<CalendarEvent>& events, const QString& title)
{
    std::vector<Seen> found;
    for (const CalendarEvent& event : events) {
        if (event.title.value_or(QString()).startsWith(title))
            found.push_back(
                {*event.title, event.startDate.iso8601(), event.endDate ? event.endDate->iso8601() : QString()});
    }
    std::sort(found.begin(), found.end(), [](const Seen& a, const Seen& b) { return a.start < b.start; });
    return found;
}

const CalendarEvent* withIdentifier(const QList<CalendarEvent>& events, const QString& uid)
{
    for (const CalendarEvent& event : events) {
        if (event.identifier == uid)
            return &event;
    }
    return nullptr;
}

QString newYork(const QDate& day, int hour, int minute)
{
    return Date::fromQDateTime(QDateTime(day, QTime(hour, minute), QTimeZone("America/New_York"))).iso8601();
}

// The first instant from `time` on, in steps of ten minutes, that no
// occurrence of the daily series (10:00 to 10:30 in New York) overlaps:
// there the meeting under way is the one to suggest, whatever the hour the
// suite runs.
QDateTime outsideTheSeries(QDateTime time)
{
    const auto seriesUnderWay = [](const QDateTime& at) {
        const QTimeZone newYork("America/New_York");
        const QDateTime start(at.toTimeZone(newYork).date(), QTime(10, 0), newYork);
        return at >= start && at < start.addSecs(1800);
    };
    while (seriesUnderWay(time))
        time = time.addSecs(600);
    return time;
}

// What a store showed: whether it reached the service, its calendars with
// their problems, the events of the window, and the service's own state.
QString storeState(CalendarStore& store, const QList<CalendarEvent>& events)
{
    QStringList calendars;
    for (const CalendarSource& source : store.sources())
        calendars.append(source.problem.isEmpty() ? source.identifier
                                                  : QStringLiteral("%1 (%2)").arg(source.identifier, source.problem));
    QStringList uids;
    for (const CalendarEvent& event : events)
        uids.append(event.identifier.value_or(QStringLiteral("?")));
    uids.removeDuplicates();
    return QStringLiteral("servizio %1; calendari: %2; eventi: %3; %4")
        .arg(store.isServiceAvailable() ? QStringLiteral("raggiunto") : QStringLiteral("non raggiunto"),
             calendars.join(QStringLiteral(", ")), uids.join(QStringLiteral(", ")),
             desktop ? desktop->serviceState() : QString());
}

class EdsCalendarStoreTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        if (!haveService())
            return;
        desktop = new Desktop;
        if (!desktop->start()) {
            delete desktop;
            desktop = nullptr;
            return;
        }
        // The store reaches the service the way the app does, through this
        // process's session bus, with the same home.
        const QProcessEnvironment environment = desktop->environment();
        for (const char* name : {"DBUS_SESSION_BUS_ADDRESS", "HOME", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_CACHE_HOME", "XDG_RUNTIME_DIR", "GSETTINGS_BACKEND", "GIO_USE_VFS"})
            qputenv(name, environment.value(QString::fromLatin1(name)).toUtf8());
    }

    static void TearDownTestSuite()
    {
        delete desktop;
        desktop = nullptr;
    }

    void SetUp() override
    {
        if (!haveService())
            GTEST_SKIP() << "Evolution Data Server (evolution-data-server) o Radicale non installati";
        ASSERT_NE(desktop, nullptr) << "il servizio dei calendari di prova non si avvia";
        ASSERT_TRUE(settingsFolder.isValid());
        settings = std::make_unique<SettingsStore>(settingsFolder.filePath(QStringLiteral("settings.json")));
        settings->set(QStringLiteral("calendarAccess"), true);
    }

    // The events of the window once every calendar has answered and `ready`
    // holds of them.
    static QList<CalendarEvent> read(CalendarStore& store, Date from, Date to,
                                     const std::function<bool(const QList<CalendarEvent>&)>& ready)
    {
        QList<CalendarEvent> events;
        EXPECT_TRUE(tt::waitUntil(
            [&] {
                events = store.events(from, to);
                return ready(events);
            },
            60s, [&] { return storeState(store, events); }));
        return events;
    }

    Date now() const { return Date::fromQDateTime(desktop->now); }

    QTemporaryDir settingsFolder;
    std::unique_ptr<SettingsStore> settings;
};

} // namespace

TEST_F(EdsCalendarStoreTest, ReadsTheAccountsEventsAsTheDetectorAndTheAgendaSeeThem)
{
    EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
    const Date from = now().addingSeconds(-86400);
    const Date to = now().addingSeconds(3 * 86400);
    const QList<CalendarEvent> events = read(store, from, to, [](const QList<CalendarEvent>& events) {
        return withIdentifier(events, QStringLiteral("meeting-now"))
            && withIdentifier(events, QStringLiteral("all-day")) && withIdentifier(events, QStringLiteral("declined"))
            && withIdentifier(events, QStringLiteral("weekly"));
    });
    EXPECT_TRUE(store.isServiceAvailable());

    // The meeting under way, with everything the detector reads.
    const CalendarEvent* meeting = withIdentifier(events, QStringLiteral("meeting-now"));
    ASSERT_NE(meeting, nullptr);
    EXPECT_EQ(meeting->title, QStringLiteral("Offerta Ostrel"));
    EXPECT_EQ(meeting->location, QStringLiteral("https://ostrel.zoom.us/j/123456"));
    EXPECT_EQ(meeting->notes, QStringLiteral("Ordine del giorno"));
    EXPECT_EQ(meeting->url, QUrl(QStringLiteral("https://crm.talvo.example/deal/7")));
    EXPECT_EQ(meeting->organizerUrl, QStringLiteral("mailto:marco@ostrel.example"));
    EXPECT_EQ(meeting->calendarTitle, QStringLiteral("Lavoro"));
    EXPECT_FALSE(meeting->isAllDay);
    EXPECT_EQ(meeting->startDate.iso8601(), Date::fromQDateTime(desktop->now.addSecs(-600)).iso8601());
    ASSERT_TRUE(meeting->participants.has_value());
    ASSERT_EQ(meeting->participants->size(), 2);
    EXPECT_EQ(meeting->participants->at(0).name, QStringLiteral("Marco Neri"));
    EXPECT_FALSE(meeting->participants->at(0).isCurrentUser);
    // The account's own address marks the user, whatever its case.
    EXPECT_TRUE(meeting->participants->at(1).isCurrentUser);

    // A daily series in New York's time: the moved occurrence at its new
    // time, in Rome's zone, the cancelled one gone.
    const QDate first = desktop->now.date().addDays(-7);
    std::vector<Seen> expected;
    for (int offset = 6; offset <= 10; ++offset) {
        const QDate day = first.addDays(offset);
        if (offset == 9)
            continue;
        Seen seen{QStringLiteral("Punto vendite"), newYork(day, 10, 0), newYork(day, 10, 30)};
        if (offset == 8) {
            const QDateTime start(day, QTime(21, 0), QTimeZone("Europe/Rome"));
            seen = {QStringLiteral("Punto vendite (spostato)"), Date::fromQDateTime(start).iso8601(),
                    Date::fromQDateTime(start.addSecs(1800)).iso8601()};
        }
        if (Date::fromIso8601(seen.end.toStdString())->secondsSince1970 > from.secondsSince1970
            && Date::fromIso8601(seen.start.toStdString())->secondsSince1970 < to.secondsSince1970)
            expected.push_back(seen);
    }
    EXPECT_EQ(titled(events, QStringLiteral("Punto vendite")), expected);

    const CalendarEvent* allDay = withIdentifier(events, QStringLiteral("all-day"));
    ASSERT_NE(allDay, nullptr);
    EXPECT_TRUE(allDay->isAllDay);
    EXPECT_EQ(allDay->calendarTitle, QStringLiteral("Clienti"));

    // An invitation the user declined stays in the calendar as it is, as on
    // every other platform; the user is the attendee with the desktop's mail
    // identity.
    const CalendarEvent* declined = withIdentifier(events, QStringLiteral("declined"));
    ASSERT_NE(declined, nullptr);
    EXPECT_EQ(declined->calendarTitle, QStringLiteral("Casa"));
    EXPECT_NE(declined->status, CalendarEventStatus::cancelled);
    ASSERT_TRUE(declined->participants.has_value());
    EXPECT_TRUE(declined->participants->at(1).isCurrentUser);

    // Bad input is bounded: the rule that never matches and the zone nobody
    // defines cost nothing more, the oversized event is left out.
    EXPECT_EQ(withIdentifier(events, QStringLiteral("huge")), nullptr);
    EXPECT_EQ(withIdentifier(events, QStringLiteral("never")), nullptr);
    // A malformed event is left out; the rest of its calendar is read.
    EXPECT_EQ(withIdentifier(events, QStringLiteral("broken")), nullptr);
    EXPECT_TRUE(read(store, from, to,
                     [](const QList<CalendarEvent>& events) {
                         return withIdentifier(events, QStringLiteral("mars")) != nullptr;
                     })
                    .size()
                > 0);

    // Every calendar the registry lists, with its colour and account; the
    // one whose server is down is named.
    ASSERT_TRUE(tt::waitUntil(
        [&] {
            for (const CalendarSource& source : store.sources()) {
                if (source.title == QStringLiteral("Server spento") && !source.problem.isEmpty())
                    return true;
            }
            return false;
        },
        60s, [&] { return storeState(store, store.events(from, to)); }));
    QHash<QString, CalendarSource> byTitle;
    for (const CalendarSource& source : store.sources())
        byTitle.insert(source.title, source);
    ASSERT_TRUE(byTitle.contains(QStringLiteral("Lavoro")));
    EXPECT_EQ(byTitle[QStringLiteral("Lavoro")].identifier, QStringLiteral("lavoro"));
    EXPECT_EQ(byTitle[QStringLiteral("Lavoro")].color, QStringLiteral("#3465a4"));
    EXPECT_EQ(byTitle[QStringLiteral("Lavoro")].origin, CalendarOrigin::service);
    EXPECT_TRUE(byTitle[QStringLiteral("Lavoro")].account.contains(QStringLiteral("anna@talvo.example")));
    EXPECT_TRUE(byTitle[QStringLiteral("Lavoro")].problem.isEmpty());
    EXPECT_EQ(byTitle[QStringLiteral("Casa")].color, QStringLiteral("#f57900"));
    EXPECT_EQ(byTitle[QStringLiteral("Server spento")].problem, text("calendar.problem.unreachable"));
}

TEST_F(EdsCalendarStoreTest, ACalendarWhosePasswordTheServiceCannotGiveIsSkippedAndNamed)
{
    LogCapture log;
    EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
    const Date from = now().addingSeconds(-3600);
    const Date to = now().addingSeconds(86400);
    const auto locked = [&]() -> std::optional<CalendarSource> {
        for (const CalendarSource& source : store.sources()) {
            if (source.identifier == QStringLiteral("riservato"))
                return source;
        }
        return std::nullopt;
    };
    ASSERT_TRUE(tt::waitUntil(
        [&] {
            const auto source = locked();
            const QList<CalendarEvent> events = store.events(from, to);
            return source && !source->problem.isEmpty() && withIdentifier(events, QStringLiteral("meeting-now"))
                && withIdentifier(events, QStringLiteral("all-day"))
                && withIdentifier(events, QStringLiteral("declined"));
        },
        60s, [&] { return storeState(store, store.events(from, to)); }))
        << log.dump().toStdString();
    EXPECT_EQ(locked()->problem, text("calendar.problem.signIn"));
    EXPECT_EQ(locked()->title, QStringLiteral("Riservato"));
    EXPECT_FALSE(locked()->excluded);

    // Its meeting is not shown; the other calendars were read as ever.
    EXPECT_EQ(withIdentifier(store.events(from, to), QStringLiteral("locked-meeting")), nullptr);

    // The log names the calendar and says why.
    bool named = false;
    for (const LogCapture::Entry& entry : log.entries(u"Calendar"))
        named = named
            || (entry.level == QtWarningMsg && entry.message.contains(QStringLiteral("riservato"))
                && entry.message.contains(QStringLiteral("credenziali")));
    EXPECT_TRUE(named) << log.dump().toStdString();
}

TEST_F(EdsCalendarStoreTest, WhatTheStoreDropsOrBoundsIsNamedOnceWithItsCalendarAndUid)
{
    LogCapture log;
    EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
    const Date from = now().addingSeconds(-86400);
    const Date to = now().addingSeconds(86400);
    const QList<CalendarEvent> events = read(store, from, to, [&](const QList<CalendarEvent>& events) {
        return withIdentifier(events, QStringLiteral("bad-end")) && withIdentifier(events, QStringLiteral("no-rule"))
            && withIdentifier(events, QStringLiteral("mars")) && withIdentifier(events, QStringLiteral("meeting-now"))
            && withIdentifier(events, QStringLiteral("all-day"));
    });

    // What can be read of them is: an end that is no date ends the event at
    // its start, a rule with no frequency leaves one occurrence.
    const CalendarEvent* badEnd = withIdentifier(events, QStringLiteral("bad-end"));
    ASSERT_NE(badEnd, nullptr);
    EXPECT_EQ(badEnd->endDate, badEnd->startDate);
    EXPECT_EQ(titled(events, QStringLiteral("Regola vuota")).size(), 1u);

    // A change of the settings reads every calendar of the window again, in
    // one go: nothing is named twice.
    settings->set(QStringLiteral("calendarExcludedSources"), QStringList{QStringLiteral("lavoro")});
    read(store, from, to, [&](const QList<CalendarEvent>& events) {
        return !withIdentifier(events, QStringLiteral("meeting-now"))
            && withIdentifier(events, QStringLiteral("bad-end")) && withIdentifier(events, QStringLiteral("all-day"));
    });

    const auto lines = [&](const QString& calendar, const QString& uid) {
        qsizetype count = 0;
        for (const LogCapture::Entry& entry : log.entries(u"Calendar")) {
            if (entry.level == QtWarningMsg
                && entry.message.contains(QStringLiteral("Evento %1 del calendario %2:").arg(uid, calendar)))
                count += 1;
        }
        return count;
    };
    const struct {
        const char* calendar;
        const char* uid;
        const char* why;
    } cases[] = {
        {"casa", "bad-end", "an end that is no date"},
        {"casa", "no-rule", "a rule with no frequency"},
        {"casa", "mars", "a zone nobody defines"},
        {"clienti", "huge", "a description over the limit"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.why);
        EXPECT_EQ(lines(QString::fromLatin1(c.calendar), QString::fromLatin1(c.uid)), 1) << log.dump().toStdString();
    }
    // Events read as written are not named.
    EXPECT_EQ(lines(QStringLiteral("lavoro"), QStringLiteral("meeting-now")), 0);
    EXPECT_EQ(lines(QStringLiteral("casa"), QStringLiteral("declined")), 0);
}

TEST_F(EdsCalendarStoreTest, TheMeetingUnderWayBecomesTheSuggestionAndTheRecordingsTitleAndAttendees)
{
    // The store the app makes, read by the detector as the app wires it.
    CombinedCalendarStore store(std::make_unique<ICalendarFileStore>(
                                    *settings, []() -> QCoro::Task<bool> { co_return true; },
                                    ICalendarFileStore::Locations::standard(), QTimeZone("Europe/Rome")),
                                std::make_unique<EdsCalendarStore>(*settings, QTimeZone("Europe/Rome")));
    platform::testing::FakeRunningApplications applications;
    const QDateTime at = outsideTheSeries(desktop->now);
    tt::TestClock clock(Date::fromQDateTime(at));
    capture::MeetingDetector detector(store, applications, clock);
    ASSERT_TRUE(detector.hasCalendarAccess());

    // Until the service has answered the detector suggests nothing; its next
    // poll after the store's change finds the meeting.
    std::optional<capture::DetectedMeeting> suggestion;
    ASSERT_TRUE(tt::waitUntil(
        [&] {
            suggestion = detector.suggestion();
            return suggestion && suggestion->title == QStringLiteral("Offerta Ostrel");
        },
        60s,
        [&] {
            return QStringLiteral("suggerimento: %1; %2")
                .arg(
                    suggestion ? suggestion->title : QStringLiteral("nessuno"),
                    storeState(store, store.events(clock.now().addingSeconds(-3600), clock.now().addingSeconds(3600))));
        }));
    EXPECT_EQ(suggestion->origin, capture::DetectedMeeting::Origin::calendar);
    EXPECT_TRUE(suggestion->id.startsWith(QStringLiteral("meeting-now:")));
    EXPECT_EQ(suggestion->conferenceURL, QUrl(QStringLiteral("https://ostrel.zoom.us/j/123456")));
    EXPECT_EQ(suggestion->calendarName, QStringLiteral("Lavoro"));
    EXPECT_EQ(suggestion->startDate.iso8601(), Date::fromQDateTime(desktop->now.addSecs(-600)).iso8601());

    // A recording started now is this meeting (the one under way comes
    // first), titled after it, with its people: the account's own address
    // is the user, the organiser the other side.
    const std::optional<capture::DetectedMeeting> current = detector.currentMeeting(clock.now());
    ASSERT_TRUE(current.has_value());
    EXPECT_EQ(current->id, suggestion->id);
    EXPECT_EQ(capture::MeetingDetector::recordingTitle(QString(), current), QStringLiteral("Offerta Ostrel"));
    EXPECT_EQ(capture::MeetingDetector::recordingTitle(QStringLiteral(" Rinnovo "), current),
              QStringLiteral("Rinnovo"));
    EXPECT_EQ(current->attendeeNames(), (QStringList{QStringLiteral("Marco Neri"), QStringLiteral("Anna Rossi")}));
    ASSERT_EQ(current->attendees.size(), 2);
    EXPECT_EQ(current->attendees[0].email, QStringLiteral("marco@ostrel.example"));
    EXPECT_TRUE(current->attendees[0].role.has_value());
    EXPECT_FALSE(current->attendees[0].isSelf);
    EXPECT_TRUE(current->attendees[1].isSelf);
    const meeting::SpeakerRoster roster =
        meeting::SpeakerRoster::make(current->rosterMeeting(), std::nullopt, std::nullopt, std::nullopt);
    ASSERT_TRUE(roster.me.has_value());
    EXPECT_EQ(roster.me->name, QStringLiteral("Anna Rossi"));
    ASSERT_TRUE(roster.counterpart.has_value());
    EXPECT_EQ(roster.counterpart->name, QStringLiteral("Marco Neri"));

    // Once it has ended it is neither under way nor suggested (at an instant
    // that, like the one above, no occurrence of the series overlaps).
    const QDateTime ended = outsideTheSeries(desktop->now.addSecs(3000 + 60));
    clock.advance(std::chrono::seconds(at.secsTo(ended)));
    EXPECT_FALSE(detector.currentMeeting(clock.now()).has_value());
    const auto later = detector.suggestion();
    EXPECT_TRUE(!later || !later->id.startsWith(QStringLiteral("meeting-now:")));
}

TEST_F(EdsCalendarStoreTest, ChangesOnTheServerAndInTheDesktopReachTheStore)
{
    EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
    int changes = 0;
    QObject::connect(&store, &CalendarStore::changed, [&] { changes += 1; });
    const Date from = now().addingSeconds(-3600);
    const Date to = now().addingSeconds(86400);
    read(store, from, to, [](const QList<CalendarEvent>& events) {
        return withIdentifier(events, QStringLiteral("meeting-now")) != nullptr;
    });

    // A meeting added on the server reaches the store once the service has
    // synchronised the account, as it does on its own schedule.
    desktop->put(
        QStringLiteral("lavoro"), "added",
        lines({"BEGIN:VEVENT", "UID:added", "DTSTAMP:" + utc(desktop->now),
               "DTSTART:" + utc(desktop->now.addSecs(1800)), "DURATION:PT30M", "SUMMARY:Nuovo invito", "END:VEVENT"}));
    {
        GError* error = nullptr;
        ESourceRegistry* registry = e_source_registry_new_sync(nullptr, &error);
        ASSERT_NE(registry, nullptr) << (error ? error->message : "");
        ESource* source = e_source_registry_ref_source(registry, "lavoro");
        ASSERT_NE(source, nullptr);
        // Back at once when the calendar's backend is connected, as the store's own client left it.
        EClient* client = e_cal_client_connect_sync(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, 60, nullptr, &error);
        ASSERT_NE(client, nullptr) << (error ? error->message : "");
        EXPECT_TRUE(e_client_refresh_sync(client, nullptr, &error)) << (error ? error->message : "");
        const int before = changes;
        const auto seen = [&] {
            return QStringLiteral("%1 cambiamenti; %2")
                .arg(changes - before)
                .arg(storeState(store, store.events(from, to)));
        };
        EXPECT_TRUE(tt::waitUntil(
            [&] { return changes > before && withIdentifier(store.events(from, to), QStringLiteral("added")); }, 60s,
            seen));

        // The user turns the calendar off in the desktop: its events go.
        e_source_set_enabled(source, FALSE);
        EXPECT_TRUE(e_source_write_sync(source, nullptr, &error)) << (error ? error->message : "");
        EXPECT_TRUE(tt::waitUntil(
            [&] { return withIdentifier(store.events(from, to), QStringLiteral("meeting-now")) == nullptr; }, 60s,
            seen));
        bool listed = false;
        for (const CalendarSource& listedSource : store.sources())
            listed = listed || listedSource.identifier == QStringLiteral("lavoro");
        EXPECT_FALSE(listed);
        e_source_set_enabled(source, TRUE);
        EXPECT_TRUE(e_source_write_sync(source, nullptr, &error)) << (error ? error->message : "");
        EXPECT_TRUE(tt::waitUntil(
            [&] { return withIdentifier(store.events(from, to), QStringLiteral("meeting-now")) != nullptr; }, 60s,
            seen));
        g_object_unref(client);
        g_object_unref(source);
        g_object_unref(registry);
        if (error)
            g_error_free(error);
    }

    // A calendar the user leaves out in the app is listed as such and not read.
    settings->set(QStringLiteral("calendarExcludedSources"), QStringList{QStringLiteral("lavoro")});
    EXPECT_TRUE(
        tt::waitUntil([&] { return withIdentifier(store.events(from, to), QStringLiteral("meeting-now")) == nullptr; },
                      60s, [&] { return storeState(store, store.events(from, to)); }));
    bool excluded = false;
    for (const CalendarSource& source : store.sources())
        excluded = excluded || (source.identifier == QStringLiteral("lavoro") && source.excluded);
    EXPECT_TRUE(excluded);
    EXPECT_NE(withIdentifier(store.events(from, to), QStringLiteral("all-day")), nullptr);

    // Without consent nothing is read.
    settings->set(QStringLiteral("calendarAccess"), false);
    EXPECT_TRUE(store.events(from, to).isEmpty());
    EXPECT_TRUE(store.sources().isEmpty());
    EXPECT_FALSE(store.isServiceAvailable());
}

TEST_F(EdsCalendarStoreTest, FilesAreMergedWithoutTwiceTheSameMeeting)
{
    QTemporaryDir files;
    ASSERT_TRUE(files.isValid());
    const QString exported = files.filePath(QStringLiteral("export.ics"));
    {
        QFile file(exported);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(vcalendar(lines({"BEGIN:VEVENT", "UID:meeting-now", "DTSTAMP:" + utc(desktop->now),
                                    "DTSTART:" + utc(desktop->now.addSecs(-600)), "DURATION:PT1H",
                                    "SUMMARY:Offerta Ostrel (esportata)", "END:VEVENT", "BEGIN:VEVENT", "UID:only-file",
                                    "DTSTAMP:" + utc(desktop->now), "DTSTART:" + utc(desktop->now.addSecs(600)),
                                    "DURATION:PT1H", "SUMMARY:Solo nel file", "END:VEVENT"})));
    }
    settings->set(QStringLiteral("calendarFiles"), QStringList{exported});
    CombinedCalendarStore store(std::make_unique<ICalendarFileStore>(
                                    *settings, []() -> QCoro::Task<bool> { co_return true; },
                                    ICalendarFileStore::Locations::standard(), QTimeZone("Europe/Rome")),
                                std::make_unique<EdsCalendarStore>(*settings, QTimeZone("Europe/Rome")));
    const Date from = now().addingSeconds(-3600);
    const Date to = now().addingSeconds(86400);
    const QList<CalendarEvent> events = read(store, from, to, [&](const QList<CalendarEvent>& events) {
        const CalendarEvent* meeting = withIdentifier(events, QStringLiteral("meeting-now"));
        return store.isServiceAvailable() && meeting && meeting->calendarTitle == QStringLiteral("Lavoro")
            && withIdentifier(events, QStringLiteral("only-file"))
            && withIdentifier(events, QStringLiteral("declined"));
    });
    EXPECT_TRUE(store.isServiceAvailable());
    // The account's copy counts, once; the local calendar is read through
    // the service, not a second time from its file.
    EXPECT_EQ(titled(events, QStringLiteral("Offerta Ostrel")).size(), 1u);
    EXPECT_EQ(withIdentifier(events, QStringLiteral("meeting-now"))->calendarTitle, QStringLiteral("Lavoro"));
    EXPECT_EQ(titled(events, QStringLiteral("Invito rifiutato")).size(), 1u);
    EXPECT_EQ(withIdentifier(events, QStringLiteral("declined"))->calendarTitle, QStringLiteral("Casa"));

    bool fileListed = false;
    bool serviceListed = false;
    for (const CalendarSource& source : store.sources()) {
        fileListed = fileListed || (source.origin == CalendarOrigin::file && source.identifier == exported);
        serviceListed = serviceListed || source.origin == CalendarOrigin::service;
        EXPECT_NE(source.identifier, desktop->path(QStringLiteral("data/evolution/calendar/casa/calendar.ics")));
    }
    EXPECT_TRUE(fileListed);
    EXPECT_TRUE(serviceListed);

    // A file left out is listed and not read.
    settings->set(QStringLiteral("calendarExcludedSources"), QStringList{exported});
    EXPECT_TRUE(
        tt::waitUntil([&] { return withIdentifier(store.events(from, to), QStringLiteral("only-file")) == nullptr; },
                      60s, [&] { return storeState(store, store.events(from, to)); }));
    bool excluded = false;
    for (const CalendarSource& source : store.sources())
        excluded = excluded || (source.identifier == exported && source.excluded);
    EXPECT_TRUE(excluded);
}

// A calendar whose factory went away is named as out of reach, and the
// store ends cleanly with its reopening still to come.
TEST_F(EdsCalendarStoreTest, ACalendarWhoseFactoryStoppedIsNamedUnreachable)
{
    LogCapture log;
    {
        EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
        const Date from = now().addingSeconds(-3600);
        const Date to = now().addingSeconds(86400);
        read(store, from, to, [](const QList<CalendarEvent>& events) {
            return withIdentifier(events, QStringLiteral("meeting-now")) != nullptr;
        });

        desktop->stopFactory();
        const auto lavoro = [&] {
            for (const CalendarSource& source : store.sources()) {
                if (source.identifier == QStringLiteral("lavoro"))
                    return source.problem;
            }
            return QString();
        };
        EXPECT_TRUE(tt::waitUntil(
            [&] {
                return lavoro() == text("calendar.problem.unreachable")
                    && log.contains(u"Calendar", QtWarningMsg, u"si è fermato: lo riapro");
            },
            60s, [&] { return storeState(store, store.events(from, to)) + QStringLiteral("\n") + log.dump(); }));
    }
    ASSERT_TRUE(desktop->startFactory());
}

// A calendar that cannot be opened while its factory is gone (nothing on
// this bus starts it again) is tried again, and read once the factory is
// back.
TEST_F(EdsCalendarStoreTest, ACalendarRefusedWhileItsFactoryIsGoneIsOpenedWhenItIsBack)
{
    LogCapture log;
    EdsCalendarStore store(*settings, QTimeZone("Europe/Rome"));
    const Date from = now().addingSeconds(-3600);
    const Date to = now().addingSeconds(86400);
    read(store, from, to, [](const QList<CalendarEvent>& events) {
        return withIdentifier(events, QStringLiteral("meeting-now")) != nullptr;
    });
    const auto seen = [&] { return storeState(store, store.events(from, to)) + QStringLiteral("\n") + log.dump(); };

    desktop->stopFactory();
    ASSERT_TRUE(tt::waitUntil(
        [&] { return log.contains(u"Calendar", QtWarningMsg, u"Calendario non aperto: \"lavoro\""); }, 60s, seen));
    ASSERT_TRUE(desktop->startFactory());
    const auto lavoroRead = [&] {
        for (const CalendarSource& source : store.sources()) {
            if (source.identifier == QStringLiteral("lavoro") && !source.problem.isEmpty())
                return false;
        }
        return withIdentifier(store.events(from, to), QStringLiteral("meeting-now")) != nullptr;
    };
    EXPECT_TRUE(tt::waitUntil(lavoroRead, 60s, seen));
}

// Last: it stops the service the other cases read.
TEST_F(EdsCalendarStoreTest, TheServiceStoppingAndComingBackIsFollowed)
{
    CombinedCalendarStore store(std::make_unique<ICalendarFileStore>(
                                    *settings, []() -> QCoro::Task<bool> { co_return true; },
                                    ICalendarFileStore::Locations::standard(), QTimeZone("Europe/Rome")),
                                std::make_unique<EdsCalendarStore>(*settings, QTimeZone("Europe/Rome")));
    const Date from = now().addingSeconds(-3600);
    const Date to = now().addingSeconds(86400);
    read(store, from, to, [](const QList<CalendarEvent>& events) {
        return withIdentifier(events, QStringLiteral("meeting-now")) != nullptr;
    });

    desktop->stopService();
    // Without the service the desktop's local calendar is read from its file.
    const QList<CalendarEvent> without = read(store, from, to, [&](const QList<CalendarEvent>& events) {
        return !store.isServiceAvailable() && withIdentifier(events, QStringLiteral("meeting-now")) == nullptr
            && withIdentifier(events, QStringLiteral("declined")) != nullptr;
    });
    EXPECT_EQ(titled(without, QStringLiteral("Invito rifiutato")).size(), 1u);

    ASSERT_TRUE(desktop->startService());
    const QList<CalendarEvent> back = read(store, from, to, [&](const QList<CalendarEvent>& events) {
        return store.isServiceAvailable() && withIdentifier(events, QStringLiteral("meeting-now")) != nullptr
            && withIdentifier(events, QStringLiteral("declined")) != nullptr;
    });
    EXPECT_EQ(titled(back, QStringLiteral("Invito rifiutato")).size(), 1u);
}

namespace {

// The meeting watcher of the app over the store the app makes, on a clock of
// the test's, with what it offered and what the store holds of the meeting
// under way.
struct WatchedCalendars {
    explicit WatchedCalendars(SettingsStore& settings)
        : store(std::make_unique<ICalendarFileStore>(
                    settings, []() -> QCoro::Task<bool> { co_return true; }, ICalendarFileStore::Locations::standard(),
                    QTimeZone("Europe/Rome")),
                std::make_unique<EdsCalendarStore>(settings, QTimeZone("Europe/Rome")))
    {
    }

    bool offered() const { return watcher.pending() && watcher.pending()->title == QStringLiteral("Offerta Ostrel"); }

    qsizetype offers() const
    {
        qsizetype count = 0;
        for (const NotificationRequest& request : notifications.added)
            count += request.body == QStringLiteral("Offerta Ostrel") ? 1 : 0;
        return count;
    }

    QList<CalendarEvent> eventsNow()
    {
        const Date now = clock.now();
        return store.events(now.addingSeconds(-3600), now.addingSeconds(3600));
    }

    bool held() { return withIdentifier(eventsNow(), QStringLiteral("meeting-now")) != nullptr; }

    // The offer, the notices and the store, for a wait that gives up.
    QString seen()
    {
        return QStringLiteral("offerta: %1; avvisi: %2; %3")
            .arg(watcher.pending() ? watcher.pending()->title : QStringLiteral("nessuna"))
            .arg(offers())
            .arg(storeState(store, eventsNow()));
    }

    CombinedCalendarStore store;
    platform::testing::FakeRunningApplications applications;
    platform::testing::FakeNotificationCenter notifications;
    tt::TestClock clock{Date::fromQDateTime(outsideTheSeries(desktop->now))};
    capture::MeetingDetector detector{store, applications, clock};
    capture::MeetingWatcher watcher{detector, notifications, clock, [] { return false; }};
};

} // namespace

// Also stops the service. The meeting under way is offered as soon as the
// service has answered, not at the next tick; when the service goes and
// comes back, the offer nobody answered is taken up again without a second
// notice, and its notice starts the recording.
TEST_F(EdsCalendarStoreTest, TheMeetingUnderWayIsOfferedOnceTheServiceAnswersAndOutlivesItsRestart)
{
    WatchedCalendars app(*settings);
    const auto seen = [&] { return app.seen(); };

    app.watcher.start();
    EXPECT_FALSE(app.offered()) << "the service has not answered yet";
    ASSERT_TRUE(tt::waitUntil([&] { return app.offered(); }, 60s, seen)) << "offered without a tick of the clock";
    EXPECT_EQ(app.offers(), 1);
    const QString id = app.watcher.pending()->id;

    desktop->stopService();
    ASSERT_TRUE(tt::waitUntil([&] { return !app.store.isServiceAvailable() && !app.held(); }, 60s, seen));
    app.clock.advance(20s);
    EXPECT_FALSE(app.watcher.pending().has_value()) << "its calendar went";

    ASSERT_TRUE(desktop->startService());
    ASSERT_TRUE(tt::waitUntil([&] { return app.store.isServiceAvailable() && app.held(); }, 60s, seen));
    app.clock.advance(20s);
    ASSERT_TRUE(app.offered()) << "back with its calendar";
    EXPECT_EQ(app.watcher.pending()->id, id);
    EXPECT_EQ(app.offers(), 1) << "no second notice";

    QList<capture::DetectedMeeting> requested;
    QObject::connect(&app.watcher, &capture::MeetingWatcher::recordingRequested,
                     [&](const capture::DetectedMeeting& meeting) { requested.append(meeting); });
    app.watcher.handleResponse({id, capture::MeetingWatcher::startRecordingAction});
    ASSERT_EQ(requested.size(), 1);
    EXPECT_EQ(requested.front().id, id);
}

// Last: it starts the registry again under the other cases. However fast the
// registry comes back, the store follows it: when it was opening it and when
// it was following it, the accounts, their calendars (one added while it was
// down among them) and the meeting the watcher offered are back, with no
// second notice.
TEST_F(EdsCalendarStoreTest, TheRegistryStartedAgainInTheSameInstantIsFollowed)
{
    LogCapture log;
    const QString opening = QStringLiteral("Servizio dei calendari del desktop disponibile");
    const QString gone = QStringLiteral("Servizio dei calendari del desktop non più disponibile");

    // The store asks a registry that stops before it answers.
    desktop->freezeRegistry();
    WatchedCalendars app(*settings);
    const auto seen = [&] { return app.seen() + QStringLiteral("\n") + log.dump(); };
    app.watcher.start();
    ASSERT_TRUE(tt::waitUntil([&] { return log.contains(u"Calendar", QtInfoMsg, opening); }, 60s, seen));
    ASSERT_TRUE(desktop->replaceRegistry());
    ASSERT_TRUE(tt::waitUntil([&] { return app.offered(); }, 60s, seen));
    EXPECT_EQ(app.offers(), 1);
    const QString id = app.watcher.pending()->id;
    // The service's calendars, each with its account.
    const auto accounts = [&] {
        QStringList listed;
        for (const CalendarSource& source : app.store.sources()) {
            if (source.origin == CalendarOrigin::service)
                listed.append(source.identifier + u' ' + source.account);
        }
        listed.sort();
        return listed;
    };
    const auto listed = [&](const QStringList& calendars) {
        const QStringList all = accounts();
        return std::all_of(calendars.begin(), calendars.end(), [&](const QString& calendar) {
            return std::any_of(all.begin(), all.end(), [&](const QString& line) { return line.startsWith(calendar); });
        });
    };
    ASSERT_TRUE(tt::waitUntil(
        [&] {
            return listed({QStringLiteral("lavoro "), QStringLiteral("clienti "), QStringLiteral("strano "),
                           QStringLiteral("riservato "), QStringLiteral("spento "), QStringLiteral("casa ")});
        },
        60s, seen));
    const QStringList before = accounts();

    // The store follows the registry it opened, which ends as a crash
    // would while the calendars' backends are slow to answer; a calendar is
    // added while it is down; the registry is back at once, before the store
    // has done with its going.
    log.clear();
    const QDateTime later = desktop->now.addSecs(3 * 3600);
    {
        const Desktop::FrozenFactory frozen(*desktop->factory);
        ASSERT_TRUE(desktop->restartRegistry([&] {
            desktop->write(QStringLiteral("config/evolution/sources/nuovo.source"),
                           "[Data Source]\nDisplayName=Nuovo\nEnabled=true\nParent=local-stub\n\n[Calendar]\n"
                           "BackendName=local\nColor=#4e9a06\nSelected=true\n");
            desktop->write(
                QStringLiteral("data/evolution/calendar/nuovo/calendar.ics"),
                vcalendar(lines({"BEGIN:VEVENT", "UID:after-restart", "DTSTAMP:" + utc(desktop->now),
                                 "DTSTART:" + utc(later), "DURATION:PT30M", "SUMMARY:Dopo il riavvio", "END:VEVENT"})));
        }));
    }
    const auto back = [&] {
        const Date now = app.clock.now();
        const QList<CalendarEvent> events = app.store.events(now.addingSeconds(-3600), now.addingSeconds(4 * 3600));
        const CalendarEvent* added = withIdentifier(events, QStringLiteral("after-restart"));
        return log.contains(u"Calendar", QtWarningMsg, gone) && app.store.isServiceAvailable() && app.held() && added
            && added->calendarTitle == QStringLiteral("Nuovo");
    };
    ASSERT_TRUE(tt::waitUntil(back, 60s, seen));
    QStringList expected = before;
    expected.append(QStringLiteral("nuovo On This Computer"));
    expected.sort();
    EXPECT_EQ(accounts(), expected);
    app.clock.advance(20s);
    ASSERT_TRUE(app.offered()) << "the offer outlives the registry's restart";
    EXPECT_EQ(app.watcher.pending()->id, id);
    EXPECT_EQ(app.offers(), 1) << "no second notice";
}
