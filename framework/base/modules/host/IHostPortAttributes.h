#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostPort;

// The attributes of the ports of the host's port registry, answered by the registry.
class IHostPortAttributes : public FUnknown {
public:
    static constexpr FUID iid { 0x2A01A8AE, 0x56474053, 0xBA46D570, 0xFA69CA4A };

    // The MIDI inputs that the host merges from several devices.
    static constexpr const char8* kMergedAttribute = "merged";

    // Whether port has the attribute (such as "merged"); false for null or a port not of
    // the registry.
    virtual bool hasPortAttribute(IHostPort* port, const char8* attribute) = 0;

protected:
    ~IHostPortAttributes() = default;
};

} // namespace Quillmark
