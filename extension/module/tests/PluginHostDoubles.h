/*
 * Stands in for the host application when the extension's objects run under test. TestHost answers
 * queryInterface for the directory, the application info and the run loop, and lookupService for
 * the services, handing out itself or its own members. What the extension registers lands in
 * public containers that a test reads directly, while idle() and triggerUpdates() call back into
 * the registered objects. Time in TestClock moves just when a test or sleep() moves it. There is
 * no locking, so calls must not overlap between threads.
 */
#pragma once

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostApplicationInfo.h"
#include "base/modules/host/IHostAttributeAccess.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostClassService.h"
#include "base/modules/host/IHostIdleService.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostProjectRegistry.h"
#include "base/modules/host/IHostRunLoop.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostShutdownGate.h"
#include "base/modules/host/IHostValueStore.h"
#include "base/modules/host/IProjectNotification.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/idle/IIdleHandler.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace PluginTest {

using namespace Quillmark;

// An object that offers nothing but its identity: an attribute container, an audio system.
class TestAudioSystem : public IHostAudioSystem {
public:
    // Lives on the test's stack: references are not counted.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // An interface that matches neither leaves *obj null, so a caller that tests the pointer
        // instead of the result sees the refusal too.
        if (answerInterface<IHostAudioSystem>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
};

// A host project with a sample rate the test sets.
class TestProject : public IHostProject {
public:
    // Lives on the test's stack: references are not counted.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostProject>(iid, this, obj) || answerInterface<FUnknown>(iid, this, obj))
            return kResultOk;
        *obj = nullptr;
        return kNoInterface;
    }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    float sampleRate() override { return rate; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }
    tresult reserved13() override { return kNotImplemented; }
    IHostObjectList* getObjectList(int32) override { return nullptr; }

    // Read afresh by each sampleRate() call, so a change made by the test shows at the next call.
    float rate = 48000;
};

// The host's run loop: it keeps the registrations and serves nothing.
class TestRunLoop : public IHostRunLoop {
public:
    // Refuses every interface, even IHostRunLoop itself; the extension gets the run loop through
    // TestHost::queryInterface.
    tresult queryInterface(const FUID&, void** obj) override
    {
        *obj = nullptr;
        return kNoInterface;
    }
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }
    // Drops the callback and keeps descriptor and context, so a registered descriptor is never
    // served. Registering the same pair twice makes two entries.
    tresult registerDescriptor(int32 descriptor, int32, Callback, void* context) override
    {
        descriptors.emplace_back(descriptor, context);
        return kResultOk;
    }
    tresult unregisterDescriptor(int32 descriptor, void* context) override
    {
        // Both values must match, and every equal entry goes: with (5, a) registered twice, one
        // call removes both and succeeds, while (5, b) removes nothing and gives kResultFalse.
        return std::erase(descriptors, std::pair(descriptor, context)) ? kResultOk : kResultFalse;
    }
    // Timers are accepted and forgotten: none ever fires, and removing one that was never added
    // succeeds as well.
    tresult addTimer(int32, Callback, void*) override { return kResultOk; }
    tresult removeTimer(Callback, void*) override { return kResultOk; }

    std::vector<std::pair<int32, void*>> descriptors;
};

