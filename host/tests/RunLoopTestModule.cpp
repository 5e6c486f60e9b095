// A module for the run-loop tests, built twice so that each copy carries its own framework:
// its service attaches the module's event loop to the host's run loop and runs the idle
// pass; "PostFromCallingThread" posts a message and work from the calling thread.

#include "host/tests/RunLoopModuleEvents.h"

#include "base/core/object/FObject.h"
#include "base/modules/components/CPluginFactory.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/host/HostRunLoopAttachment.h"
#include "base/runtime/idle/IdlePass.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/loop/EventLoop.h"

#include <cstring>
#include <memory>

#define RUN_LOOP_MODULE_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

RunLoopModuleEvents events;

void noteServed()
{
    if (platform::currentThreadId() != events.mainThread)
        events.servedElsewhere = true;
}

// Counts the idle pass's "Idle" and the posted "Ping".
class Recorder final : public CmObject {
public:
    int32 handleMessage(FMessage& message) override
    {
        noteServed();
        if (message.isMessage("Idle"))
            ++events.ticks;
        else if (message.isMessage("Ping"))
            ++events.messages;
        return 0;
    }
};

Recorder recorder;
// The service's state while it runs on the host's main thread.
platform::EventLoop* mainLoop = nullptr;
std::unique_ptr<IdlePass> idlePass;

void setTicking(bool ticking)
{
    if (!ticking) {
        idlePass = nullptr;
        return;
    }
    if (!idlePass) {
        idlePass = std::make_unique<IdlePass>();
        idlePass->addIdleObject(&recorder);
    }
}

class RunLoopService final : public FObject, public IPluginBase {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult initialize(FUnknown* context) override
    {
        if (!HostRunLoopAttachment::attach(context))
            return kResultFalse;
        events.mainThread = platform::currentThreadId();
        mainLoop = &platform::EventLoop::current();
        setTicking(true);
        return kResultOk;
    }

    tresult terminate() override
    {
        setTicking(false);
        FMessenger::instance()->cancelMessages(&recorder);
        mainLoop = nullptr;
        HostRunLoopAttachment::detach();
        return kResultOk;
    }
};

FUnknown* createService(void*)
{
    return static_cast<IPluginBase*>(new RunLoopService);
}

void registerService()
{
    ClassInfoRecord record;
    std::memset(&record, 0, sizeof record);
    kRunLoopServiceClassId.toTUID(record.cid);
    record.cardinality = 1;
    std::strncpy(record.category, "Service", sizeof record.category - 1);
    std::strncpy(record.name, "Run Loop Service", sizeof record.name - 1);
    CPluginFactory::registerClass(record, createService);
}

} // namespace

RUN_LOOP_MODULE_EXPORT IPluginFactory* GetPluginFactory()
{
    FactoryInfoRecord info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.vendor, "Quillmark Tests", sizeof info.vendor - 1);
    info.flags = FactoryInfoRecord::kUnicode;
    return CPluginFactory::acquire(info, registerService);
}

RUN_LOOP_MODULE_EXPORT RunLoopModuleEvents* GetRunLoopModuleEvents()
{
    return &events;
}

// Posts "Ping", which the idle pass delivers, and work to the main thread's loop, which
// its wake-up runs; the service must be initialized.
RUN_LOOP_MODULE_EXPORT void PostFromCallingThread()
{
    events.postingThread = platform::currentThreadId();
    FMessenger::instance()->postMessage(&recorder, new FMessage("Ping"));
    mainLoop->post([] {
        noteServed();
        ++events.postedWork;
    });
}

// Starts or stops the module's idle pass on the host's main thread.
RUN_LOOP_MODULE_EXPORT void SetTicking(bool ticking)
{
    setTicking(ticking);
}
