// The built app started over each damaged file it reads at launch: what a
// full disk, a kill or a bad edit leaves behind. Each time the app comes up and
// stays up, quits cleanly, keeps every byte of the user's files (the damaged
// one set aside or left in place, never deleted), and says once what it set
// aside or skipped. In the release build this runs against the optimized app.

#include "AppProcessFixture.h"
#include "BackendRouting/BackendSelectionState.h"
#include "BuildPaths.h"
#include "DesktopAuth/KindeConfiguration.h"
#include "DesktopAuth/TokenSet.h"
#include "MeetingLibrary/MeetingStore.h"
#include "MeetingLibrary/tests/StorePages.h"
#include "Platform/Keychain/SecretServiceKeychain.h"
#include "RecoveryFixtures.h"
#include "Support/AppIdentity.h"
#include "Support/Clock.h"
#include "Support/Coding/Json.h"
#include "TestSupport/Identity/PrivateSecretService.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QUuid>

#include <functional>

namespace talvo::desk {
namespace {

using namespace std::chrono_literals;

constexpr auto meetingID = "6F9619FF-8B86-D011-B42D-00C04FC964FF";

class DamagedFilesAtLaunch;

struct Damage {
    const char* name;
    // Writes the damaged file (and what goes with it) into the private home.
    std::function<void(DamagedFilesAtLaunch&)> prepare;
    // The line that reports the damage, exactly once.
    QByteArray reported;
    // A meeting that launch recovery must bring into the library anyway.
    bool recoversTheMeeting = false;
    // The library was set aside: its alert comes up and is answered.
    bool showsTheStoreAlert = false;
    // The damaged file is the settings file. A healthy one is the app's to
    // rewrite, so only a damaged one's bytes must outlive the run.
    bool damagesTheSettings = false;
    // The library after the run holds the meetings prepare() left readable.
    bool keepsTheReadableMeetings = false;

    friend void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.name; }
};

class DamagedFilesAtLaunch : public apptest::AppProcess, public ::testing::WithParamInterface<Damage> {
public:
    using AppProcess::writeFile;

    talvo::testing::PrivateSecretService secrets;

    QString id() const { return QString::fromLatin1(meetingID); }
    QString recording(const QString& suffix) const { return recordings() + QLatin1Char('/') + id() + suffix; }

