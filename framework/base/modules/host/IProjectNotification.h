#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// Told by the host when its projects come and go. project is the host's project object,
// lent for the call.
class IProjectNotification : public FUnknown {
public:
    static constexpr FUID iid { 0x98F69AC5, 0x578D4A22, 0xB8E02781, 0xC06CFF25 };

    virtual void projectActivated(FUnknown* project) = 0;
    virtual void projectDeactivated(FUnknown* project) = 0;
    virtual void projectChanged(FUnknown* project) = 0;
    virtual void projectClosed(FUnknown* project) = 0;
    // kResultOk when the project may close.
    virtual tresult canCloseProject(FUnknown* project) = 0;

protected:
    ~IProjectNotification() = default;
};

} // namespace Quillmark
