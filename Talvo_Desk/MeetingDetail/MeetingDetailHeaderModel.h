#pragma once

// The top of a meeting's detail: the note template's name, the title, the
// meta line (the day and time in the locale's words, the duration), the
// attendees, the delivery capsule and the recovered badge, and the link into
// the CRM. Read from the shown meeting whenever the detail looks again; it
// tells its view only when one of these reads differently. Main thread only.

#include "DesignKit/Palette.h"
#include "Talvo_Desk/Common/ViewPartModel.h"

#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class MeetingDetailViewModel;

class MeetingDetailHeaderModel final : public talvo::desk::ViewPartModel {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the meeting's detail")
    Q_PROPERTY(QString templateTitle READ templateTitle NOTIFY changed)
    Q_PROPERTY(QString homeShortcutHelp READ homeShortcutHelp CONSTANT)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString dateText READ dateText NOTIFY changed)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(QString attendeesText READ attendeesText NOTIFY changed)
    Q_PROPERTY(QString windowTitle READ title NOTIFY changed)
    Q_PROPERTY(QString windowSubtitle READ windowSubtitle NOTIFY changed)
    Q_PROPERTY(QString deliveryLabel READ deliveryLabel NOTIFY changed)
    Q_PROPERTY(QString deliveryIcon READ deliveryIcon NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor deliveryTint READ deliveryTint NOTIFY changed)
    Q_PROPERTY(bool showsRecoveredBadge READ showsRecoveredBadge NOTIFY changed)
    Q_PROPERTY(bool showsOpenInCrm READ showsOpenInCrm NOTIFY changed)

public:
    // The detail must outlive the model.
    explicit MeetingDetailHeaderModel(MeetingDetailViewModel& detail, QObject* parent = nullptr);

    QString templateTitle() const;
    static QString homeShortcutHelp();
    QString title() const;
    QString dateText() const;
    QString durationText() const;
    QString attendeesText() const;
    QString windowSubtitle() const;
    QString deliveryLabel() const;
    QString deliveryIcon() const;
    designkit::PaletteColor deliveryTint() const;
    bool showsRecoveredBadge() const;
    // <origin>/transcripts/<id> of the meeting's backend; none without an id
    // or for a meeting that is on no backend or not yet bound to one.
    std::optional<QUrl> crmLink() const;
    bool showsOpenInCrm() const { return crmLink().has_value(); }

    Q_INVOKABLE void openInCrm();

private:
    // A meeting waiting to be sent by an installation that never sends one.
    bool staysHere() const;

    MeetingDetailViewModel& detail_;
};

} // namespace talvo::desk
