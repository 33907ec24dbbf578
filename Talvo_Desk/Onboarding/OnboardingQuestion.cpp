/*
 * Blocks the caller of ask() in a nested event loop, while other events are still handled, until
 * answer() or dismiss() quits it.
 */
#include "Talvo_Desk/Onboarding/OnboardingQuestion.h"

#include <QEventLoop>
#include <QPointer>

namespace talvo::desk {

OnboardingQuestion::~OnboardingQuestion() { dismiss(); }

int OnboardingQuestion::ask(const QString& title, const QString& message, const QStringList& buttons, bool critical)
{
    // A second question gets -1 at once and leaves the open one's texts alone.
    if (loop_)
        return -1;
    title_ = title;
    message_ = message;
    buttons_ = buttons;
    critical_ = critical;
    answer_ = -1;
    answered_ = false;
    QEventLoop loop;
    loop_ = &loop;
    emit changed();
    const QPointer<OnboardingQuestion> self(this);
    loop.exec();
    // The window's model may go while the question is open (the app ends): no answer then.
    if (!self)
        return -1;
    loop_ = nullptr;
    emit changed();
    return answer_;
}

void OnboardingQuestion::answer(int index)
{
    // The loop is still set between quit() and the end of exec(), so answered_ keeps the first
    // answer.
    if (!loop_ || answered_)
        return;
    answered_ = true;
    // With two buttons, 0 and 1 stand and 2 becomes -1.
    answer_ = index >= 0 && index < buttons_.size() ? index : -1;
    loop_->quit();
}

void OnboardingQuestion::dismiss() { answer(-1); }

} // namespace talvo::desk

#include "moc_OnboardingQuestion.cpp"
