/*
 * Runs a thread with an event loop and a context object living on it, through which work is
 * posted. Teardown drains posted events, stops the loop and joins, and deletes the context only
 * once no thread can be using it.
 */
#include "Support/Async/ActorThread.h"

#include <QCoreApplication>

namespace talvo {

ActorThread::ActorThread(const QString& name)
{
    thread_.setObjectName(name);
    context_ = new QObject;
    context_->moveToThread(&thread_);
    thread_.start();
}

ActorThread::~ActorThread()
{
    runAndWait([] { QCoreApplication::sendPostedEvents(); });
    thread_.quit();
    thread_.wait();
    delete context_;
}

void ActorThread::runAndWait(const std::function<void()>& work) const
{
    // A blocking queued call from the thread to itself would deadlock, so the work runs inline.
    if (QThread::currentThread() == &thread_) {
        work();
        return;
    }
    QMetaObject::invokeMethod(context_, work, Qt::BlockingQueuedConnection);
}

} // namespace talvo
