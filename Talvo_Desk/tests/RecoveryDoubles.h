#pragma once

// What launch recovery announced, scripted: the test sets the recovered
// meetings, the held recordings and which of them fail to import; imports
// and scans are noted. The file manager is a real one on the bus the test
// gives.

#include "Platform/Desktop/FileManager.h"
#include "Support/Texts.h"
#include "Talvo_Desk/MeetingDetail/RecoveryEnvironment.h"

#include <optional>

namespace talvo::desk::testing {

class ScriptedRecoveryEnvironment final : public RecoveryEnvironment {
public:
    using Item = library::HeldRecordings::Item;

    int recovered = 0;
    int heldNotice = 0;
    bool sheetShown = false;
    QList<Item> held;
    QSet<QString> failing; // imports of these fail
    QList<QSet<QString>> imports;
    int refreshes = 0;
    QString folder;
    std::optional<platform::FileManager> files;

    int recoveredMeetingCount() const override { return recovered; }
    void clearRecoveredMeetings() override
    {
        recovered = 0;
        Q_EMIT recoveredMeetingsChanged();
    }
    int heldNoticeCount() const override { return heldNotice; }
    void clearHeldNotice() override
    {
        heldNotice = 0;
        Q_EMIT heldNoticeChanged();
    }
    bool heldRecordingsShown() const override { return sheetShown; }
    void setHeldRecordingsShown(bool shown) override
    {
        if (sheetShown == shown)
            return;
        sheetShown = shown;
        Q_EMIT heldRecordingsShownChanged();
    }
    QList<Item> heldRecordings() const override { return held; }
    void refreshHeldRecordings() override { ++refreshes; }
    std::optional<QString> recoverHeldRecordings(const QSet<QString>& ids) override
    {
        imports.append(ids);
        bool failed = false;
        QList<Item> still;
        for (const Item& item : held) {
            if (!ids.contains(item.id))
                still.append(item);
            else if (failing.contains(item.id)) {
                still.append(item);
                failed = true;
            }
        }
        held = still;
        Q_EMIT heldRecordingsChanged();
        return failed ? std::optional<QString>(text("mac.recovery.held.failed")) : std::nullopt;
    }
    QString recordingsDirectory() const override { return folder; }
    QCoro::Task<bool> showInFileManager(QStringList paths, QString fallbackFolder) override
    {
        co_return co_await files->showItems(std::move(paths), std::move(fallbackFolder));
    }
};

} // namespace talvo::desk::testing
