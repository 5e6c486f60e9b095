#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/components/PluginFactoryRecords.h"

namespace Quillmark {

// The host's list of the classes it can create: those of the modules it loaded, in the
// order they were loaded, then those the host offers itself. A module finds another
// module's class in it by name.
class IHostClassList : public FUnknown {
public:
    static constexpr FUID iid { 0x3CD5AEA3, 0x3F0447F0, 0x8802E3C8, 0xFED313CB };

    virtual int32 countClasses() = 0;
    // The record of the class at index; kInvalidArgument outside the list or for null.
    virtual tresult getClassInfo(int32 index, ClassInfoWideRecord* info) = 0;
    // A new instance of the class at index, whose id is cid, as its interface iid with one
    // reference for the caller in *obj; kResultFalse, null in *obj, when it cannot be made.
    virtual tresult createInstance(int32 index, const char8* cid, const char8* iid, void** obj) = 0;

protected:
    ~IHostClassList() = default;
};

} // namespace Quillmark
