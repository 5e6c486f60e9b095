#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostApplicationInfo.h"

namespace ExtensionTest {

using namespace Quillmark;

// The host application's name and version, a face of the host context.
class ApplicationInfo : public FObject, public IHostApplicationInfo {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostApplicationInfo>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    const char8* getApplicationName() override { return name; }
    const char8* getApplicationVersion() override { return version; }

    const char8* name = "Lumbra";
    const char8* version = "9.5.50";
};

} // namespace ExtensionTest
