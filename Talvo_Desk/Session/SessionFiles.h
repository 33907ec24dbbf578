#pragma once

// Small helpers of the meeting session around the files and errors of a
// recording.

#include <QLocale>
#include <QString>

#include <exception>
#include <optional>

namespace talvo::desk {

// The user-visible text of an error a store save, the recorder or the
// recogniser threw, or its text in the language given (Italian for the log).
QString describeSessionError(const std::exception_ptr& error, std::optional<QLocale::Language> language = std::nullopt);

// Whether a file exists at `path`: the path, or nothing.
std::optional<QString> existingFile(const QString& path);

// The journal (open or done) and rescue files of a thrown-away recording.
void removeMeetingSidecars(const QString& folder, const QString& meetingID);

} // namespace talvo::desk
