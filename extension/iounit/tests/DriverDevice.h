#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostAudioDevice.h"

#include <string>

namespace IoUnitTest {

// The host's current audio driver, for the tests on the extension's test host: the test
// names it.
class DriverDevice final : public Quillmark::FObject, public Quillmark::IHostAudioDevice {
    QM_REFCOUNT_METHODS(FObject)
public:
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override
    {
        if (Quillmark::answerInterface<Quillmark::IHostAudioDevice>(iid, this, obj))
            return Quillmark::kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    const Quillmark::char16* getDeviceName() override { return name.c_str(); }

    std::u16string name;
};

} // namespace IoUnitTest
