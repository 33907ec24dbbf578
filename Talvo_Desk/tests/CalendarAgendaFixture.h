#pragma once

// The calendar agenda's model over the desktop calendar layer reading the
// fixture file "data/agenda.ics", on the test clock, with the app faked.

#include "Talvo_Desk/Home/CalendarAgendaEnvironment.h"
#include "Talvo_Desk/Home/CalendarAgendaModel.h"

#include "MeetingDocumentTestSupport.h"

#include "BuildPaths.h"
#include "MeetingCapture/Detection/MeetingDetector.h"
#include "Platform/Calendar/ICalendarFileStore.h"
#include "Platform/Testing/FakeRunningApplications.h"
#include "Support/Settings.h"
#include "TestSupport/Coroutines.h"
#include "TestSupport/TempFolder.h"
#include "TestSupport/TestClock.h"

#include <QFile>

#include <gtest/gtest.h>

#include <chrono>

namespace talvo::desk::testing::agenda_tests {

using namespace std::chrono_literals;
using capture::DetectedMeeting;
namespace tt = ::talvo::testing;
namespace pt = ::talvo::platform::testing;

inline Date agendaAt(const char* iso) { return *Date::fromIso8601(std::string_view(iso)); }

// The app as the agenda sees it: what was started and opened.
class AgendaFakeEnvironment final : public CalendarAgendaEnvironment {
public:
    bool idle = true;
    bool active = true;
    QList<DetectedMeeting> recorded;
    QList<QUrl> opened;
    int settingsOpened = 0;

    bool isSessionIdle() const override { return idle; }
    bool isApplicationActive() const override { return active; }
    void startRecording(const DetectedMeeting& meeting) override { recorded.append(meeting); }
    bool openUrl(const QUrl& url) override
    {
        opened.append(url);
        return true;
    }
    void openCalendarSettings() override { ++settingsOpened; }
};

class CalendarAgendaFixture : public tt::TempFolderTest {
protected:
    // Wednesday 26 March 2025, 11:00 in Rome: the week of the change to summer time.
    static constexpr const char* wednesdayAtEleven = "2025-03-26T10:00:00Z";

    // The model over the fixture calendar, the clock at `now`; `access`
    // absent leaves the consent unasked.
    void make(QLocale::Language language, const char* now, std::optional<bool> access = true)
    {
        locale = std::make_unique<document_tests::DocumentLocale>(language);
        clock = std::make_unique<tt::TestClock>(agendaAt(now));
        QFile fixture(QString::fromUtf8(build::sourceDir) + QStringLiteral("/Talvo_Desk/tests/data/agenda.ics"));
        ASSERT_TRUE(fixture.open(QIODevice::ReadOnly));
        writeFile(QStringLiteral("calendari/vendite.ics"), fixture.readAll());
        // Each model starts from fresh settings: a consent given before is forgotten.
        settings.reset();
        QFile::remove(path(QStringLiteral("settings.json")));
        settings = std::make_unique<SettingsStore>(path(QStringLiteral("settings.json")));
        if (access)
            settings->set(QStringLiteral("calendarAccess"), *access);
        settings->set(QStringLiteral("calendarFiles"), QStringList{path(QStringLiteral("calendari"))});
        store = std::make_unique<platform::ICalendarFileStore>(
            *settings,
            [this]() -> QCoro::Task<bool> {
                // The user takes a second to answer.
                co_await clock->sleep(1s);
                co_return consentAnswer;
            },
            platform::ICalendarFileStore::Locations{path(QStringLiteral("nessuna")), path(QStringLiteral("nessuna"))},
            QTimeZone("Europe/Rome"));
        detector = std::make_unique<capture::MeetingDetector>(*store, applications, *clock);
        // The store reads its files on a thread of its own: the weeks around
        // the clock are read before the model asks.
        settle(clock->now().addingSeconds(-21 * 86400.0), clock->now().addingSeconds(21 * 86400.0));
        model = std::make_unique<CalendarAgendaModel>(*detector, *store, environment, *clock);
    }
    // Reads a window and waits until the store has it.
    void settle(Date from, Date to)
    {
        store->events(from, to);
        ASSERT_TRUE(tt::waitUntil([&] { return !store->isReading(); }));
    }
    void TearDown() override
    {
        model.reset();
        detector.reset();
        store.reset();
        locale.reset();
    }

    QStringList titlesOf(Date day) const
    {
        QStringList titles;
        for (const DetectedMeeting& m : model->eventsOfDay(day))
            titles.append(m.title);
        return titles;
    }
    QDate localDay(Date day) const { return day.toQDateTime().toTimeZone(QTimeZone("Europe/Rome")).date(); }
    QList<QDate> listedDays() const
    {
        QList<QDate> days;
        for (const Date day : model->visibleDays())
            days.append(localDay(day));
        return days;
    }
    QString idOf(const QString& title) const
    {
        for (const DetectedMeeting& m : model->events())
            if (m.title == title)
                return m.id;
        ADD_FAILURE() << "nessun evento " << title.toStdString();
        return {};
    }
    QVariantMap rowOf(const QString& title) const
    {
        for (const QVariant& section : model->days())
            for (const QVariant& row : section.toMap().value(QStringLiteral("rows")).toList())
                if (row.toMap().value(QStringLiteral("title")).toString() == title)
                    return row.toMap();
        ADD_FAILURE() << "nessuna riga " << title.toStdString();
        return {};
    }

    AgendaFakeEnvironment environment;
    pt::FakeRunningApplications applications;
    bool consentAnswer = true;
    std::unique_ptr<document_tests::DocumentLocale> locale;
    std::unique_ptr<tt::TestClock> clock;
    std::unique_ptr<SettingsStore> settings;
    std::unique_ptr<platform::ICalendarFileStore> store;
    std::unique_ptr<capture::MeetingDetector> detector;
    std::unique_ptr<CalendarAgendaModel> model;
};

} // namespace talvo::desk::testing::agenda_tests
