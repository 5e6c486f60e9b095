#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IProjectStorageNotification;

// Those a host project tells when the host stores it: a face of the host's project. The
// project keeps no reference: a notification removes itself before it goes.
class IHostProjectStorage : public FUnknown {
public:
    static constexpr FUID iid { 0x83E93246, 0xEFAB4C23, 0x9C576C11, 0xAA290022 };

    // kResultFalse for one that is already told.
    virtual tresult addStorageNotification(IProjectStorageNotification* notification) = 0;
    // kResultFalse for one that is not told.
    virtual tresult removeStorageNotification(IProjectStorageNotification* notification) = 0;

protected:
    ~IHostProjectStorage() = default;
};

} // namespace Quillmark
