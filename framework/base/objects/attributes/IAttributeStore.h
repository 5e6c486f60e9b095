#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class FAttributes;

// An object's face for storing its state into an attribute tree and restoring it, for code
// that reaches the object only through its interfaces. Both answer true on success.
class IAttributeStore : public FUnknown {
public:
    static constexpr FUID iid { 0x8CB428CB, 0xB9C64662, 0xB3D39601, 0x2BF7A5E9 };

    virtual bool storeAttributes(FAttributes& attributes) = 0;
    virtual bool restoreAttributes(FAttributes& attributes) = 0;

protected:
    ~IAttributeStore() = default;
};

} // namespace Quillmark
