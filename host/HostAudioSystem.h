#pragma once

#include "host/HostObject.h"

#include "base/modules/host/IHostAudioDevice.h"
#include "base/modules/host/IHostAudioSystem.h"

#include <string>

namespace hostsim {

// The host's audio system: an object of the tree that modules watch for its change message,
// with the driver name of its current device, which a test or a script sets.
class HostAudioSystem final : public HostObject,
                              public Quillmark::IHostAudioSystem,
                              public Quillmark::IHostAudioDevice {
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
            || Quillmark::answerInterface<Quillmark::IHostAudioDevice>(iid, this, obj))
            return Quillmark::kResultOk;
        return HostObject::queryInterface(iid, obj);
    }

    void setDeviceName(std::u16string name) { m_deviceName = std::move(name); }
    const Quillmark::char16* getDeviceName() override { return m_deviceName.c_str(); }

private:
    std::u16string m_deviceName;
};

} // namespace hostsim
