#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

struct UKeyCode;

// Takes keys from the controller's key dispatch before the views and windows see them.
class IKeyHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x5D3A8C12, 0x6B4E4F19, 0x8E27A3D4, 0x1C9B0F65 };

    // True when the key was handled.
    virtual bool onKeyDown(const UKeyCode& key) = 0;
    virtual bool onKeyUp(const UKeyCode& key) = 0;

protected:
    ~IKeyHandler() = default;
};

} // namespace Quillmark
