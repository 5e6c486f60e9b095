#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/components/PluginFactoryRecords.h"

namespace Quillmark {

// The class factory of a plug-in module, returned by its export "GetPluginFactory": it
// describes itself and its classes and creates instances by class id.
class IPluginFactory : public FUnknown {
public:
    static constexpr FUID iid { 0x7A4D811C, 0x52114A1F, 0xAED9D2EE, 0x0B43BF9F };

    virtual tresult queryFactoryInfo(FactoryInfoRecord* info) = 0;
    virtual int32 countRegisteredClasses() = 0;
    virtual tresult queryClassInfo(int32 index, ClassInfoRecord* info) = 0;
    // The new object's interface iid, with one reference for the caller, into *obj.
    virtual tresult createClassInstance(const char8* cid, const char8* iid, void** obj) = 0;

protected:
    ~IPluginFactory() = default;
};

} // namespace Quillmark
