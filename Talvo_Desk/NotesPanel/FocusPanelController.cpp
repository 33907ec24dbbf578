/*
 * Builds the transcript view and the window around it on show, and takes both down on close. The
 * window is destroyed before the view it was made with, both in the destructor and after a close.
 */
#include "Talvo_Desk/NotesPanel/FocusPanelController.h"

#include "Support/Texts.h"
#include "Talvo_Desk/Common/AppSettings.h"
#include "Talvo_Desk/Common/LiveSessionView.h"
#include "Talvo_Desk/InCall/FocusTranscriptViewModel.h"

#include <QPointer>

namespace talvo::desk {

namespace {

// A closed panel and its view, let go once the event that closed it (a click
// in that very view) is over: the window first, since its scene binds to the view.
struct FocusPanelRetired {
    // Members are destroyed in reverse order of declaration, so the panel has to stay declared
    // after the view.
    std::unique_ptr<FocusTranscriptViewModel> view;
    std::unique_ptr<NotePanelWindow> panel;
};

} // namespace

FocusPanelController::FocusPanelController(Dependencies dependencies, QObject* parent)
    : QObject(parent), deps_(std::move(dependencies))
{
}

FocusPanelController::~FocusPanelController()
{
    panel_.reset();
    view_.reset();
}

void FocusPanelController::show()
{
    if (!deps_.session->isRecording())
        return;
    if (panel_) {
        panel_->orderFront();
        return;
    }
    FocusTranscriptViewModel::Dependencies view;
    view.session = deps_.session;
    view.preferences = deps_.preferences;
    view.clipboard = deps_.clipboard;
    view.clock = deps_.clock;
    // The view's callback may run when the controller is gone; the QPointer is null by then.
    QPointer<FocusPanelController> self(this);
    view.onClose = [self] {
        if (self)
            self->close();
    };
    view.addNote = deps_.addNote;
    view_ = std::make_unique<FocusTranscriptViewModel>(std::move(view));

    const QString title = text("mac.live.focus.windowTitle %@", deps_.meetingTitle ? deps_.meetingTitle() : QString());
    panel_ = deps_.makeWindow(*view_, title);
    panel_->setMinimumSize(QSizeF(minimumWidth, minimumHeight));
    if (const auto saved = deps_.settings->focusPanelFrame()) {
        panel_->setFrame(*saved, false);
    } else {
        // On a 1920 by 1080 screen starting at 0,0 the frame lands at 440,190. Without a screen it
        // stays at 0,0.
        QRectF frame(0, 0, width, height);
        if (const auto screen = panel_->screenFrame())
            frame.moveCenter(screen->center());
        panel_->setFrame(frame, false);
    }
    NotePanelWindow* window = panel_.get();
    const auto remember = [this, window] { deps_.settings->setFocusPanelFrame(window->frame()); };
    // Hooked up after the first setFrame, so the opening placement is not stored through these
    // callbacks.
    panel_->onMoved = remember;
    panel_->onResized = remember;
    panel_->orderFront();
}

void FocusPanelController::close()
{
    if (!panel_)
        return;
    panel_->onMoved = nullptr;
    panel_->onResized = nullptr;
    panel_->orderOut();
    // Shared ownership keeps the lambda copyable, which unique pointers captured directly would
    // not. Both members are empty after the moves, so a show before the queued call builds a new
    // pair.
    auto retired = std::make_shared<FocusPanelRetired>();
    retired->view = std::move(view_);
    retired->panel = std::move(panel_);
    QMetaObject::invokeMethod(
        this, [retired]() mutable { retired.reset(); }, Qt::QueuedConnection);
}

} // namespace talvo::desk

#include "moc_FocusPanelController.cpp"
