#pragma once

#include "extension/faderunit/tests/TestMixerObject.h"
#include "extension/settings/KIV_Setup.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/HostValueFactory.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMeterScale.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

// The host side that the channel displays use, for their tests and benchmarks.
namespace DisplayTestHost {

using namespace Quillmark;

using MixerObject = FaderUnitTest::MixerObject;

// The values of a channel that the displays read: "volume", its flags and "allMeter".
inline MixerObject* withDisplayValues(MixerObject* object)
{
    object->addInt("volume", 0, 100, 50);
    for (const char8* flag : { "selected", "solo", "soloDefeat", "listen" })
        object->addInt(flag, 0, 1, 0);
    object->keep("allMeter", adoptRef(new UFloatValue(0, 2))).setFloatValue(0, false);
    return object;
}

// The host context: the value factory, the update handler, the object tree with the setup
// model, the mixer and the control room, the meter scale (the level is the fraction) and the
// device-dependency registry.
class Host final : public FObject,
                   public IHostServiceDirectory,
                   public IHostObjectTree,
                   public TrackMixer::IMeterScale,
                   public IDeviceDependencyService {
    QM_REFCOUNT_METHODS(FObject)
public:
    // The mixer and the control room answer the values of a channel too.
    Host()
    {
        withDisplayValues(mixer.get());
        withDisplayValues(controlRoom.get());
    }

    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostServiceDirectory>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult lookupService(const FUID& iid, void** obj) override
    {
        if (iid == IUpdateHandler::iid)
            return UpdateHandler::instance()->queryInterface(iid, obj);
        if (answerInterface<IHostObjectTree>(iid, this, obj) || answerInterface<TrackMixer::IMeterScale>(iid, this, obj)
            || answerInterface<IDeviceDependencyService>(iid, this, obj))
            return kResultOk;
        return m_values.queryInterface(iid, obj);
    }
    tresult reserved1() override { return kNotImplemented; }
    tresult reserved2() override { return kNotImplemented; }
    tresult reserved3() override { return kNotImplemented; }
    FUnknown* findChild(const char8* name, int32) override
    {
        const std::string wanted(name);
        if (wanted == KIV_Setup::kRootName)
            return static_cast<kiv_setup::IKIV_Setup*>(setup.get());
        if (wanted == "Mixer")
            return static_cast<TrackMixer::IMixerObject*>(mixer.get());
        if (wanted == "PLX Control Room")
            return static_cast<TrackMixer::IMixerObject*>(controlRoom.get());
        return nullptr;
    }
    double fractionOfLevel(double level, int32 scale) override { return scale == kDisplayBar ? level : 0; }
    tresult addDeviceDependent(IDeviceDependent* dependent) override
    {
        dependents.push_back(dependent);
        return kResultOk;
    }
    tresult removeDeviceDependent(IDeviceDependent* dependent) override
    {
        std::erase(dependents, dependent);
        return kResultOk;
    }

    MixerObject* addChannel(const char8* name, const char8* type)
    {
        return withDisplayValues(mixer->addChild(name, type));
    }

    OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    OPtr<MixerObject> mixer = adoptRef(new MixerObject("Mixer", "Mixer"));
    OPtr<MixerObject> controlRoom = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    std::vector<IDeviceDependent*> dependents;

private:
    HostValueFactory m_values;
};

} // namespace DisplayTestHost
