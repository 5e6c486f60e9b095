/*
 * Lets the host's run loop serve the event loop of the thread that attaches. One attachment object
 * per module is handed to that event loop, which registers and removes its descriptors through it
 * on the run loop held here. After a successful attach only loopDetached() clears the two
 * pointers, so detaching always goes through the event loop.
 */
#include "base/modules/host/HostRunLoopAttachment.h"

#include "base/modules/host/IHostServiceDirectory.h"
#include "platform/system/DebugOutput.h"
#include "platform/loop/EventLoop.h"

#include <utility>

namespace Quillmark {

HostRunLoopAttachment& HostRunLoopAttachment::module()
{
    static HostRunLoopAttachment attachment;
    return attachment;
}

bool HostRunLoopAttachment::attach(FUnknown* hostContext)
{
    HostRunLoopAttachment& attachment = module();
    // An attached module keeps the run loop it has and ignores hostContext.
    if (attachment.m_loop)
        return true;
    OPtr<IHostRunLoop> runLoop = queryHostService<IHostRunLoop>(hostContext);
    if (!runLoop) {
        platform::debugOutput("The host offers no run loop: the module's timers and posted work would never run.\n");
        return false;
    }
    if (!attachment.attachTo(std::move(runLoop))) {
        platform::debugOutput("The host's run loop refused the module's event loop.\n");
        return false;
    }
    return true;
}

void HostRunLoopAttachment::detach()
{
    if (platform::EventLoop* loop = module().m_loop)
        loop->detach();
}

bool HostRunLoopAttachment::isAttached()
{
    return module().m_loop != nullptr;
}

// The loop, a thread's own, may end first: it detaches itself then.
HostRunLoopAttachment::~HostRunLoopAttachment()
{
    if (m_loop)
        m_loop->detach();
}

bool HostRunLoopAttachment::attachTo(OPtr<IHostRunLoop> runLoop)
{
    // Set before loop.attach(), because addDescriptor() refuses every registration while m_runLoop
    // is null.
    m_runLoop = std::move(runLoop);
    platform::EventLoop& loop = platform::EventLoop::current();
    if (!loop.attach(*this)) {
        // m_loop is still null here, so a later attach() tries again.
        m_runLoop = nullptr;
        return false;
    }
    m_loop = &loop;
    return true;
}

void HostRunLoopAttachment::loopDetached()
{
    m_loop = nullptr;
    m_runLoop = nullptr;
}

bool HostRunLoopAttachment::addDescriptor(int fd, bool priority, Callback callback, void* context)
{
    int32 events = priority ? IHostRunLoop::kPriorityData : IHostRunLoop::kReadable;
    return m_runLoop && m_runLoop->registerDescriptor(fd, events, callback, context) == kResultOk;
}

void HostRunLoopAttachment::removeDescriptor(int fd, void* context)
{
    // Does nothing once loopDetached() has run, so descriptors have to be removed before it.
    if (m_runLoop)
        m_runLoop->unregisterDescriptor(fd, context);
}

} // namespace Quillmark
