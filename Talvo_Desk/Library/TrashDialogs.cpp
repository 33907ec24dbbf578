/*
 * Holds at most one prompt and one notice, signals their changes and can put either off until
 * later. A delayed call carries the generation in which it was made, and reset() raises that
 * number, so a call that fires after a reset finds a different one and shows nothing.
 */
#include "Talvo_Desk/Library/TrashDialogs.h"

#include <QMetaObject>

namespace talvo::desk {

TrashDialogs::TrashDialogs(const Clock& clock, ConfirmHandler onConfirm, QObject* parent)
    : QObject(parent), clock_(clock), onConfirm_(std::move(onConfirm))
{
}

void TrashDialogs::setPrompt(std::optional<DeletionPrompt> prompt)
{
    // Prompts are compared by id alone: one with the id of the current prompt replaces it without
    // a signal.
    const bool same = prompt.has_value() == prompt_.has_value() && (!prompt || prompt->id == prompt_->id);
    prompt_ = std::move(prompt);
    if (!same)
        emit promptChanged();
}

void TrashDialogs::present(const DeletionPrompt::Outcome& outcome)
{
    switch (outcome.kind) {
    case DeletionPrompt::Outcome::Kind::ask:
        setPrompt(outcome.prompt);
        break;
    case DeletionPrompt::Outcome::Kind::blocked:
        setNotice(TrashNotice::blocked(outcome.blockedText));
        break;
    case DeletionPrompt::Outcome::Kind::nothing:
        break;
    }
}

void TrashDialogs::presentLater(DeletionPrompt::Outcome outcome, Duration delay)
{
    clock_.after(delay, this, [this, outcome = std::move(outcome), generation = generation_] {
        if (generation == generation_)
            present(outcome);
    });
}

void TrashDialogs::setNotice(std::optional<TrashNotice> notice)
{
    if (notice == notice_)
        return;
    notice_ = std::move(notice);
    emit noticeChanged();
}

void TrashDialogs::postNotice(TrashNotice notice, Duration delay)
{
    auto apply = [this, notice = std::move(notice), generation = generation_] {
        if (generation == generation_)
            setNotice(notice);
    };
    if (delay <= Duration::zero())
        QMetaObject::invokeMethod(this, std::move(apply), Qt::QueuedConnection);
    else
        clock_.after(delay, this, std::move(apply));
}

void TrashDialogs::confirmPrompt()
{
    if (!prompt_)
        return;
    // Copied before the prompt is cleared, and cleared before the handler runs, so that a prompt
    // set by the handler is not wiped afterwards.
    const DeletionPrompt confirmed = *prompt_;
    setPrompt(std::nullopt);
    if (onConfirm_)
        onConfirm_(confirmed);
}

void TrashDialogs::reset()
{
    ++generation_;
    setPrompt(std::nullopt);
    setNotice(std::nullopt);
}

} // namespace talvo::desk

#include "moc_TrashDialogs.cpp"
