/*
 * Answers the rack's requests to the Dante module from plain public fields. Control enters through
 * createComponent, which makes an Accessor; the accessor's module 0 is the registry object itself,
 * and getHandler hands that same object out again as the handler. Queries read devices and
 * rxChannelNames at the moment of the call, while requests such as identifyDevice,
 * configureInterfaces and unlockConfig are only recorded or counted for the test to inspect.
 * Events run the other way, from deliver to the registered listeners. Strings go out as pointers
 * into the fields, so a test that changes a field can invalidate pointers handed out earlier.
 */
#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/components/IComponentRegistry.h"
#include "base/modules/components/IPluginBase.h"
#include "base/modules/headamp/IHandler2.h"
#include "base/modules/headamp/IModuleAccessor.h"
#include "dante/wrapper/INotification.h"

#include <algorithm>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace IoUnitTest {

using namespace Quillmark;

// The Dante module as the racks reach it, for the I/O units' tests: the host's component
// registry makes its accessor by the printed class id, whose module 0 hands out a handler
// over the devices the test lists. The test offers the registry to the host as
// IComponentRegistry.
class FakeDanteModule final : public FObject,
                              public IComponentRegistry,
                              public Extension::IModule,
                              public Dante::IHandler2 {
    QM_REFCOUNT_METHODS(FObject)
public:
    // What one receive channel is subscribed to. Its position in Device::receives is the channel
    // number, counted from 0.
    struct Receive {
        std::string device;
        std::string channel;
    };
    struct Device {
        std::string name;
        int32 kind;
        // Active by default, so a device listed with just a name and a kind is active and has no
        // receive channels.
        bool active { true };
        std::vector<Receive> receives;
    };

    std::vector<Device> devices;
    struct Configuration {
        std::u16string primary;
        bool secondary;
        bool lock;
    };

    // Plain pointers without a counted reference: a listener has to remove itself before it is
    // destroyed, or the next deliver calls a dead object.
    std::vector<Dante::INotification*> listeners;
    // The devices asked to identify themselves, the status checks asked for, and the names
    // of receive channels by device and channel.
    std::vector<std::string> identified;
    int statusChecks = 0;
    std::map<std::pair<std::string, int32>, std::string> rxChannelNames;
    int unlocks = 0;
    // Only the number of interfaces can be set; getInterfaceName answers null for each index.
    uint16 interfaceCount = 0;
    std::vector<Configuration> configured;

    // Delivers an event to the listeners, as the module does in the host's idle time.
    void deliver(const char* text, std::int32_t code, std::int64_t value1 = 0, std::int64_t value2 = 0)
    {
        // The loop runs over a copy, because a listener may add or remove listeners inside notify,
        // which would invalidate iterators of the member. A listener removed during the round is
        // still called from the copy and must stay alive until the round ends; one added during it
        // waits for the next event.
        for (Dante::INotification* listener : std::vector(listeners))
            listener->notify(text, code, value1, value2);
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        // The class itself adds only the registry interface here. The module and handler sides are
        // reached through getModule and getHandler, not by query.
        if (answerInterface<IComponentRegistry>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    // IComponentRegistry: "UID" with the accessor's printed class id makes an accessor.
    int32 countComponents(const char8*) override { return 0; }
    const char8* getComponentName(const char8*, int32) override { return nullptr; }
    FUnknown* createComponent(const char8* type, const char8* name, void*) override
    {
        char8 uid[33];
        Extension::kDanteModuleAccessorClass.toString(uid);
        // The null checks have to come first, since building a std::string from null is undefined.
        // Both texts must match exactly, including case.
        if (!type || !name || std::string(type) != "UID" || std::string(name) != uid)
            return nullptr;
        // The cast picks one base as the path to FUnknown. The caller owns the new accessor and
        // gives it back through releaseComponent.
        return static_cast<IPluginBase*>(new Accessor(*this));
    }
    tresult releaseComponent(FUnknown* instance) override
    {
        if (!instance)
            return kInvalidArgument;
        instance->release();
        return kResultOk;
    }
    tresult registerFactoryClasses(IPluginFactory*, FUnknown*) override { return kNotImplemented; }

    // Extension::IModule
    int32 getTypeId() override { return Extension::kModuleTypeDanteServer; }
    int32 getInstanceNumber() override { return 0; }
    // Both handler kinds lead to the same object. The pointer is cast to the handler interface
    // before it becomes void*, because the receiver can only cast it back correctly from that
    // base's address. No reference is added, and on refusal the out parameter is left untouched.
    bool getHandler(void** out, int32 kind) override
    {
        if (!out || (kind != Extension::kHandlerDante && kind != Extension::kHandlerDante2))
            return false;
        *out = static_cast<Dante::IHandler2*>(this);
        return true;
    }

    // Dante::IHandler2 over the devices.
    void addListener(Dante::INotification* listener) override { listeners.push_back(listener); }
    // Erases each entry equal to the pointer, so a listener that was added twice is gone after one
    // removal, and an unknown one changes nothing.
    void removeListener(Dante::INotification* listener) override { std::erase(listeners, listener); }
    void requestStatusCheck() override { ++statusChecks; }
    int32 getDeviceCount() override { return int32(devices.size()); }
    const char* getDeviceName(int32 index) override
    {
        return index >= 0 && index < getDeviceCount() ? devices[size_t(index)].name.c_str() : nullptr;
    }
    bool isDeviceActive(const char* name) override { return device(name) && device(name)->active; }
    int32 getDeviceKind(const char* name) override { return device(name) ? device(name)->kind : 0; }
    const char* getDeviceModelId(const char*) override { return nullptr; }
    uint16 getChannelCount(const char* name, bool receive) override
    {
        // Only receive channels are modelled: the transmit count is 0 even for a listed device.
        return receive && device(name) ? uint16(device(name)->receives.size()) : 0;
    }
    const char* getChannelConnectedTo(const char*, int32) override { return nullptr; }
    const char* getSubscribedDevice(const char* name, int32 channel) override
    {
        // Null means an unlisted device or a channel out of range. A channel that exists but has
        // an empty entry gives an empty string instead.
        const Receive* found = receive(name, channel);
        return found ? found->device.c_str() : nullptr;
    }
    const char* getSubscribedChannel(const char* name, int32 channel) override
    {
        const Receive* found = receive(name, channel);
        return found ? found->channel.c_str() : nullptr;
    }
    uint8 getChannelStatus(const char*, int32) override { return 0; }
    uint8 getChannelAvail(const char*, int32) override { return 0; }
    uint8 getChannelActive(const char*, int32) override { return 0; }
    const char* getRxChannelName(const char* name, int32 channel) override
    {
        // The names are kept apart from devices, so a test can name a channel of a device it has
        // not listed, and a listed channel has no name until one is entered here.
        const auto found = rxChannelNames.find({ name ? name : "", channel });
        return found == rxChannelNames.end() ? nullptr : found->second.c_str();
    }
    // Subscribing and renaming are refused with -1 and leave the fields as they are, unlike the
    // recorded requests below, which answer 0.
    int32 setSubscription(const char*, int32, const char*, const char*) override { return -1; }
    int32 setChannelName(const char*, int32, const char*) override { return -1; }
    int32 identifyDevice(const char* name) override
    {
        identified.emplace_back(name ? name : "");
        return 0;
    }
    uint16 getInterfaceCount() override { return interfaceCount; }
    const char16* getInterfaceName(int32) override { return nullptr; }
    int32 configureInterfaces(const char16* primary, const char16* secondary, bool lock) override
    {
        // For the secondary interface only the presence of a pointer is kept, so an empty but
        // non-null name still counts as true.
        configured.push_back({ primary ? primary : u"", secondary != nullptr, lock });
        return 0;
    }
    bool isConfigLocked() override { return false; }
    int32 lockConfig() override { return 0; }
    int32 unlockConfig() override
    {
        ++unlocks;
        return 0;
    }
    const char16* getCurrentInterfaceName(bool) override { return nullptr; }
    bool isReady() override { return true; }

private:
    // Counts its own references but holds the module by plain reference, so the module must
    // outlive each accessor made from it.
    class Accessor final : public FObject,
                           public IPluginBase,
                           public Extension::IModuleAccessor<Extension::kModuleTypeDanteServer> {
        QM_REFCOUNT_METHODS(FObject)
    public:
        explicit Accessor(FakeDanteModule& module)
            : m_module(module)
        {
        }
        tresult queryInterface(const FUID& iid, void** obj) override
        {
            if (answerInterface<IPluginBase>(iid, this, obj)
                || answerInterface<Extension::IModuleAccessor<Extension::kModuleTypeDanteServer>>(iid, this, obj))
                return kResultOk;
            return FObject::queryInterface(iid, obj);
        }
        tresult initialize(FUnknown*) override { return kResultOk; }
        tresult terminate() override { return kResultOk; }
        Extension::IModule* getModule(int32 index) override { return index == 0 ? &m_module : nullptr; }

    private:
        FakeDanteModule& m_module;
    };

    Device* device(const char* name)
    {
        // With duplicate names the first device wins. The result points into devices, so adding or
        // removing devices can leave it dangling.
        auto found = std::find_if(devices.begin(), devices.end(), [name](const Device& d) { return d.name == name; });
        return name && found != devices.end() ? &*found : nullptr;
    }
    const Receive* receive(const char* name, int32 channel)
    {
        Device* found = device(name);
        // With two receives, channels 0 and 1 give entries, while 2 and -1 give null.
        return found && channel >= 0 && channel < int32(found->receives.size()) ? &found->receives[size_t(channel)]
                                                                                : nullptr;
    }
};

} // namespace IoUnitTest
