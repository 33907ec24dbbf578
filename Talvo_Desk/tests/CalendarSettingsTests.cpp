// The calendars of the settings over a private settings file, a scripted
// calendar store and the permissions as the settings window reads them: the
// calendars listed with their accounts, leaving one out and taking it back,
// the calendar files added and removed, a named path that is missing or that
// the store could not read, a desktop without the calendar service, no
// permission, and the lists' bounds.

#include "MeetingDocumentTestSupport.h"
#include "SettingsDoubles.h"

#include "Platform/Calendar/ICalendarFileStore.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "Talvo_Desk/Settings/CalendarSettingsModel.h"
#include "Talvo_Desk/Settings/PermissionsSettingsModel.h"
#include "TestSupport/Coroutines.h"

#include <QDir>
#include <QFile>
#include <QUrl>

#include <memory>

#include <gtest/gtest.h>

#include <unistd.h>

namespace talvo::desk::calendar_settings_tests {
namespace {

namespace tt = ::talvo::testing;
using document_tests::DocumentLocale;
using platform::CalendarOrigin;
using platform::CalendarSource;
using platform::PermissionKind;
using platform::PermissionStatus;
using testing::ScriptedSettingsEnvironment;

// The tests read and write the settings under these keys directly, so they check what is stored as
// well as what the model reports.
const QString filesKey = QStringLiteral("calendarFiles");
const QString excludedKey = QStringLiteral("calendarExcludedSources");

CalendarSource serviceSource(const QString& identifier, const QString& title, const QString& account,
                             const QString& color = {}, const QString& problem = {})
{
    return CalendarSource{identifier, title, account, color, CalendarOrigin::service, false, problem};
}

// A file has no account of its own: its path serves as both identifier and account, which is why
// the tests find a file by its path among the identifiers.
CalendarSource fileSource(const QString& path, const QString& title, const QString& problem = {})
{
    return CalendarSource{path, title, path, {}, CalendarOrigin::file, false, problem};
}

// A row or a key that does not exist gives an empty string instead of a crash, so an empty result
// alone does not prove that the row is there.
QString field(const QVariantList& rows, int row, const char* name)
{
    return rows.value(row).toMap().value(QLatin1String(name)).toString();
}

// One value for each row, in the order of the rows, so a single comparison checks the number of
// rows, their order and their content. A row without the key gives an empty string and keeps its
// place.
QStringList column(const QVariantList& rows, const char* name)
{
    QStringList values;
    for (const QVariant& row : rows)
        values.append(row.toMap().value(QLatin1String(name)).toString());
    return values;
}

// How often a signal came.
template <class Signal>
std::shared_ptr<int> countOf(CalendarSettingsModel* model, Signal signal)
{
    // The counter is shared by the test and the connection, so it stays valid whichever goes
    // first. The model is also the context of the connection, which ends with it. Only signals
    // sent after this call are counted.
    auto count = std::make_shared<int>(0);
    QObject::connect(model, signal, model, [count] { ++*count; });
    return count;
}

class CalendarSettingsTest : public document_tests::SettingsFolderTest {
protected:
    // Every test starts with the permission granted and the calendar service present; those about
    // a lack of either take it away themselves.
    void SetUp() override
    {
        // The base class goes first, because the calendar model below is built over its settings.
        SettingsFolderTest::SetUp();
        environment.permissionSource.current.insert(PermissionKind::calendar, PermissionStatus::granted);
        environment.calendarStore.serviceAvailable = true;
        // The callback names the permissions model that is still being created here. That works
        // because it looks the pointer up when it is called, by which time it has been assigned.
        permissions = std::make_unique<PermissionsSettingsModel>(environment, [this] { permissions->refresh(); });
        // The statuses are read before the calendar model is built, so that it starts from the
        // granted permission.
        permissions->refresh();
        // The last argument stands in for the file chooser: it notes whether a folder was asked
        // for and answers with whatever the test has put in chosen by then.
        model = std::make_unique<CalendarSettingsModel>(environment.calendarStore, *settings, *permissions,
                                                        [this](bool folder) {
                                                            asked.append(folder);
                                                            return chosen;
                                                        });
    }
    void TearDown() override
    {
        // Taken down in the reverse order of SetUp(): the calendar model refers to the permissions
        // and the settings, so it goes before both.
        model.reset();
        permissions.reset();
        SettingsFolderTest::TearDown();
    }

