#pragma once

#include <QCoreApplication>
#include <QEvent>

#if defined(__SANITIZE_THREAD__)
#define CREWLINK_THREAD_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(thread_sanitizer)
#define CREWLINK_THREAD_SANITIZER 1
#endif
#endif

#ifdef CREWLINK_THREAD_SANITIZER
#include <sanitizer/tsan_interface.h>
#endif

// Events that one thread posts to an object another thread runs. Qt's event queue locks
// with primitives the thread sanitizer cannot see, so a post is marked as a release on the
// event that the receiver's customEvent() acquires: what the sender wrote before posting
// is then known to come before what the receiver reads.

inline void postHandedOffEvent(QObject* receiver, QEvent* event)
{
#ifdef CREWLINK_THREAD_SANITIZER
    __tsan_release(event);
#endif
    QCoreApplication::postEvent(receiver, event);
}

inline void receiveHandedOffEvent(const QEvent* event)
{
#ifdef CREWLINK_THREAD_SANITIZER
    __tsan_acquire(const_cast<QEvent*>(event));
#else
    (void)event;
#endif
}
