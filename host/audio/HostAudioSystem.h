#pragma once

#include "host/objects/HostObject.h"
#include "host/objects/HostRegistrations.h"

#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostAudioSystem.h"
#include "base/modules/host/IHostDeviceChangeRegistry.h"
#include "base/modules/host/IHostSampleRate.h"

#include <string>

namespace hostsim {

// The host's audio system: an object of the tree that modules watch for its change message,
// with the driver name and the sample rate of its current device, which a test or a script
// sets. As the
// device-change registry it tells its dependents (not held; one added twice is told twice)
// when the device changes.
class HostAudioSystem final : public HostObject,
                              public Quillmark::IHostAudioSystem,
                              public Quillmark::IHostAudioDevice,
                              public Quillmark::IHostDeviceChangeRegistry,
                              public Quillmark::IHostSampleRate {
    QM_CLASS(HostAudioSystem, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    explicit HostAudioSystem(std::string name)
        : HostObject(std::move(name))
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostAudioSystem>(iid, this, obj)
            || Quillmark::answerInterface<Quillmark::IHostAudioDevice>(iid, this, obj)
            || Quillmark::answerInterface<Quillmark::IHostDeviceChangeRegistry>(iid, this, obj)
            || Quillmark::answerInterface<Quillmark::IHostSampleRate>(iid, this, obj))
            return Quillmark::kResultOk;
        return HostObject::queryInterface(iid, obj);
    }

    void setDeviceName(std::u16string name) { m_deviceName = std::move(name); }
    const Quillmark::char16* getDeviceName() override { return m_deviceName.c_str(); }
    // The device's rate in Hz; 0 (the start) for a device without one.
    void setSampleRate(double rate) { m_sampleRate = rate; }
    Quillmark::tresult getSampleRate(double* rate) override
    {
        if (!rate)
            return Quillmark::kInvalidArgument;
        if (m_sampleRate <= 0)
            return Quillmark::kResultFalse;
        *rate = m_sampleRate;
        return Quillmark::kResultOk;
    }

    // kInvalidArgument for null; removing one that is not there answers kResultFalse.
    Quillmark::tresult addAudioDeviceDependent(Quillmark::IAudioDeviceDependent* dependent) override
    {
        return m_dependents.add(dependent);
    }
    Quillmark::tresult removeAudioDeviceDependent(Quillmark::IAudioDeviceDependent* dependent) override
    {
        return m_dependents.remove(dependent);
    }
    // Answers how many were told.
    int notifyDeviceChanged()
    {
        return m_dependents.callEach([](Quillmark::IAudioDeviceDependent& dependent) { dependent.deviceChanged(); });
    }

private:
    std::u16string m_deviceName;
    double m_sampleRate = 0;
    HostRegistrations<Quillmark::IAudioDeviceDependent, Quillmark::IAudioDeviceDependent*> m_dependents;
};

} // namespace hostsim
