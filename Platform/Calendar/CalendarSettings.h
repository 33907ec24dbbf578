#pragma once

// The user's calendar settings, which the desktop's calendars, the calendar
// files and the settings window share: whether the app may read calendars,
// the files and folders the user named, and the calendars left out. Each is
// declared once here, with its key and its reading; whoever keeps them
// follows the store's `changed` for the key `which` names. Threads: as the
// store's (reads anywhere, changes on the main thread).

#include "Platform/Calendar/CalendarStore.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace talvo {
class SettingsStore;
}

namespace talvo::platform {

class CalendarSettings {
public:
    enum class Setting { access, files, excludedSources };

    // The store must outlive the settings.
    explicit CalendarSettings(SettingsStore& store) : store_(store) {}

    // Which of the calendar settings a stored key is; none for any other key.
    static std::optional<Setting> which(const QString& key);

    // The user's answer to the app's question: none when not asked (or
    // forgotten, so that it is asked again). Only a stored Bool counts.
    std::optional<bool> access() const;
    void setAccess(std::optional<bool> granted);
    // Full access, denied, or not determined: the answer as the stores report it.
    CalendarAuthorization authorization() const;
    bool hasAccess() const { return access() == true; }

    // Paths of ".ics" files, or of folders searched for them (with their
    // subfolders); an empty list removes the key.
    QStringList files() const;
    void setFiles(const QStringList& paths);

    // Identifiers (CalendarSource::identifier) of the calendars the user
    // left out; an empty list removes the key.
    QStringList excludedSources() const;
    void setExcludedSources(const QStringList& identifiers);

private:
    SettingsStore& store_;
};

} // namespace talvo::platform
