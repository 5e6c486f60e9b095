#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/components/PluginFactoryRecords.h"
#include "base/modules/headamp/IPRAM_PrmAccessor.h"
#include "base/modules/host/IHostClassList.h"
#include "base/modules/host/IHostServiceDirectory.h"

namespace PRAM {

// The head-amp module's parameter accessor as the host's class list makes it: the class
// named IPRAM_PrmAccessor::kClassName, created by its class id. Null without the class
// list, the class or an instance. Main thread only.
inline Quillmark::OPtr<IPRAM_PrmAccessor> findPrmAccessor(Quillmark::IHostServiceDirectory* hostContext)
{
    using namespace Quillmark;
    OPtr<IHostClassList> classes = lookupHostService<IHostClassList>(hostContext);
    if (!classes)
        return nullptr;
    const int32 count = classes->countClasses();
    for (int32 index = 0; index < count; ++index) {
        ClassInfoWideRecord info {};
        if (classes->getClassInfo(index, &info) != kResultOk || !(fieldText(info.name) == IPRAM_PrmAccessor::kClassName))
            continue;
        TUID classId;
        IPRAM_PrmAccessor::iid.toTUID(classId);
        void* made = nullptr;
        if (classes->createInstance(index, classId, classId, &made) != kResultOk || !made)
            return nullptr;
        return OPtr<IPRAM_PrmAccessor>(static_cast<IPRAM_PrmAccessor*>(made), Adopt);
    }
    return nullptr;
}

} // namespace PRAM