// The host: its context and every service the extension's objects look up, each of which
// a test can withhold. It records registrations, the private instances it made and
// destroyed, dependents, and attributes by container and key.
class TestHost : public IHostServiceDirectory,
                 public IHostApplicationInfo,
                 public IHostProjectRegistry,
                 public IHostIdleService,
                 public IHostClassService,
                 public IHostShutdownGate,
                 public IUpdateHandler,
                 public IHostValueStore,
                 public IHostAttributeAccess {
public:
    // Lives on the test's stack: references are not counted.
    uint32 addRef() override { return 1; }
    uint32 release() override { return 1; }

    // The object handed to initialize.
    FUnknown* context() { return static_cast<IHostServiceDirectory*>(this); }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The cast comes before the pointer is stored as void*, because each base has its own
        // address within TestHost; storing plain this would give the caller the wrong interface.
        // The withheld list plays no part here, just the two offers flags.
        if (iid == IHostServiceDirectory::iid && offersDirectory)
            return answer(static_cast<IHostServiceDirectory*>(this), obj);
        if (iid == IHostApplicationInfo::iid)
            return answer(static_cast<IHostApplicationInfo*>(this), obj);
        if (iid == IHostRunLoop::iid && offersRunLoop)
            return answer(static_cast<IHostRunLoop*>(&runLoop), obj);
        *obj = nullptr;
        return kNoInterface;
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        // Checked before the matches below, so a listed id is refused even though the host
        // implements it. The list is read at each lookup: a service handed out earlier keeps
        // working after it is withheld.
        if (std::find(withheld.begin(), withheld.end(), iid) != withheld.end()) {
            *obj = nullptr;
            return kNoInterface;
        }
        if (iid == IHostAudioSystem::iid)
            return answer(static_cast<IHostAudioSystem*>(&audioSystem), obj);
        if (iid == IHostProjectRegistry::iid)
            return answer(static_cast<IHostProjectRegistry*>(this), obj);
        if (iid == IHostIdleService::iid)
            return answer(static_cast<IHostIdleService*>(this), obj);
        if (iid == IHostClassService::iid)
            return answer(static_cast<IHostClassService*>(this), obj);
        if (iid == IHostShutdownGate::iid)
            return answer(static_cast<IHostShutdownGate*>(this), obj);
        if (iid == IUpdateHandler::iid)
            return answer(static_cast<IUpdateHandler*>(this), obj);
        if (iid == IHostValueStore::iid)
            return answer(static_cast<IHostValueStore*>(this), obj);
        if (iid == IHostAttributeAccess::iid)
            return answer(static_cast<IHostAttributeAccess*>(this), obj);
        *obj = nullptr;
        return kNoInterface;
    }

    // The reserved slots of every service.
    tresult reserved1() override { return kNotImplemented; }
    // One override fills the slot of this name in each base that declares it with this signature.
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    tresult reserved4() override { return kNotImplemented; }
    tresult reserved5() override { return kNotImplemented; }
    tresult reserved6() override { return kNotImplemented; }
    tresult reserved7() override { return kNotImplemented; }
    tresult reserved8() override { return kNotImplemented; }
    tresult reserved9() override { return kNotImplemented; }
    tresult reserved10() override { return kNotImplemented; }
    tresult reserved11() override { return kNotImplemented; }
    tresult reserved12() override { return kNotImplemented; }

    // Hands out the test's own pointer without a copy, so a replacement name must outlive its
    // users.
    const char8* getApplicationName() override { return applicationName; }
    const char8* getApplicationVersion() override { return "9.5.50"; }

    FUnknown* getActiveProject() override { return nullptr; }
    tresult addProjectNotification(IProjectNotification* notification) override
    {
        // A bare pointer is kept, without a reference, and a duplicate is kept twice.
        notifications.push_back(notification);
        return kResultOk;
    }
    tresult removeProjectNotification(IProjectNotification* notification) override
    {
        return removeFrom(notifications, notification);
    }

    tresult addIdleHandler(IIdleHandler* handler) override
    {
        idleHandlers.push_back(handler);
        return kResultOk;
    }
    tresult removeIdleHandler(IIdleHandler* handler) override { return removeFrom(idleHandlers, handler); }
    // One idle call to every handler.
    void idle()
    {
        // Walks a copy, so a handler may add or remove handlers from within onIdle(). One added
        // during the pass is first called in the next; one removed during the pass is still called
        // in this one and must stay alive until it ends.
        for (IIdleHandler* handler : std::vector<IIdleHandler*>(idleHandlers))
            handler->onIdle();
    }

    InstanceHandle createPrivateInstance(const char8* cid, int32, int32) override
    {
        // The handle is a running number, not an address: the first is 1, so no handle is zero,
        // and nothing may dereference it.
        auto handle = reinterpret_cast<InstanceHandle>(++madeInstances);
        instances[handle] = FUID(cid);
        return handle;
    }
    tresult destroyPrivateInstance(InstanceHandle handle) override
    {
        // Reads the class id before the entry is erased. An unknown handle, or one destroyed
        // twice, makes at() throw and so fails the test.
        destroyed.push_back(instances.at(handle));
        instances.erase(handle);
        return kResultOk;
    }
    // How many live instances the host keeps of the class.
    int32 instancesOf(const FUID& cid) const
    {
        // Counts live entries: after two creations of a class and one destruction the answer is 1.
        return int32(std::count_if(instances.begin(), instances.end(), [&](const auto& entry) { return entry.second == cid; }));
    }

    bool mayTerminate() override { return terminationAllowed; }

    tresult addDependent(FUnknown* object, IDependent* dependent) override
    {
        // A pair added twice is updated twice per trigger and needs two removals by object.
        dependents.emplace_back(object, dependent);
        return kResultOk;
    }
    // A null object: the dependent everywhere.
    tresult removeDependent(FUnknown* object, IDependent* dependent) override
    {
        // A dependent registered for objects a and b loses both entries with null, but just one
        // entry when a is named.
        if (!object)
            return std::erase_if(dependents, [&](const auto& entry) { return entry.second == dependent; })
                ? kResultOk
                : kResultFalse;
        return removeFrom(dependents, std::make_pair(object, dependent));
    }
    tresult triggerUpdates(FUnknown* object, int32 message) override
    {
        // The copy lets update() change the dependents without upsetting the loop; a dependent
        // removed meanwhile still gets its call. Objects are compared by address, so the trigger
        // must pass the same FUnknown pointer as the registration.
        for (const auto& [watched, dependent] : std::vector(dependents)) {
            if (watched == object)
                dependent->update(object, message);
        }
        return kResultOk;
    }
    // Delivers before it returns, so a test has no message queue to pump for deferred updates.
    tresult deferUpdates(FUnknown* object, int32 message) override { return triggerUpdates(object, message); }

    tresult getInt(const char8* section, const char8* key, int32* value) override
    {
        // Section and key are joined by a slash: a test stores section "Window", key "Width" under
        // "Window/Width". When nothing is found, *value keeps what the caller put there.
        auto found = storedValues.find(std::string(section) + "/" + key);
        if (found == storedValues.end())
            return kResultFalse;
        *value = found->second;
        return kResultOk;
    }

    tresult setIntAttribute(FUnknown* container, const char8* key, int32 value) override
    {
        // Overwrites an earlier value. The container counts by its address, while the key's text
        // is copied, so the caller's buffer may go.
        attributes[{ container, key }] = value;
        return kResultOk;
    }
    bool getIntAttribute(FUnknown* container, const char8* key, int32* value) override
    {
        // find() adds no entry for a missing attribute, so asking leaves the map unchanged, and
        // *value is then untouched.
        auto found = attributes.find({ container, key });
        if (found == attributes.end())
            return false;
        *value = found->second;
        return true;
    }

    bool offersDirectory = true;
    bool offersRunLoop = true;
    TestRunLoop runLoop;
    const char8* applicationName = "Lumbra";
    // Interface ids that lookupService refuses; empty means that all the services are offered.
    std::vector<FUID> withheld;
    bool terminationAllowed = true;
    TestAudioSystem audioSystem;
    std::vector<IProjectNotification*> notifications;
    std::vector<IIdleHandler*> idleHandlers;
    std::map<InstanceHandle, FUID> instances;
    std::vector<FUID> destroyed;
    std::vector<std::pair<FUnknown*, IDependent*>> dependents;
    // Filled by the test, as the host itself has no call that writes it.
    std::map<std::string, int32> storedValues;
    std::map<std::pair<FUnknown*, std::string>, int32> attributes;

private:
    // The type of face decides which base's address is stored, so callers cast first. No reference
    // is added.
    template<class I>
    static tresult answer(I* face, void** obj)
    {
        *obj = face;
        return kResultOk;
    }
    template<class List, class Item>
    static tresult removeFrom(List& list, const Item& item)
    {
        // Removes the first equal item and leaves later duplicates. The test for end() must come
        // before erase(), which may not be given end().
        auto found = std::find(list.begin(), list.end(), item);
        if (found == list.end())
            return kResultFalse;
        list.erase(found);
        return kResultOk;
    }

    // Never lowered, so the handle of a destroyed instance is not given out again.
    intptr_t madeInstances = 0;
};

// The process clock as the test sets it.
class TestClock : public IIdleClock {
public:
    int32 ticks() override { return now; }
    // Returns at once and advances the clock instead: from 1000, sleep(50) makes ticks() answer
    // 1050.
    void sleep(int32 milliseconds) override { now += milliseconds; }

    int32 now = 1000;
};

} // namespace PluginTest
