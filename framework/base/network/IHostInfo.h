#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// This host's name and IPv4 addresses, for code that knows only the interface. The same id
// is the class id under which the component is created.
class IHostInfo : public FUnknown {
public:
    static constexpr FUID iid { 0xBF9D436F, 0xF7924635, 0x89ED1234, 0x829B3E9F };

    // Fills addresses with the dotted text of every address and a null entry after them,
    // and hostName with the name: 0. Both null and 1 when they cannot be had. The texts
    // belong to the component and stay valid while it lives and is not asked again; the
    // caller's array must hold every address and the null entry.
    virtual int32 getHostAddresses(const char8** addresses, const char8** hostName) = 0;

protected:
    ~IHostInfo() = default;
};

} // namespace Quillmark
