#pragma once

#include "host/HostObject.h"

#include "base/modules/host/IHostAudioSystem.h"

namespace hostsim {

// The host's audio system: an object of the tree that modules watch for its change message.
class HostAudioSystem final : public HostObject, public Quillmark::IHostAudioSystem {
    QM_CLASS(HostAudioSystem, HostObject)
    QM_REFCOUNT_METHODS(HostObject)
public:
    explicit HostAudioSystem(std::string name)
        : HostObject(std::move(name))
    {
    }

    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostAudioSystem>(iid, this, obj))
            return Quillmark::kResultOk;
        return HostObject::queryInterface(iid, obj);
    }
};

} // namespace hostsim