    // A meeting interrupted a minute after it started: its two tracks and its journal.
    void interruptedMeeting(const QByteArray& appendedToJournal)
    {
        ASSERT_TRUE(recoverytest::writeTrack(recording(QStringLiteral("-mic.aac")), 2.0));
        ASSERT_TRUE(recoverytest::writeTrack(recording(QStringLiteral("-system.aac")), 2.0));
        const meeting::CapturedSegment segment(meeting::SpeakerTrack::microphone, 0.5, 1.8,
                                               QStringLiteral("Buongiorno, partiamo dal preventivo"));
        recoverytest::writeJournal(recordings(), id(), QStringLiteral("Chiamata con Ostrel"),
                                   Date::fromSecondsSince1970(1'797'000'000), {segment});
        QFile journal(recording(QString::fromLatin1(capture::MeetingJournal::fileSuffix)));
        ASSERT_TRUE(journal.open(QIODevice::Append));
        journal.write(appendedToJournal);
    }

    // The build configuration and the sign-in registration the app ships
    // with, copied where TALVO_CONFIG_FILE points, so that one can be damaged.
    void ownConfiguration(const QString& damagedName, const QByteArray& damaged)
    {
        const QDir shipped(
            QFileInfo(QStringLiteral(TALVO_DESK_BINARY)).dir().filePath(QStringLiteral("../share/talvo-desk")));
        QDir().mkpath(path(QStringLiteral("share")));
        for (const QString& name : {QStringLiteral("configuration.json"), QStringLiteral("kinde-auth.json")})
            ASSERT_TRUE(QFile::copy(shipped.filePath(name), path(QStringLiteral("share/") + name)));
        writeFile(QStringLiteral("share/") + damagedName, damaged);
        environment.insert(QStringLiteral("TALVO_CONFIG_FILE"), path(QStringLiteral("share/configuration.json")));
    }

    // A desktop with its keyring unlocked, as a user's is: the onboarding that
    // empty settings bring up reads the sign-in from it at once. Without one,
    // the session bus would start a keyring that waits for its first password.
    // While this process is pointed at the keyring, `meanwhile` may put items in it.
    void unlockedKeyring(const std::function<void()>& meanwhile = {})
    {
        const QByteArray testsOwnBus = qgetenv("DBUS_SESSION_BUS_ADDRESS");
        ASSERT_TRUE(secrets.start());
        if (meanwhile)
            meanwhile();
        // start() points this process at it; only the app is meant to use it.
        if (testsOwnBus.isEmpty())
            qunsetenv("DBUS_SESSION_BUS_ADDRESS");
        else
            qputenv("DBUS_SESSION_BUS_ADDRESS", testsOwnBus);
        environment.insert(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), secrets.busAddress());
    }

    QString settingsFile() const { return path(QStringLiteral("config/it.ostrelsrl.quenta.notes/settings.json")); }

    // A library of 30 meetings, the first page of its table overwritten (or
    // one in its middle, where the opening reads nothing): the titles of the
    // meetings whose rows lie on the other pages.
    void libraryWithADamagedPage(bool insideTheTable = false)
    {
        const QString store = path(QStringLiteral("data/Quenta Notes/Library.store"));
        QDir().mkpath(QFileInfo(store).path());
        QHash<qint64, QString> titles;
        {
            auto container = library::MeetingContainer::open(store);
            for (int i = 0; i < 30; ++i) {
                auto meeting = library::StoredMeeting::make(
                    QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(), QStringLiteral("Chiamata %1").arg(i),
                    Date::fromSecondsSince1970(1'797'000'000 + 86400.0 * i), QStringLiteral("it"), std::nullopt);
                meeting->setSegments({{0.0, 4.0, QStringLiteral("Io"), QString(900, QLatin1Char('a' + i % 26))}});
                container->mainContext().insert(meeting);
                container->mainContext().save();
                titles.insert(container->mainContext().storedRows({meeting->id()}).value(meeting->id()),
                              meeting->title());
            }
        }
        if (insideTheTable) {
            // Opened once as the app opens it, its search index made: the next opening reads no row.
            library::MeetingStore::open({QFileInfo(store).path(), std::nullopt},
                                        Date::fromSecondsSince1970(1'797'000'000))
                .reset();
        }
        const QList<int> leaves = library::testing::pagesOf(store, "StoredMeeting", "leaf");
        const int damaged = insideTheTable ? leaves.at(leaves.size() / 2) : leaves.first();
        for (const qint64 row : library::testing::rowsOnLeafPage(store, damaged))
            titles.remove(row);
        readableTitles = titles.values();
        readableTitles.sort();
        ASSERT_GT(readableTitles.size(), 0);
        ASSERT_LT(readableTitles.size(), 30);
        library::testing::overwritePage(store, damaged);
    }
    QStringList readableTitles;

    // Every file of the user's folders, by the hash of its bytes.
    QMultiHash<QByteArray, QString> userFiles() const
    {
        QMultiHash<QByteArray, QString> found;
        for (const QString& top : {QStringLiteral("data"), QStringLiteral("config"), QStringLiteral("share")}) {
            QDirIterator it(path(top), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
            while (it.hasNext()) {
                const QString file = it.next();
                QFile bytes(file);
                if (!bytes.open(QIODevice::ReadOnly))
                    continue;
                found.insert(QCryptographicHash::hash(bytes.readAll(), QCryptographicHash::Sha256), file);
            }
        }
        return found;
    }

    // Answers the library's alert as a person would: it is the one window
    // named after the app that shows without a click on the tray icon.
    bool answerStoreAlert()
    {
        talvo::testing::ProgramResult found;
        const bool shown = talvo::testing::waitUntil(
            [&] {
                found = talvo::testing::runProgram(QStringLiteral("xdotool"),
                                                   {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                    QStringLiteral("--name"), QStringLiteral("^Talvo Desk$")},
                                                   environment, 5000);
                return !found.output.trimmed().isEmpty();
            },
            30s);
        if (!shown)
            return false;
        // No window manager here to activate it: the keyboard focus goes to it directly.
        const QString window = found.output.split(QLatin1Char('\n'), Qt::SkipEmptyParts).first().trimmed();
        return screen.xdotool({QStringLiteral("windowfocus"), window})
            && screen.xdotool({QStringLiteral("key"), QStringLiteral("Return")});
    }
};

TEST_P(DamagedFilesAtLaunch, TheAppComesUpKeepsTheUsersBytesAndSaysItOnce)
{
    const Damage& damage = GetParam();
    damage.prepare(*this);
    unlockedKeyring();
    if (damage.damagesTheSettings)
        allowOnboardingAtExit();
    QMultiHash<QByteArray, QString> before = userFiles();
    for (auto it = before.begin(); it != before.end();)
        it = !damage.damagesTheSettings && it.value() == settingsFile() ? before.erase(it) : std::next(it);

    launch();
    if (damage.showsTheStoreAlert) {
        ASSERT_TRUE(answerStoreAlert()) << "no alert for the set-aside library\n" << log.toStdString();
    }
    ASSERT_TRUE(waitForLog(damage.reported)) << log.toStdString();
    if (damage.recoversTheMeeting) {
        ASSERT_TRUE(waitForLog("Recuperate 1 registrazioni interrotte")) << log.toStdString();
    }
    // Still up once the start-up has read what it reads.
    QThread::msleep(1500);
    ASSERT_EQ(app.state(), QProcess::Running) << log.toStdString();

    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains("terminate called")) << log.toStdString();
    EXPECT_EQ(log.count(damage.reported), 1) << log.toStdString();

    // Every file the user had is still there, under its name or set aside under another.
    const QMultiHash<QByteArray, QString> after = userFiles();
    for (auto it = before.cbegin(); it != before.cend(); ++it)
        EXPECT_TRUE(after.contains(it.key())) << "lost: " << it.value().toStdString();

    if (damage.recoversTheMeeting) {
        const auto meetings = storedMeetings();
        ASSERT_EQ(meetings.size(), 1) << log.toStdString();
        EXPECT_EQ(meetings[0].second, library::CaptureState::recovered);
    }
    if (damage.keepsTheReadableMeetings) {
        QStringList titles;
        for (const auto& [title, state] : storedMeetings())
            titles.append(title);
        titles.sort();
        EXPECT_EQ(titles, readableTitles) << log.toStdString();
    }
}

const Damage damages[] = {
    {"AJournalWithATornLine",
     [](DamagedFilesAtLaunch& test) {
         // The line a kill cut short, then the line feed the journal writes when it is opened again.
         test.interruptedMeeting(R"({"at":"2026-12-18T09:00:01Z","kind":"segment","segment":{"te)"
                                 "\n");
     },
     "righe illeggibili saltate", true},
    {"AJournalWithGarbage", [](DamagedFilesAtLaunch& test) { test.interruptedMeeting("garbage\n"); },
     "righe illeggibili saltate", true},
    {"AJournalCutInTheMiddleOfItsLastLine",
     [](DamagedFilesAtLaunch& test) { test.interruptedMeeting(R"({"at":"2026-12-18T09:00:01Z","kind":"no)"); },
     "l'ultima riga interrotta ignorata", true},
    {"ADamagedStore",
     [](DamagedFilesAtLaunch& test) {
         test.writeFile(QStringLiteral("data/Quenta Notes/Library.store"),
                        QByteArray("not a database: the first pages of a disk that failed ").repeated(80));
     },
     "Archivio illeggibile messo da parte in Library.store.corrupt-", false, true},
    {"AStoreWithADamagedPage", [](DamagedFilesAtLaunch& test) { test.libraryWithADamagedPage(); },
     "Riunioni riportate dall'archivio messo da parte", false, true, false, true},
    // Found once the app is up, said once; the library is set aside at the next start.
    {"AStoreDamagedInsideItsTable", [](DamagedFilesAtLaunch& test) { test.libraryWithADamagedPage(true); },
     "Controllo completo della libreria: file danneggiato", false, true},
    {"DamagedSettings",
     [](DamagedFilesAtLaunch& test) {
         QFile settings(test.settingsFile());
         ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
         settings.write(R"({"hasCompletedOnboarding":{"type":"bool","val)");
     },
     "è danneggiato: si parte da impostazioni vuote", false, false, true},
    {"ADamagedRescueFile",
     [](DamagedFilesAtLaunch& test) {
         ASSERT_TRUE(recoverytest::writeTrack(test.recording(QStringLiteral("-mic.aac")), 2.0));
         ASSERT_TRUE(recoverytest::writeTrack(test.recording(QStringLiteral("-system.aac")), 2.0));
         test.writeFile(QStringLiteral("data/Quenta Notes/Recordings/") + test.id() + QStringLiteral(".rescue.json"),
                        R"({"id":"6F9619FF-8B86-D011-B42D-00C04FC964FF","title":"Chiamata con Ost)");
     },
     "non leggibile, ignorato", true},
    {"ADamagedBuildConfiguration",
     [](DamagedFilesAtLaunch& test) {
         test.ownConfiguration(QStringLiteral("configuration.json"), R"({"API_BASE_URL": "https://app.talvo.it)");
     },
     "Configurazione non leggibile"},
    {"ADamagedSignInRegistration",
     [](DamagedFilesAtLaunch& test) { test.ownConfiguration(QStringLiteral("kinde-auth.json"), R"({"issuer": [)"); },
     "Configurazione di accesso non leggibile"},
    {"ADamagedHeldRecordingsList",
     [](DamagedFilesAtLaunch& test) {
         ASSERT_TRUE(recoverytest::writeTrack(test.recording(QStringLiteral("-mic.aac")), 2.0));
         ASSERT_TRUE(recoverytest::writeTrack(test.recording(QStringLiteral("-system.aac")), 2.0));
         test.writeFile(QStringLiteral("data/Quenta Notes/Recordings/.recovery-held.json"),
                        R"(["6F9619FF-8B86-D011-B42D-00C04FC964FF", 12)");
     },
     "Elenco delle registrazioni trattenute illeggibile, messo da parte", true},
};

INSTANTIATE_TEST_SUITE_P(Damages, DamagedFilesAtLaunch, ::testing::ValuesIn(damages),
                         [](const ::testing::TestParamInfo<Damage>& info) { return std::string(info.param.name); });

// The record of the last backend probe is read only for a signed-in user, so
// this app starts with a sign-in registration and tokens in the keyring. A
// suite of its own: the keyring's bus must be the first this process reaches.
class DamagedBackendRecordAtLaunch : public DamagedFilesAtLaunch {
public:
    void signedInUser()
    {
        ownConfiguration(QStringLiteral("kinde-auth.json"),
                         encodeJson(auth::KindeConfiguration{
                             QUrl(QStringLiteral("https://accesso.example.invalid")), QStringLiteral("talvo-desk-test"),
                             QStringLiteral("quenta-notes://callback"), QStringLiteral("quenta-notes://logout"),
                             QStringLiteral("offline openid email profile")}));
        unlockedKeyring([] {
            const auto part = [](const QByteArray& json) {
                return json.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals);
            };
            const QByteArray idToken = part(R"({"alg":"none"})") + '.'
                + part(R"({"sub":"kp_ada","name":"Ada Lovelace","email":"ada@example.com"})") + ".x";
            // Valid for a year: the launch has nothing to renew and asks no provider.
            const auth::TokenSet tokens{QStringLiteral("access"), QStringLiteral("refresh"),
                                        QString::fromLatin1(idToken),
                                        Clock::system().now().addingSeconds(365 * 86400.0)};
            platform::SecretServiceKeychain keychain;
            const auto written = talvo::testing::runToCompletion(keychain.write(
                QString::fromLatin1(talvo::bundleIdentifier), QStringLiteral("kinde-tokens"), encodeJson(tokens)));
            ASSERT_TRUE(written.succeeded()) << written.describe().toStdString();
        });
    }
};

TEST_F(DamagedBackendRecordAtLaunch, TheSignedInAppComesUpAndSaysItOnce)
{
    signedInUser();
    // The settings file itself is whole; only the record of the last probe is cut short.
    SettingsStore(settingsFile())
        .set(QStringLiteral("backendSelection"), SettingValue(QByteArray(R"({"selected":"new","probedAt":17970)")));
    const QByteArray reported = "Scelta del backend registrata illeggibile";

    launch();
    ASSERT_TRUE(waitForLog(reported)) << log.toStdString();
    QThread::msleep(1500);
    ASSERT_EQ(app.state(), QProcess::Running) << log.toStdString();

    app.terminate();
    EXPECT_EQ(waitForExit(), 0) << log.toStdString();
    EXPECT_FALSE(log.contains("terminate called")) << log.toStdString();
    EXPECT_EQ(log.count(reported), 1) << log.toStdString();
}

} // namespace
} // namespace talvo::desk
