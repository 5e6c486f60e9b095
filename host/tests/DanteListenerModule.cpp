// A module for the host's tests that listens to the Dante module as the console extension
// will: its service finds the Dante server through the host's object registry by the
// printed class id of the module accessor, takes the handler from the registered module
// and adds its listener, which records what it hears and, with QM_DANTE_LISTENER_PRINT set
// in the environment, prints it with the device list (the demonstration).

#include "DanteListenerModule.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/components/CPluginFactory.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "dante/wrapper/INotification.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

// C linkage keeps the name plain for a lookup by name, and default visibility exports it even when
// the build hides symbols.
#define DANTE_LISTENER_EXPORT extern "C" __attribute__((visibility("default")))

using namespace Quillmark;

namespace {

// One log per loaded module, shared by the listener, the service and DanteListenerHeard. Here its
// lock is taken for notes only; initialize and terminate write failure, leave and serverReady
// without it.
DanteListenerLog g_log;

class Listener final : public Dante::INotification {
public:
    void notify(const char* text, std::int32_t code, std::int64_t value1, std::int64_t value2) override
    {
        // Null text is kept as empty; the thread id tells the reader on which thread the server
        // called.
        DanteListenerNote note { text ? text : "", code, value1, value2, {}, std::this_thread::get_id() };
        if (code == Dante::kInterfacesChanged && value1)
            note.primary = reinterpret_cast<const char16_t*>(value1);
        // A terminated module's handler must not be called again: with null here, terminate skips
        // removeListener and print skips the device list.
        if (code == Dante::kModuleAnnouncement && value1 == Dante::kModuleTerminated)
            handler = nullptr;
        // Printed before the lock is taken, so print's calls into the handler do not run while
        // g_log.lock is held.
        if (std::getenv("QM_DANTE_LISTENER_PRINT"))
            print(note);
        std::lock_guard guard(g_log.lock);
        g_log.notes.push_back(note);
    }
    void print(const DanteListenerNote& note) const
    {
        std::printf("dante: code %d %s %lld %lld\n", note.code, note.text.c_str(), static_cast<long long>(note.value1),
            static_cast<long long>(note.value2));
        if (note.code == Dante::kDeviceActive && handler) {
            for (Quillmark::int32 i = 0; i < handler->getDeviceCount(); ++i) {
                const char* name = handler->getDeviceName(i);
                std::printf("dante: device %s kind %d, %u receive and %u transmit channels\n", name,
                    handler->getDeviceKind(name), handler->getChannelCount(name, true),
                    handler->getChannelCount(name, false));
            }
        }
        std::fflush(stdout);
    }
    Dante::IHandler2* handler = nullptr;
};

class ListenerService final : public FObject, public IPluginBase {
public:
    QM_REFCOUNT_METHODS(FObject)
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IPluginBase>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    tresult initialize(FUnknown* context) override
    {
        // The service reports kResultOk even when find fails; the reader learns of it from
        // g_log.failure, which is empty on success.
        g_log.failure = find(context);
        return kResultOk;
    }
    tresult terminate() override
    {
        // Both functions hold the handler's pointer, and leave also this service, so they go
        // first. Then the listener leaves the server, and only after that is the accessor released
        // through which the handler was reached. The null checks let this run after a find that
        // stopped halfway.
        g_log.leave = nullptr;
        g_log.serverReady = nullptr;
        if (m_listener.handler)
            m_listener.handler->removeListener(&m_listener);
        m_listener.handler = nullptr;
        if (m_accessor)
            m_accessor->release();
        m_accessor = nullptr;
        return kResultOk;
    }

private:
    // The five steps; an empty text when the listener was added.
    std::string find(FUnknown* context)
    {
        char8 uid[33];
        Extension::kDanteModuleAccessorClass.toString(uid);
        OPtr<IHostServiceDirectory> directory = adoptRef(queryInterfaceOf<IHostServiceDirectory>(context));
        void* found = nullptr;
        if (!directory || directory->lookupService(IComponentRegistry::iid, &found) != kResultOk)
            return "no plug-in registry";
        OPtr<IComponentRegistry> registry = adoptRef(static_cast<IComponentRegistry*>(found));
        using Accessor = Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>;
        FUnknown* made = registry->createComponent("UID", uid, nullptr);
        // The query gives the accessor a reference of its own, so the component can go back to the
        // registry at once. On a later failure it stays in m_accessor for terminate to release.
        m_accessor = queryInterfaceOf<Accessor>(made);
        if (made)
            registry->releaseComponent(made);
        if (!m_accessor)
            return "no module accessor";
        OPtr<IPluginBase> base = adoptRef(queryInterfaceOf<IPluginBase>(m_accessor));
        if (!base || base->initialize(context) != kResultOk)
            return "the accessor refused";
        // Only recorded for the reader of the log: the outcome does not stop the search.
        g_log.moduleNullBeforeListening = m_accessor->getModule(-1) == nullptr;
        Extension::IModule* module = m_accessor->getModule(0);
        void* handler = nullptr;
        void* handler2 = nullptr;
        if (!module || !module->getHandler(&handler, Extension::kHandlerDante)
            || !module->getHandler(&handler2, Extension::kHandlerDante2))
            return "no handler";
        // Set before addListener, so that a kDeviceActive heard during that call can already list
        // the devices.
        m_listener.handler = static_cast<Dante::IHandler2*>(handler2);
        m_listener.handler->addListener(&m_listener);
        m_listener.handler->addListener(&m_listener);
        Dante::IHandler2* server = m_listener.handler;
        // server is a copy: a termination notice clears m_listener.handler but not these
        // functions, so they may be called only while the server is still there.
        g_log.leave = [this, server] { server->removeListener(&m_listener); };
        g_log.serverReady = [server] { return server->isReady(); };
        return {};
    }

    // The server is given this member's address, so the service must live until the listener is
    // removed.
    Listener m_listener;
    Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>* m_accessor = nullptr;
};

FUnknown* createListenerService(void*)
{
    return static_cast<IPluginBase*>(new ListenerService);
}

void registerListenerClasses()
{
    ClassInfoRecord record;
    // Zeroed first because strncpy stops one short of each field's end: the last byte stays zero
    // and ends even a text that was cut.
    std::memset(&record, 0, sizeof record);
    FUID(0x5E1F3A20, 0x7C2B4D11, 0x9A0E6B3C, 0x2F8D4E71).toTUID(record.cid);
    record.cardinality = 1;
    std::strncpy(record.category, "Service", sizeof record.category - 1);
    std::strncpy(record.name, "Dante Listener", sizeof record.name - 1);
    CPluginFactory::registerClass(record, createListenerService);
}

} // namespace

DANTE_LISTENER_EXPORT bool InitDll()
{
    return true;
}

DANTE_LISTENER_EXPORT bool ExitDll()
{
    return true;
}

DANTE_LISTENER_EXPORT IPluginFactory* GetPluginFactory()
{
    FactoryInfoRecord info;
    std::memset(&info, 0, sizeof info);
    std::strncpy(info.vendor, "Quillmark Tests", sizeof info.vendor - 1);
    info.flags = FactoryInfoRecord::kUnicode;
    // The registration function is handed over here; InitDll registers nothing.
    return CPluginFactory::acquire(info, &registerListenerClasses);
}

// The log is part of the module, so the pointer holds only while the module stays loaded. Read
// notes under the log's lock, since notify may be adding to them.
DANTE_LISTENER_EXPORT DanteListenerLog* DanteListenerHeard()
{
    return &g_log;
}
