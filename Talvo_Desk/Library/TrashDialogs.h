#pragma once

// The two alerts of the trash, for one window or sheet: the confirmation
// waiting to be answered (a DeletionPrompt) and the notice waiting to be read
// (a TrashNotice). Confirming closes the prompt, then hands it to the owner.
// A notice that follows an alert just closed is set a moment later
// (postNotice), so that the first has left the screen. Main thread only.

#include "Support/Clock.h"
#include "Talvo_Desk/Library/DeletionPrompt.h"

#include <QObject>
#include <QtQmlIntegration>

#include <functional>
#include <optional>

namespace talvo::desk {

class TrashDialogs final : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the view model that asks")
    Q_PROPERTY(bool hasPrompt READ hasPrompt NOTIFY promptChanged)
    Q_PROPERTY(QString promptTitle READ promptTitle NOTIFY promptChanged)
    Q_PROPERTY(QString promptMessage READ promptMessage NOTIFY promptChanged)
    Q_PROPERTY(QString promptConfirmTitle READ promptConfirmTitle NOTIFY promptChanged)
    Q_PROPERTY(bool promptIsStrong READ promptIsStrong NOTIFY promptChanged)
    Q_PROPERTY(bool hasNotice READ hasNotice NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeTitle READ noticeTitle NOTIFY noticeChanged)
    Q_PROPERTY(QString noticeMessage READ noticeMessage NOTIFY noticeChanged)

public:
    using ConfirmHandler = std::function<void(const DeletionPrompt&)>;

    TrashDialogs(const Clock& clock, ConfirmHandler onConfirm, QObject* parent = nullptr);

    const std::optional<DeletionPrompt>& prompt() const { return prompt_; }
    void setPrompt(std::optional<DeletionPrompt> prompt);
    // An outcome of DeletionPrompt::make: asks, or says why it cannot.
    void present(const DeletionPrompt::Outcome& outcome);
    // The same, once `delay` has passed.
    void presentLater(DeletionPrompt::Outcome outcome, Duration delay);

    const std::optional<TrashNotice>& notice() const { return notice_; }
    void setNotice(std::optional<TrashNotice> notice);
    // Sets the notice once `delay` has passed (on the next turn of the event loop for none).
    void postNotice(TrashNotice notice, Duration delay = Duration::zero());

    bool hasPrompt() const { return prompt_.has_value(); }
    QString promptTitle() const { return prompt_ ? prompt_->title : QString(); }
    QString promptMessage() const { return prompt_ ? prompt_->message : QString(); }
    QString promptConfirmTitle() const { return prompt_ ? prompt_->confirmTitle : QString(); }
    bool promptIsStrong() const { return prompt_ && prompt_->isStrong; }
    bool hasNotice() const { return notice_.has_value(); }
    QString noticeTitle() const { return notice_ ? notice_->title : QString(); }
    QString noticeMessage() const { return notice_ ? notice_->message : QString(); }

    // The destructive button.
    Q_INVOKABLE void confirmPrompt();
    // Cancel, Escape or closing: nothing else happens.
    Q_INVOKABLE void dismissPrompt() { setPrompt(std::nullopt); }
    Q_INVOKABLE void dismissNotice() { setNotice(std::nullopt); }
    // Forgets both, and whatever was waiting to be shown.
    void reset();

signals:
    void promptChanged();
    void noticeChanged();

private:
    const Clock& clock_;
    ConfirmHandler onConfirm_;
    std::optional<DeletionPrompt> prompt_;
    std::optional<TrashNotice> notice_;
    // Bumped by reset(): what was posted before it is dropped.
    quint64 generation_ = 0;
};

} // namespace talvo::desk
