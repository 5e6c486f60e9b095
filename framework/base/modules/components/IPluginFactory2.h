#pragma once

#include "base/modules/components/IPluginFactory.h"

namespace Quillmark {

// A plug-in factory that describes its classes in the extended 8-bit form too.
class IPluginFactory2 : public IPluginFactory {
public:
    static constexpr FUID iid { 0x0007B650, 0xF24B4C0B, 0xA464EDB9, 0xF00B2ABB };

    virtual tresult queryClassInfoFull(int32 index, ClassInfoFullRecord* info) = 0;

protected:
    ~IPluginFactory2() = default;
};

} // namespace Quillmark
