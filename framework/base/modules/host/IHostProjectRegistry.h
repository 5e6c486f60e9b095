#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IProjectNotification;

// The host's list of projects and of those told about them.
class IHostProjectRegistry : public FUnknown {
public:
    static constexpr FUID iid { 0x3D7C2813, 0x8ABF4AAE, 0xA23A11BF, 0x37214C36 };

    // Slots of host operations that the modules do not call; a host answers
    // kNotImplemented.
    virtual tresult reserved1() = 0;
    virtual tresult reserved2() = 0;
    // The active project, or null; the registry keeps it alive, the caller gets no
    // reference.
    virtual FUnknown* getActiveProject() = 0;
    virtual tresult addProjectNotification(IProjectNotification* notification) = 0;
    virtual tresult removeProjectNotification(IProjectNotification* notification) = 0;

protected:
    ~IHostProjectRegistry() = default;
};

} // namespace Quillmark
