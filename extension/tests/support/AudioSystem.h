#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAudioSystem.h"

namespace ExtensionTest {

using namespace Quillmark;

// The host's audio system, which offers nothing but its identity: dependents watch its
// IHostAudioSystem face.
class AudioSystem : public FObject, public IHostAudioSystem {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostAudioSystem>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }

    FUnknown* face() { return static_cast<IHostAudioSystem*>(this); }
};

} // namespace ExtensionTest
