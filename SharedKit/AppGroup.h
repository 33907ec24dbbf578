#pragma once

// What the members of an app group share on this machine: a container
// folder, $XDG_DATA_HOME/<group identifier>/ (mode 0700), and a suite of
// typed defaults kept in a settings file inside it. Several processes may use
// the suite at once: every access reads the file afresh under an exclusive
// lock, so a read-modify-write of one process never loses another's change.
// Any thread; a handle is a value and holds no open file.

#include "Support/Settings.h"

#include <QString>

#include <functional>
#include <optional>

namespace talvo::sharedkit {

class AppGroup final {
public:
    AppGroup() = delete;

    // The group's container, created when missing; nothing when there is no
    // data folder, the identifier is not one plain folder name, or the folder
    // cannot be created.
    static std::optional<QString> containerPath(const QString& groupIdentifier);
};

class GroupDefaults {
public:
    // The file names inside the container.
    static constexpr const char* fileName = "defaults.json";
    static constexpr const char* lockFileName = ".defaults.lock";

    // Nothing when the group has no container.
    static std::optional<GroupDefaults> open(const QString& groupIdentifier);

    const QString& filePath() const { return filePath_; }

    // Runs `body` on the suite as it is on disk now, holding the group's lock
    // until `body` returns; every change it makes is written before that. The
    // store lives only for the call. False, without running `body`, when the
    // lock cannot be taken.
    bool access(const std::function<void(SettingsStore&)>& body) const;

    // Single accesses. The getters read nothing (an empty value) when the lock
    // cannot be taken.
    std::optional<SettingValue> value(const QString& key) const;
    void set(const QString& key, const SettingValue& value) const;
    void remove(const QString& key) const;

private:
    GroupDefaults(QString filePath, QString lockPath);

    QString filePath_;
    QString lockPath_;
};

} // namespace talvo::sharedkit
