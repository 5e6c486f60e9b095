#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The settings of a project (a face of the project): its values by name, such as the snap
// mode "snapMode", the snap switch "snapOnOff" and the grid "gridType".
class IHostProjectSettings : public FUnknown {
public:
    static constexpr FUID iid { 0x5C2E9A41, 0x7B3D4F60, 0x8E1A2C95, 0xD4B70F36 };

    // The setting's value of that name (an IValue), or null; the project keeps it alive, the
    // caller gets no reference.
    virtual FUnknown* getSettingsValue(const char8* name) = 0;

protected:
    ~IHostProjectSettings() = default;
};

} // namespace Quillmark
