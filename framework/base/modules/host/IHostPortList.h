#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostPort;

// The host's ports, in the host's order.
class IHostPortList : public FUnknown {
public:
    static constexpr FUID iid { 0x58E7F4F4, 0xFD3B4587, 0x9C30BBE7, 0x350CF2F9 };

    virtual int32 countPorts() = 0;
    // No reference added; null outside the list.
    virtual IHostPort* getPort(int32 index) = 0;

protected:
    ~IHostPortList() = default;
};

} // namespace Quillmark
