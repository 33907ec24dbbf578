#pragma once

// What one row of the library list shows of a stored meeting, and nothing
// more: a plain value of a few texts and numbers, read from the store's
// listing index alone. Listing ten thousand meetings as full records costs a
// QObject and a string per stored text each; this is what the list needs.

#include "MeetingLibrary/StoredMeeting.h"
#include "Support/Date.h"

#include <QList>
#include <QString>

#include <optional>

namespace talvo::library {

struct ListedMeeting {
    QString id;
    QString title;
    Date startedAt;
    double durationSeconds = 0;
    DeliveryState deliveryState = DeliveryState::pending;
    CaptureState captureState = CaptureState::completed;
    bool systemAudioMissing = false;
    std::optional<Date> deletedAt; // in the trash since then
    std::optional<QString> ownerSubject;

    // The listed values of a record as it stands in memory, unsaved changes included.
    static ListedMeeting of(const StoredMeeting& meeting);

    // "recording" or "finishing": still being captured.
    bool isInCapture() const
    {
        return captureState == CaptureState::recording || captureState == CaptureState::finishing;
    }

    // Order kept.
    static QList<ListedMeeting> excludingCaptureInProgress(QList<ListedMeeting> meetings);

    friend bool operator==(const ListedMeeting&, const ListedMeeting&) = default;
};

// The id and capture state alone of a listed meeting: what the launch's
// recovery asks of every meeting in the library.
struct ListedCaptureState {
    QString id;
    CaptureState captureState = CaptureState::completed;

    bool isInCapture() const
    {
        return captureState == CaptureState::recording || captureState == CaptureState::finishing;
    }

    friend bool operator==(const ListedCaptureState&, const ListedCaptureState&) = default;
};

} // namespace talvo::library
