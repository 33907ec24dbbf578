#pragma once

// The calendars of the permissions tab: every calendar the store knows (the
// desktop's accounts and the files), each with its account, its colour and a
// switch that leaves it out (CalendarSettings::excludedSources); the files
// and folders the user named (CalendarSettings::files), added through the desktop's file
// chooser and removed one by one, each with what stands in the way of
// reading it; and, on a desktop without the calendar service, which
// calendars are read and why no account shows. Without the calendar
// permission nothing is listed and the section offers what the permission's
// row offers. It follows the store's changed(), the two settings and the
// permission's status.
//
// Whether a named path exists and can be read is asked on a worker thread
// (a folder on a network share may take its time to answer); until the
// answer comes the entry shows no problem. Main thread only.

#include "Platform/Calendar/CalendarSettings.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QUrl>
#include <QVariantList>
#include <QtQmlIntegration>

#include <functional>

namespace talvo {
class SettingsStore;
}

namespace talvo::platform {
class CalendarStore;
struct CalendarSource;
} // namespace talvo::platform

namespace talvo::desk {

class PermissionsSettingsModel;

class CalendarSettingsModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the settings window")
    Q_PROPERTY(bool accessGranted READ accessGranted NOTIFY changed)
    // The permission row's button: "" with the permission.
    Q_PROPERTY(QString accessButton READ accessButton NOTIFY changed)
    Q_PROPERTY(bool serviceAvailable READ serviceAvailable NOTIFY changed)
    // Its own signal, and only on a real change: a new list would make the
    // view build its rows again and take the keyboard's focus off a switch.
    Q_PROPERTY(QVariantList calendars READ calendars NOTIFY calendarsChanged)
    // The identifiers of the calendars left out, which the switches follow.
    Q_PROPERTY(QStringList excluded READ excludedIdentifiers NOTIFY excludedChanged)
    // How many calendars the list leaves out for its length; 0 when none.
    Q_PROPERTY(int moreCalendars READ moreCalendars NOTIFY changed)
    Q_PROPERTY(QVariantList files READ files NOTIFY filesChanged)
    // What the section says above its lists; "" when it has nothing to say.
    Q_PROPERTY(QString note READ note NOTIFY changed)

public:
    // Rows the lists show at most; the settings hold more untouched.
    static constexpr int maximumListedCalendars = 200;
    static constexpr int maximumListedFiles = 200;

    // What the check found at a named path.
    enum class PathState { unknown, file, folder, missing, unreadable };

    // The desktop's file chooser: the chosen paths, none when it was closed.
    using LocationChooser = std::function<QStringList(bool folder)>;

    // All must outlive the model. The permission's status is the one the
    // permissions model read last.
    CalendarSettingsModel(platform::CalendarStore& store, SettingsStore& settings,
                          PermissionsSettingsModel& permissions, LocationChooser choose, QObject* parent = nullptr);
    ~CalendarSettingsModel() override;

    bool accessGranted() const;
    QString accessButton() const;
    bool serviceAvailable() const;
    // [{identifier, title, account, color, problem, fromService}]: the
    // service's calendars first, by account and title, then the files by title.
    QVariantList calendars() const { return calendars_; }
    int moreCalendars() const { return moreCalendars_; }
    // [{path, name, isFolder, problem}] in the setting's order.
    QVariantList files() const { return files_; }
    QString note() const;
    QStringList excludedIdentifiers() const;

    // The named paths checked again, off this thread.
    void refresh();
    // Whether a check is under way.
    bool isChecking() const { return checking_ > 0; }

    // Leaves the calendar out or takes it back.
    Q_INVOKABLE void setIncluded(const QString& identifier, bool included);
    // Appends the chosen local files or folders that the setting lacks.
    Q_INVOKABLE void addLocations(const QList<QUrl>& locations);
    Q_INVOKABLE void addLocation(const QUrl& location);
    Q_INVOKABLE void removeLocation(const QString& path);
    // The file chooser for ".ics" files, or for a folder of them; what the
    // user picks is added.
    Q_INVOKABLE void chooseFiles();
    Q_INVOKABLE void chooseFolder();
    // What the permission row's button does.
    Q_INVOKABLE void requestAccess();

Q_SIGNALS:
    void changed();
    void calendarsChanged();
    void filesChanged();
    void excludedChanged();

private:
    QStringList namedPaths() const;
    void rebuild();
    void check();

    platform::CalendarStore& store_;
    platform::CalendarSettings settings_;
    PermissionsSettingsModel& permissions_;
    LocationChooser choose_;
    QVariantList calendars_;
    int moreCalendars_ = 0;
    QVariantList files_;
    QStringList excluded_;
    QHash<QString, PathState> pathStates_;
    quint64 checkRound_ = 0;
    int checking_ = 0;
};

} // namespace talvo::desk
