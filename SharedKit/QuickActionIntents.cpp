/*
 * Passes requests between processes as boolean flags in the group's shared defaults. The intents
 * and WidgetQuickActionRequest set their flags through the same request() helper and the same key
 * constants, so a request left by either is found by the matching consume call. The defaults are
 * opened for each call and no handle is kept in between.
 */
#include "SharedKit/QuickActionIntents.h"

#include "SharedKit/ApiEnvironment.h"
#include "SharedKit/AppGroup.h"
#include "Support/Texts.h"

namespace talvo::sharedkit {

namespace {

std::optional<GroupDefaults> groupDefaults()
{
    return GroupDefaults::open(QString::fromLatin1(ApiEnvironment::appGroupIdentifier));
}

void request(const char* key)
{
    if (const std::optional<GroupDefaults> suite = groupDefaults())
        suite->set(QString::fromLatin1(key), SettingValue(true));
}

bool consume(const char* key)
{
    const std::optional<GroupDefaults> suite = groupDefaults();
    if (!suite)
        return false;
    const QString name = QString::fromLatin1(key);
    // Filled by reference from inside the callback, and still false if no true flag is found.
    bool requested = false;
    // Read and removal under one lock: a second consumer waits and then finds
    // the flag gone.
    suite->access([&](SettingsStore& store) {
        const std::optional<SettingValue> stored = store.value(name);
        requested = stored && stored->boolReading();
        // A stored false is left where it is, so a consume that finds no request removes nothing.
        if (requested)
            store.remove(name);
    });
    return requested;
}

} // namespace

void WidgetQuickActionRequest::requestStartRecording() { request(startRecordingKey); }

void WidgetQuickActionRequest::requestScanCard() { request(scanCardKey); }

bool WidgetQuickActionRequest::consumeStartRecording() { return consume(startRecordingKey); }

bool WidgetQuickActionRequest::consumeScanCard() { return consume(scanCardKey); }

QString StartCRMRecordingIntent::title() { return text("quickAction.startRecording.title"); }

QString StartCRMRecordingIntent::description() { return text("quickAction.startRecording.description"); }

void StartCRMRecordingIntent::perform() const { request(flagKey); }

QString ScanCardIntent::title() { return text("quickAction.scanCard.title"); }

QString ScanCardIntent::description() { return text("quickAction.scanCard.description"); }

void ScanCardIntent::perform() const { request(flagKey); }

} // namespace talvo::sharedkit
