#pragma once

#include "base/core/object/FUnknown.h"
#include "base/modules/components/PluginFactoryRecords.h"

namespace Quillmark {

// Offered beside a plug-in factory whose classes live in files of their own: tells the
// file and the folder of each class.
class IComponentInfoProvider : public FUnknown {
public:
    static constexpr FUID iid { 0x3FCD4DF8, 0xC13C494C, 0xA237144D, 0x0D2DC67A };
    static constexpr int32 kPathSize = 1024;

    // Two slots this system never calls; they keep the places of the two below.
    virtual tresult reserved0() = 0;
    virtual tresult reserved1() = 0;
    // kResultOk when the text of the class's file, or of its folder, fills buffer.
    virtual tresult getClassPath(const ClassInfoWideRecord* info, char16* buffer, int32 size) = 0;
    virtual tresult getClassFolder(const ClassInfoWideRecord* info, char16* buffer, int32 size) = 0;

protected:
    ~IComponentInfoProvider() = default;
};

} // namespace Quillmark
