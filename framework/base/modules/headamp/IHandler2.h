#pragma once

#include "base/modules/headamp/IHandler.h"

namespace Dante {

// IHandler with the PC's Dante network interfaces. Interface names are UTF-16 texts that
// live until the interfaces change.
class IHandler2 : public IHandler {
public:
    // The number of interfaces offered, of which getInterfaceName names the first eight.
    virtual Quillmark::uint16 getInterfaceCount() = 0;
    virtual const Quillmark::char16* getInterfaceName(Quillmark::int32 index) = 0;
    // A null name keeps the current interface, an empty one clears it; 0 or -1.
    virtual Quillmark::int32 configureInterfaces(const Quillmark::char16* primary,
        const Quillmark::char16* secondary, bool lock)
        = 0;
    virtual bool isConfigLocked() = 0;
    virtual Quillmark::int32 lockConfig() = 0;
    virtual Quillmark::int32 unlockConfig() = 0;
    virtual const Quillmark::char16* getCurrentInterfaceName(bool primary) = 0;
    virtual bool isReady() = 0;

protected:
    ~IHandler2() = default;
};

} // namespace Dante
