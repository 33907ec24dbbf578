#pragma once

// The app's settings over a file of their own in a temporary folder, for the
// tests of a model that keeps a setting there (the share menu's last export
// format) and have no settings file of their own.

#include "Support/Settings.h"
#include "Talvo_Desk/Common/AppSettings.h"

#include <QTemporaryDir>

namespace talvo::desk::testing {

class OwnAppSettings {
public:
    OwnAppSettings() : store_(folder_.filePath(QStringLiteral("settings.json"))), settings_(store_, false) {}
    OwnAppSettings(const OwnAppSettings&) = delete;
    OwnAppSettings& operator=(const OwnAppSettings&) = delete;

    AppSettings* get() { return &settings_; }
    AppSettings& operator*() { return settings_; }

private:
    QTemporaryDir folder_;
    SettingsStore store_;
    AppSettings settings_;
};

} // namespace talvo::desk::testing
