#pragma once

// The two quick actions that the quick-actions widget and the system's
// shortcuts start in the phone app. An action cannot drive the app's
// interface, so it leaves a request flag in the app group's defaults; the app
// consumes the flag when it comes to the front. A request lives until the
// first consume of its flag: two requests before a consume leave one flag,
// and the two flags are independent. Consuming is read-and-clear even when
// several processes consume at once: exactly one of them sees the request.
// Any thread.
//
// There is no intent host on this system: the two intents are plain values
// with their texts and their effect, registered nowhere.

#include <QString>

namespace talvo::sharedkit {

class WidgetQuickActionRequest final {
public:
    WidgetQuickActionRequest() = delete;

    static constexpr const char* startRecordingKey = "widgetQuickAction.startRecording";
    static constexpr const char* scanCardKey = "widgetQuickAction.scanCard";

    // Store true under the flag; nothing happens without the group's defaults.
    static void requestStartRecording();
    static void requestScanCard();

    // The flag as stored (false when absent), removed when it was true.
    static bool consumeStartRecording();
    static bool consumeScanCard();
};

// Opens the app and starts an audio recording.
struct StartCRMRecordingIntent {
    static constexpr bool openAppWhenRun = true;
    static constexpr const char* flagKey = WidgetQuickActionRequest::startRecordingKey;

    static QString title();
    static QString description();

    // Leaves the start-recording request. Failing to reach the group's
    // defaults is not an error: the app then simply finds no request.
    void perform() const;
};

// Opens the app on the business-card scanner.
struct ScanCardIntent {
    static constexpr bool openAppWhenRun = true;
    static constexpr const char* flagKey = WidgetQuickActionRequest::scanCardKey;

    static QString title();
    static QString description();

    // Leaves the scan-card request, as above.
    void perform() const;
};

} // namespace talvo::sharedkit
