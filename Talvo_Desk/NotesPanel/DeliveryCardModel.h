#pragma once

// The delivery card of the finished meeting: where the meeting stands on its
// way to the CRM, with the automatic sending's countdown, and the card's
// actions (send, cancel, sign in, retry, open in the CRM). A meeting of
// another account than the one signed in offers no send the delivery would
// refuse: it says whose it is and that it goes with that account. Every
// value is derived again from the meeting and the environment on each
// refresh; the card signals only when one of them reads differently. Main
// thread only.

#include "DesignKit/Palette.h"
#include "MeetingLibrary/OwnershipPolicy.h"
#include "MeetingLibrary/StoredMeeting.h"
#include "Talvo_Desk/Common/PropertySnapshot.h"

#include <QObject>
#include <QString>
#include <QUrl>
#include <QtQmlIntegration>

#include <optional>

namespace talvo::desk {

class FinishedMeetingEnvironment;

class DeliveryCardModel final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the finished meeting's review")
    Q_PROPERTY(int phase READ phaseValue NOTIFY changed)
    Q_PROPERTY(QString phaseKey READ phaseKey NOTIFY changed)
    Q_PROPERTY(QString phaseTitle READ phaseTitle NOTIFY changed)
    Q_PROPERTY(QString phaseDetail READ phaseDetail NOTIFY changed)
    Q_PROPERTY(QString phaseSymbol READ phaseSymbol NOTIFY changed)
    Q_PROPERTY(QString errorLine READ errorLine NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor symbolColor READ symbolColor NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor cardFill READ cardFill NOTIFY changed)
    Q_PROPERTY(talvo::designkit::PaletteColor cardStroke READ cardStroke NOTIFY changed)
    Q_PROPERTY(double countdownFraction READ countdownFraction NOTIFY changed)
    Q_PROPERTY(bool showsCountdown READ showsCountdown NOTIFY changed)
    Q_PROPERTY(bool showsSendingBar READ showsSendingBar NOTIFY changed)
    Q_PROPERTY(bool showsSend READ showsSend NOTIFY changed)
    Q_PROPERTY(QString sendLabel READ sendLabel NOTIFY changed)
    Q_PROPERTY(QString sendHelp READ sendHelp NOTIFY changed)
    Q_PROPERTY(bool showsSignIn READ showsSignIn NOTIFY changed)
    Q_PROPERTY(bool canSignIn READ canSignIn NOTIFY changed)
    Q_PROPERTY(bool showsOpenInCrm READ showsOpenInCrm NOTIFY changed)
    Q_PROPERTY(bool showsRetry READ showsRetry NOTIFY changed)
    Q_PROPERTY(bool retryIsPrimary READ retryIsPrimary NOTIFY changed)
    Q_PROPERTY(QString retryLabel READ retryLabel NOTIFY changed)
    Q_PROPERTY(QString retryHelp READ retryHelp NOTIFY changed)

public:
    enum class Phase { countdown, notSent, needsAccount, sending, delivered, failed, offline, otherAccount };
    Q_ENUM(Phase)

    // Seconds the automatic delivery counts down from.
    static constexpr int countdownSeconds = 5;

    // The environment must outlive the model.
    explicit DeliveryCardModel(FinishedMeetingEnvironment& environment, QObject* parent = nullptr);

    // The meeting the card is of; the review refreshes the card after it.
    void setMeeting(library::StoredMeetingPtr meeting) { meeting_ = std::move(meeting); }
    // Signals `changed` when a value reads differently than at the last refresh.
    void refresh();

    // First rule wins: a countdown hides the stored state; a meeting without
    // owner needs an account, one of another account waits for it; a failure
    // reads as offline while offline.
    static Phase phaseFor(std::optional<int> countdown, library::DeliveryState state,
                          library::MeetingOwnership ownership, bool offline);
    static QString phaseKeyOf(Phase phase);
    // The account a meeting was recorded for, as a sentence names it: its
    // address when known.
    static QString ownerAccountName(const std::optional<QString>& ownerEmail);

    Phase phase() const;
    int phaseValue() const { return static_cast<int>(phase()); }
    QString phaseKey() const { return phaseKeyOf(phase()); }
    QString phaseTitle() const;
    QString phaseDetail() const;
    QString phaseSymbol() const;
    QString errorLine() const;
    designkit::PaletteColor symbolColor() const;
    // The card's tints follow the phase; one phase always gives the same token.
    designkit::PaletteColor cardFill() const;
    designkit::PaletteColor cardStroke() const;
    // Seconds left / 5, the track's filled share; 0 outside the countdown.
    double countdownFraction() const;
    bool showsCountdown() const { return meeting_ && phase() == Phase::countdown; }
    bool showsSendingBar() const { return meeting_ && phase() == Phase::sending; }
    bool showsSend() const { return meeting_ && phase() == Phase::notSent; }
    QString sendLabel() const;
    QString sendHelp() const;
    bool showsSignIn() const;
    bool canSignIn() const;
    // The transcript's web page in the CRM, when there is one.
    std::optional<QUrl> crmLink() const;
    bool showsOpenInCrm() const;
    // A failed delivery's, or the AI note's when the asking for it ended without it.
    bool showsRetry() const;
    bool retryIsPrimary() const { return phase() == Phase::failed; }
    QString retryLabel() const;
    // Empty for the AI note's.
    QString retryHelp() const;

    Q_INVOKABLE void cancelAutoSend();
    // Send now, send and retry: the countdown of this meeting stops, then the delivery starts.
    Q_INVOKABLE void send();
    // The retry button: the AI note asked for again when it is what is
    // missing, otherwise the delivery sent again.
    Q_INVOKABLE void retry();
    Q_INVOKABLE void signIn();
    Q_INVOKABLE void openInCrm();
    // Ctrl+Return: sends in the phases that offer a send; false elsewhere.
    Q_INVOKABLE bool sendShortcut();
    // Escape: cancels the automatic sending; false outside its countdown.
    Q_INVOKABLE bool cancelShortcut();

signals:
    void changed();

private:
    bool isDeliveredAsText() const;
    bool noteMissing() const;

    FinishedMeetingEnvironment& environment_;
    library::StoredMeetingPtr meeting_;
    PropertySnapshot shown_;
};

} // namespace talvo::desk
