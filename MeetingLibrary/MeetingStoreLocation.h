#pragma once

#include <QString>

#include <optional>

namespace talvo::library {

// Where the meeting library lives.
struct MeetingStoreLocation {
    QString directory;                     // the app's data folder
    std::optional<QString> legacyStoreURL; // the legacy store to migrate from, if any

    static constexpr const char* storeFileName = "Library.store";

    QString storeURL() const { return directory + QLatin1Char('/') + QLatin1String(storeFileName); }
    QString migrationLogURL() const { return directory + QStringLiteral("/Library-migration.log"); }

    // Application Support / "default.store".
    static QString defaultLegacyStoreURL(const QString& applicationSupport)
    {
        return applicationSupport + QStringLiteral("/default.store");
    }

    friend bool operator==(const MeetingStoreLocation&, const MeetingStoreLocation&) = default;
};

} // namespace talvo::library
