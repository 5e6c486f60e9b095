#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A plug-in's command handler, joined to the command manager's handlers.
class IPlugCommandHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x9FC17BEB, 0x3A514077, 0xA25A7726, 0xD3D3D711 };

    // kResultOk handled (with checkOnly: possible), kResultFailed refused, anything else
    // not handled.
    virtual tresult handleCommand(const char8* category, const char8* name, bool checkOnly) = 0;

protected:
    ~IPlugCommandHandler() = default;
};

} // namespace Quillmark
