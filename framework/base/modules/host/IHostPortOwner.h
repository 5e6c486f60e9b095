#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostPort;

// An object of the host's tree that has ports assigned to it (the synchronizer "Synclane").
class IHostPortOwner : public FUnknown {
public:
    static constexpr FUID iid { 0x2C149BA6, 0x610D49DB, 0xB4B3C92A, 0x9989E917 };

    // Whether port is one of the object's ports; false for null.
    virtual bool ownsPort(IHostPort* port) = 0;

protected:
    ~IHostPortOwner() = default;
};

} // namespace Quillmark