    // A key that is not stored and a stored empty list look the same here; a test that must tell
    // them apart asks settings->contains().
    QStringList stored(const QString& key) const { return settings->stringArrayValue(key).value_or(QStringList()); }

    // The store read its calendars again.
    void storeHolds(QList<CalendarSource> sources)
    {
        // The list is replaced before the signal is sent, since the model reads the store again in
        // answer to it. The tests look at the rows straight after this call, without waiting.
        environment.calendarStore.allSources = std::move(sources);
        Q_EMIT environment.calendarStore.changed();
    }

    // Starts a check of the named paths and waits for its answer.
    void checked()
    {
        // The answer comes later, through the event loop, so the rows still show the previous
        // check until isChecking() turns false. If the wait times out, the assertion leaves only
        // this helper and the calling test goes on.
        model->refresh();
        ASSERT_TRUE(tt::waitUntil([this] { return !model->isChecking(); }));
    }

    DocumentLocale locale{QLocale::Italian};
    ScriptedSettingsEnvironment environment;
    std::unique_ptr<PermissionsSettingsModel> permissions;
    std::unique_ptr<CalendarSettingsModel> model;
    // What the file chooser answers, and whether it was asked for a folder.
    QStringList chosen;
    QList<bool> asked;
};

TEST_F(CalendarSettingsTest, ListsTheCalendarsByAccountAndFollowsTheStore)
{
    // The file is never written to disk: the rows of calendars() come from what the store reports,
    // not from looking at the path.
    const QString file = path(QStringLiteral("clienti.ics"));
    // Given out of order and with mixed case. A plain comparison of characters would put "agenda
    // 10" after "Squadra", as capitals come before small letters; the expected order ignores case
    // and compares 9 and 10 as numbers.
    storeHolds(
        {fileSource(file, QString()),
         serviceSource(QStringLiteral("b-team"), QStringLiteral("Squadra"), QStringLiteral("Work · anna@ostrel.it"),
                       QStringLiteral("#3366CC")),
         serviceSource(QStringLiteral("a-home"), QStringLiteral("Casa"), QStringLiteral("Google · anna@gmail.com"),
                       QStringLiteral("red"), QStringLiteral("Il server non risponde")),
         serviceSource(QStringLiteral("b-agenda"), QStringLiteral("agenda 10"),
                       QStringLiteral("Work · anna@ostrel.it")),
         serviceSource(QStringLiteral("b-agenda2"), QStringLiteral("Agenda 9"),
                       QStringLiteral("Work · anna@ostrel.it"))});

    QVariantList rows = model->calendars();
    // The service's calendars by account, then by title as a person sorts them (9 before 10); the files last.
    EXPECT_EQ(column(rows, "identifier"),
              (QStringList{QStringLiteral("a-home"), QStringLiteral("b-agenda2"), QStringLiteral("b-agenda"),
                           QStringLiteral("b-team"), file}));
    EXPECT_EQ(field(rows, 0, "account"), QStringLiteral("Google · anna@gmail.com"));
    EXPECT_EQ(field(rows, 0, "problem"), QStringLiteral("Il server non risponde"));
    EXPECT_EQ(field(rows, 0, "color"), QString()) << "only #rrggbb reaches the view";
    // A valid color is passed on in small letters, so #3366CC arrives as #3366cc, while "red"
    // above comes out empty.
    EXPECT_EQ(field(rows, 3, "color"), QStringLiteral("#3366cc"));
    EXPECT_EQ(field(rows, 3, "problem"), QString());
    EXPECT_TRUE(rows.at(3).toMap().value(QStringLiteral("fromService")).toBool());
    EXPECT_EQ(field(rows, 4, "title"), QStringLiteral("clienti.ics")) << "a file without a name goes by its own";
    EXPECT_FALSE(rows.at(4).toMap().value(QStringLiteral("fromService")).toBool());
    EXPECT_EQ(model->note(), QString());
    EXPECT_EQ(model->accessButton(), QString());
    EXPECT_EQ(model->moreCalendars(), 0);

    // The store read again with nothing new: the rows stay the view's (a switch keeps its focus).
    const auto rebuilt = countOf(model.get(), &CalendarSettingsModel::calendarsChanged);
    Q_EMIT environment.calendarStore.changed();
    EXPECT_EQ(*rebuilt, 0);
    // An account disabled on the desktop goes from the list.
    environment.calendarStore.allSources.removeFirst();
    // The store keeps its sources in the order given above, not in the sorted one, so the two
    // removals take clienti.ics and b-team. The single signal after both gives a single rebuild.
    environment.calendarStore.allSources.removeFirst();
    Q_EMIT environment.calendarStore.changed();
    EXPECT_EQ(*rebuilt, 1);
    EXPECT_EQ(column(model->calendars(), "identifier"),
              (QStringList{QStringLiteral("a-home"), QStringLiteral("b-agenda2"), QStringLiteral("b-agenda")}));

    // Nothing left to read.
    storeHolds({});
    // The permission and the service are both there, so the note says that there are no calendars,
    // not that something is lacking.
    EXPECT_EQ(model->note(), text("mac.settings.calendars.none"));
}

TEST_F(CalendarSettingsTest, LeavingACalendarOutWritesTheSettingAndTakingItBackClearsIt)
{
    storeHolds({serviceSource(QStringLiteral("home"), QStringLiteral("Casa"), QStringLiteral("anna@gmail.com")),
                serviceSource(QStringLiteral("work"), QStringLiteral("Lavoro"), QStringLiteral("anna@ostrel.it"))});
    // The counting starts after the store has been filled, so the rebuild that caused is not in
    // the numbers below.
    const auto excludedSignal = countOf(model.get(), &CalendarSettingsModel::excludedChanged);
    const auto rebuilt = countOf(model.get(), &CalendarSettingsModel::calendarsChanged);

    model->setIncluded(QStringLiteral("home"), false);
    model->setIncluded(QStringLiteral("work"), false);
    // Leaving out a calendar that is already out changes nothing: it is stored once, and the
    // signal count stays at 2 after three calls.
    model->setIncluded(QStringLiteral("work"), false);
    EXPECT_EQ(stored(excludedKey), (QStringList{QStringLiteral("home"), QStringLiteral("work")}));
    EXPECT_EQ(model->excludedIdentifiers(), stored(excludedKey));
    EXPECT_EQ(*excludedSignal, 2);
    model->setIncluded(QStringLiteral("home"), true);
    EXPECT_EQ(stored(excludedKey), QStringList{QStringLiteral("work")});
    model->setIncluded(QStringLiteral("work"), true);
    EXPECT_FALSE(settings->contains(excludedKey)) << "nothing left out, nothing stored";
    // Two calendars left out and two taken back make 4; the repeated call added none.
    EXPECT_EQ(*excludedSignal, 4);
    EXPECT_EQ(*rebuilt, 0) << "the switches follow the setting, the rows stay";

    // Another writer of the settings (an older window, a hand edit) is followed too.
    settings->set(excludedKey, QStringList{QStringLiteral("home")});
    EXPECT_EQ(model->excludedIdentifiers(), QStringList{QStringLiteral("home")});
    EXPECT_EQ(*excludedSignal, 5);
}

TEST_F(CalendarSettingsTest, FilesAndFoldersAreAddedOnceAndRemoved)
{
    writeFile(QStringLiteral("export/clienti.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    const QString file = path(QStringLiteral("export/clienti.ics"));
    const QString folder = path(QStringLiteral("export"));

    // Five addresses leave two entries, in the order they were given. The slash at the end of the
    // folder is dropped, "/./" is resolved before looking for duplicates, and the remote and the
    // empty address are skipped.
    model->addLocations({QUrl::fromLocalFile(file), QUrl::fromLocalFile(folder + QStringLiteral("/")),
                         // The same file again, by another spelling; a remote address the store cannot read.
                         QUrl::fromLocalFile(folder + QStringLiteral("/./clienti.ics")),
                         QUrl(QStringLiteral("https://calendar.example.com/anna.ics")), QUrl()});
    EXPECT_EQ(stored(filesKey), (QStringList{file, folder}));
    EXPECT_EQ(column(model->files(), "path"), (QStringList{file, folder}));
    EXPECT_EQ(column(model->files(), "name"), (QStringList{QStringLiteral("clienti.ics"), QStringLiteral("export")}));

    model->addLocation(QUrl::fromLocalFile(file));
    EXPECT_EQ(stored(filesKey), (QStringList{file, folder})) << "already listed";

    // Through the file chooser: what it answers is added; closed, it adds nothing.
    const QString other = path(QStringLiteral("altro.ics"));
    // One new path and one already listed, so only altro.ics is added, at the end. It does not
    // exist on disk, which does not keep it from being listed.
    chosen = {other, file};
    model->chooseFiles();
    chosen = {};
    model->chooseFolder();
    // Both openings are recorded, the one that answered nothing too: false for the files, true for
    // the folder.
    EXPECT_EQ(asked, (QList<bool>{false, true}));
    EXPECT_EQ(stored(filesKey), (QStringList{file, folder, other}));
    model->removeLocation(other);

    // A path that is not listed is ignored, so the next check sees only the removal of the file.
    model->removeLocation(QStringLiteral("/not/listed.ics"));
    model->removeLocation(file);
    EXPECT_EQ(stored(filesKey), QStringList{folder});
    model->removeLocation(folder);
    // Removing the last entry removes the key itself instead of storing an empty list, as with the
    // calendars left out.
    EXPECT_FALSE(settings->contains(filesKey));
    EXPECT_EQ(model->files(), QVariantList());
    // Each change of the list may have started a check of the paths; the last one is left to
    // finish before the fixture is taken down.
    ASSERT_TRUE(tt::waitUntil([this] { return !model->isChecking(); }));
}

TEST_F(CalendarSettingsTest, ANamedPathThatIsMissingOrUnreadableSaysSo)
{
    writeFile(QStringLiteral("buono.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    writeFile(QStringLiteral("enorme.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    writeFile(QStringLiteral("cartella/a.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    writeFile(QStringLiteral("chiuso.ics"), "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    // The owner may write the file but not read it, so it exists and still cannot be opened for
    // reading.
    ASSERT_TRUE(QFile::setPermissions(path(QStringLiteral("chiuso.ics")), QFileDevice::WriteOwner));
    // The checks below go by position: 0 a good file, 1 one the store refuses, 2 a folder, 3 a
    // path never created, 4 the file without read permission.
    const QStringList named{path(QStringLiteral("buono.ics")), path(QStringLiteral("enorme.ics")),
                            path(QStringLiteral("cartella")), path(QStringLiteral("sparito.ics")),
                            path(QStringLiteral("chiuso.ics"))};
    settings->set(filesKey, named);
    ASSERT_TRUE(tt::waitUntil([this] { return !model->isChecking(); })) << "a change of the setting checks again";
    // The store speaks of the first two paths only. What is said of the missing and the closed
    // file therefore comes from the model's own check of the disk.
    storeHolds({fileSource(named.at(0), QStringLiteral("Buono")),
                fileSource(named.at(1), QStringLiteral("Enorme"), QStringLiteral("Troppo grande da leggere"))});

    const QVariantList files = model->files();
    // Stops the test here if the number differs, since the at() calls below need those rows to
    // exist.
    ASSERT_EQ(files.size(), 5);
    EXPECT_EQ(column(files, "path"), named);
    EXPECT_EQ(field(files, 0, "problem"), QString());
    EXPECT_EQ(field(files, 1, "problem"), QStringLiteral("Troppo grande da leggere")) << "the store's own reason";
    EXPECT_TRUE(files.at(2).toMap().value(QStringLiteral("isFolder")).toBool());
    EXPECT_FALSE(files.at(0).toMap().value(QStringLiteral("isFolder")).toBool());
    EXPECT_EQ(field(files, 3, "problem"), text("mac.settings.calendars.missing"));
    // Whoever runs as root reads every file whatever its mode.
    EXPECT_EQ(field(files, 4, "problem"), geteuid() == 0 ? QString() : text("mac.settings.calendars.unreadable"));

    // Each opening of the window checks again: a file moved away since shows as gone.
    ASSERT_TRUE(QFile::rename(named.at(0), path(QStringLiteral("spostato.ics"))));
    checked();
    EXPECT_EQ(field(model->files(), 0, "problem"), text("mac.settings.calendars.missing"));
}

TEST_F(CalendarSettingsTest, WithoutTheServiceTheFilesAreListedWithTheReasonNoAccountShows)
{
    // Set before storeHolds(), whose signal makes the model look at the store again.
    environment.calendarStore.serviceAvailable = false;
    const QString file = path(QStringLiteral("kde-export.ics"));
    storeHolds({fileSource(file, QStringLiteral("Esportato da KOrganizer"))});
    EXPECT_FALSE(model->serviceAvailable());
    // The reason is given even though a calendar is listed: the note is not kept for an empty
    // list.
    EXPECT_EQ(model->note(), text("mac.settings.calendars.noService"));
    EXPECT_EQ(column(model->calendars(), "title"), QStringList{QStringLiteral("Esportato da KOrganizer")});
    for (const QLocale::Language language : {QLocale::Italian, QLocale::English}) {
        // The note is asked for again under each language, and both wordings must carry the two
        // names.
        const DocumentLocale speaking(language);
        EXPECT_TRUE(model->note().contains(QLatin1String("Evolution Data Server"))) << "names what is missing";
        EXPECT_TRUE(model->note().contains(QLatin1String("Akonadi"))) << "and why KDE's accounts do not show";
    }
}

TEST_F(CalendarSettingsTest, WithoutThePermissionNothingIsListedAndThePermissionsOfferIsMade)
{
    storeHolds({serviceSource(QStringLiteral("home"), QStringLiteral("Casa"), QStringLiteral("anna@gmail.com"))});
    // Makes sure that the calendar was listed first, so that the empty list below can only come
    // from the permission.
    ASSERT_EQ(model->calendars().size(), 1);

    // The store may still hold what it read before: without the permission none of it shows.
    environment.permissionSource.current.insert(PermissionKind::calendar, PermissionStatus::requestable);
    // Changing the scripted status is not enough: the models see it when the permissions are read
    // again.
    permissions->refresh();
    EXPECT_FALSE(model->accessGranted());
    EXPECT_EQ(model->calendars(), QVariantList());
    EXPECT_EQ(model->note(), text("mac.settings.calendars.noAccess"));
    EXPECT_EQ(model->accessButton(), text("mac.permission.allow"));

    // The button follows the status: a permission that can be requested offers to allow it, one
    // that can only be changed in the settings offers to open them.
    environment.permissionSource.current.insert(PermissionKind::calendar, PermissionStatus::needsSettings);
    permissions->refresh();
    EXPECT_EQ(model->accessButton(), text("mac.permission.openSettings"));

    // The button does what the permission's row does; the list comes once the statuses are read again.
    environment.permissionSource.afterRequest.insert(PermissionKind::calendar, PermissionStatus::granted);
    model->requestAccess();
    // The request is answered later, so the test waits for the model to see the permission. The
    // store sends no signal meanwhile: the row comes back from what it already held.
    ASSERT_TRUE(tt::waitUntil([this] { return model->accessGranted(); }));
    EXPECT_EQ(environment.permissionSource.requests, QList<PermissionKind>{PermissionKind::calendar});
    EXPECT_EQ(column(model->calendars(), "identifier"), QStringList{QStringLiteral("home")});
    EXPECT_EQ(model->note(), QString());
}

TEST_F(CalendarSettingsTest, LongListsAreCutAndSayHowManyAreLeft)
{
    QList<CalendarSource> many;
    // 37 more than the limit, so that exactly 37 are reported as left out of the list.
    for (int i = 0; i < CalendarSettingsModel::maximumListedCalendars + 37; ++i)
        many.append(serviceSource(QStringLiteral("c%1").arg(i), QStringLiteral("Calendario %1").arg(i),
                                  QStringLiteral("anna@ostrel.it")));
    storeHolds(many);
    EXPECT_EQ(model->calendars().size(), CalendarSettingsModel::maximumListedCalendars);
    EXPECT_EQ(model->moreCalendars(), 37);

    QStringList paths;
    // None of these files exists. They are listed anyway, and only the number of rows is limited:
    // the setting keeps all of them.
    for (int i = 0; i < CalendarSettingsModel::maximumListedFiles + 5; ++i)
        paths.append(path(QStringLiteral("f%1.ics").arg(i)));
    settings->set(filesKey, paths);
    EXPECT_EQ(model->files().size(), CalendarSettingsModel::maximumListedFiles);
    // Removing a listed entry keeps every other one, the unlisted ones too.
    model->removeLocation(paths.first());
    // Of the maximum plus 5 stored paths, all but the first must remain, in the same order.
    // Rewriting the setting from the visible rows would lose the 5 that are not shown.
    EXPECT_EQ(stored(filesKey), paths.mid(1));
    // Both the direct write and the removal change the setting and so set off checks, which must
    // end before the fixture goes.
    ASSERT_TRUE(tt::waitUntil([this] { return !model->isChecking(); }));
}

} // namespace
} // namespace talvo::desk::calendar_settings_tests
