// A machine without the calendars' libraries: the app opens them when a
// calendar is first read, so their absence is told where a calendar is, as
// any other reason it cannot be read, and takes nothing else down. Each case
// in a process of its own, since a library's opening is once per process.

#include "Platform/Calendar/EdsCalendarStore.h"
#include "Platform/Calendar/EdsLibrary.h"
#include "Platform/Calendar/ICalLibrary.h"
#include "Platform/Calendar/ICalendarFileStore.h"

#include "Support/Log.h"
#include "Support/Settings.h"
#include "Support/Texts.h"
#include "TestSupport/Coroutines.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

using namespace talvo;
using namespace talvo::platform;
namespace tt = talvo::testing;

namespace {

// Ends the child with 0 when `failure` is empty, else prints it and the log.
[[noreturn]] void endChild(const QString& failure, const LogCapture& log)
{
    std::fprintf(stderr, "%s\n%s\n", qPrintable(failure), qPrintable(log.dump()));
    std::_Exit(failure.isEmpty() ? 0 : 1);
}

// Without the service's client the service reads as one that does not
// answer (the settings say so, the files stand in for it), with the library
// that did not open in the log; so does a store made later.
TEST(CalendarLibrariesDeathTest, WithoutTheServiceClientTheServiceReadsAsUnreachableAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto readWithoutTheClient = [] {
        eds::Sonames missing = eds::builtSonames();
        missing.edataserver = "libtalvo-no-such-calendar-client.so.0";
        eds::openInsteadForTesting(missing);
        LogCapture log;
        QTemporaryDir folder;
        SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
        settings.set(QStringLiteral("calendarAccess"), true);
        for (int attempt = 0; attempt < 2; ++attempt) {
            EdsCalendarStore store(settings);
            const Date now = Date::fromQDateTime(QDateTime::currentDateTimeUtc());
            (void)store.events(now, now.addingSeconds(3600));
            if (!tt::waitUntil([&] { return store.isSettled(); }))
                endChild(QStringLiteral("the store never settled"), log);
            if (store.isServiceAvailable() || !store.sources().isEmpty()
                || !store.events(now, now.addingSeconds(3600)).isEmpty())
                endChild(QStringLiteral("the service read as available"), log);
        }
        if (log.count(u"Calendar", QtWarningMsg) != 2)
            endChild(QStringLiteral("not named once per store"), log);
        endChild({}, log);
    };
    EXPECT_EXIT(readWithoutTheClient(), ::testing::ExitedWithCode(0),
                "Servizio dei calendari non raggiungibile: libedataserver non disponibile: la libreria "
                "libtalvo-no-such-calendar-client.so.0 non si apre: libtalvo-no-such-calendar-client.so.0: cannot "
                "open shared object file");
}

// Without libical a calendar file is listed as one that cannot be read, with
// the reason in the log, and reading it again says the same.
TEST(CalendarLibrariesDeathTest, WithoutLibicalACalendarFileIsListedAsUnreadableAndSaysWhy)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto readWithoutLibical = [] {
        ical::openInsteadForTesting("libtalvo-no-such-ical.so.0");
        if (!loadInterfaceTexts(QLocale(QLocale::Italian)))
            std::_Exit(3);
        LogCapture log;
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("lavoro.ics"));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly)
            || file.write("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Talvo//Prove//IT\r\nBEGIN:VEVENT\r\nUID:x\r\n"
                          "SUMMARY:Offerta\r\nDTSTART:20240501T090000Z\r\nDTEND:20240501T100000Z\r\nEND:VEVENT\r\n"
                          "END:VCALENDAR\r\n")
                < 0)
            std::_Exit(3);
        file.close();
        SettingsStore settings(folder.filePath(QStringLiteral("settings.json")));
        settings.set(QStringLiteral("calendarAccess"), true);
        settings.set(QStringLiteral("calendarFiles"), QStringList{path});
        ICalendarFileStore store(
            settings, []() -> QCoro::Task<bool> { co_return true; },
            {folder.filePath(QStringLiteral("evolution/calendar")), folder.filePath(QStringLiteral("sources"))});
        const Date from = *Date::fromIso8601(std::string_view("2024-05-01T00:00:00Z"));
        const Date to = *Date::fromIso8601(std::string_view("2024-05-02T00:00:00Z"));
        (void)store.events(from, to);
        if (!tt::waitUntil([&] { return !store.isReading(); }))
            endChild(QStringLiteral("the file was never read"), log);
        if (!store.events(from, to).isEmpty())
            endChild(QStringLiteral("events read without libical"), log);
        const QList<CalendarSource> sources = store.sources();
        if (sources.size() != 1 || sources[0].problem != text("calendar.problem.unreadable"))
            endChild(QStringLiteral("the file is not listed as unreadable"), log);
        if (!log.contains(u"Calendar", QtWarningMsg, u"libtalvo-no-such-ical.so.0 non si apre"))
            endChild(QStringLiteral("the reason is not in the log"), log);
        endChild({}, log);
    };
    EXPECT_EXIT(readWithoutLibical(), ::testing::ExitedWithCode(0),
                "Calendario ignorato:.*lavoro.ics.*libical non disponibile: la libreria libtalvo-no-such-ical.so.0 "
                "non si apre");
}

} // namespace
