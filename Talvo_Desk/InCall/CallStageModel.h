#pragma once

// The stage of the pipeline the call is about, for a call linked to a deal:
// the stage card (the open stages as chips with the call's stage selected,
// the reason for it with a badge naming its source, and the way to the full
// picker) and the picker (one row per stage with the current and the
// recommended badges and, under the resolution's own choice, its focus, and
// a way to decide later). The seller's own pick wins over the resolution's;
// choices go to the coordinator, which prepares the call again. Main thread only.

#include "CallCoach/CallPrep/CallStages.h"

#include <QObject>
#include <QVariantList>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class CopilotStripModel;

class CallStageModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the coach pane")
    Q_PROPERTY(QString effectiveKey READ effectiveKey NOTIFY changed)
    Q_PROPERTY(QVariantList stages READ stages NOTIFY changed)
    Q_PROPERTY(QString reasonText READ reasonText NOTIFY changed)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY changed)
    Q_PROPERTY(QString pickerReason READ pickerReason NOTIFY changed)
    Q_PROPERTY(QString decideLaterHelp READ decideLaterHelp NOTIFY changed)

public:
    // A focus entry as the picker names it: a checklist topic's short name,
    // one of the four method words, or the entry unchanged.
    static QString focusLabel(const QString& entry);
    // The picker's focus line for a profile: its approach's first line, else
    // its first three focus entries; empty for neither.
    static QString focusLine(const std::optional<coach::CallProfileView>& profile);

    explicit CallStageModel(CopilotStripModel& strip);

    // The resolution shown; none while the deal link holds none.
    std::optional<coach::CallStageResolution> resolution() const;
    QString effectiveKey() const;
    // {key, label, selected, current, recommended, help, accessibleValue, accessibleName, focus}, in the
    // order of the selectable stages.
    QVariantList stages() const;
    QString reasonText() const;
    QString badgeText() const;
    QString pickerReason() const;
    QString decideLaterHelp() const;

    // A chip of the card: another stage becomes the call's at once.
    Q_INVOKABLE void chooseChip(const QString& key);
    // A row of the picker: reported even when selected, then the picker is done.
    Q_INVOKABLE void pickRow(const QString& key);
    Q_INVOKABLE void decideLater();
    // The card's change button: the picker comes back.
    Q_INVOKABLE void change();

signals:
    void changed();

private:
    CopilotStripModel& strip_;
};

} // namespace talvo::desk
