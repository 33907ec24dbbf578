#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace talvo::desk {

// The build configuration the app ships with: a JSON object of upper-snake-case
// keys installed beside the app. Only text values count; a value of any other
// type reads exactly like a missing key.
class InfoList {
public:
    InfoList() = default;

    // A missing, unreadable or malformed file gives an empty list (and a log line).
    static InfoList load(const QString& path);
    static InfoList fromJson(const QByteArray& json);

    // The app's own list, read once: the file named by $TALVO_CONFIG_FILE, else the
    // installed "share/talvo-desk/configuration.json" beside the executable.
    static const InfoList& main();
    static QString mainPath();

    std::optional<QString> string(const QString& key) const;

private:
    QHash<QString, QString> strings_;
};

} // namespace talvo::desk
