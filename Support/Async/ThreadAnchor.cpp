#include "Support/Async/ThreadAnchor.h"

#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QThread>

namespace talvo {

namespace {

// Deletes an anchor that nothing else took care of when a thread without a
// QThread event loop ends (a thread adopted by Qt, or a process that has no
// application object).
struct AnchorHolder {
    QPointer<QObject> anchor;
    ~AnchorHolder() { delete anchor.data(); }
};

thread_local AnchorHolder holder;

} // namespace

QObject* threadAnchor()
{
    if (QObject* existing = holder.anchor.data())
        return existing;

    auto* anchor = new QObject;
    anchor->setObjectName(QStringLiteral("talvo.threadAnchor"));
    QThread* thread = QThread::currentThread();
    QCoreApplication* app = QCoreApplication::instance();
    if (app && app->thread() == thread) {
        anchor->setParent(app);
    } else {
        // finished is emitted on the ending thread itself, while its event
        // dispatcher still exists: the right moment and place to delete.
        QObject::connect(
            thread, &QThread::finished, anchor, [anchor] { delete anchor; }, Qt::DirectConnection);
    }
    holder.anchor = anchor;
    return anchor;
}

void postResumption(QObject* target, std::coroutine_handle<> coroutine)
{
    QMetaObject::invokeMethod(
        target, [coroutine] { coroutine.resume(); }, Qt::QueuedConnection);
}

} // namespace talvo
