#pragma once

#include "base/modules/components/IPluginFactory2.h"

namespace Quillmark {

// A plug-in factory that describes its classes in UTF-16 and accepts the host's context.
class IPluginFactory3 : public IPluginFactory2 {
public:
    static constexpr FUID iid { 0x4555A2AB, 0xC1234E57, 0x9B122910, 0x36878931 };

    virtual tresult queryClassInfoWide(int32 index, ClassInfoWideRecord* info) = 0;
    virtual tresult acceptHostContext(FUnknown* context) = 0;

protected:
    ~IPluginFactory3() = default;
};

} // namespace Quillmark
