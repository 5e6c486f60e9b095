#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

// A window factory of another module, as the window manager reaches it through a
// UPlugWindowFactory. The operations keep this order.
class IPlugWindowFactory : public FUnknown {
public:
    // The factory's id; the factory keeps the text.
    virtual const char8* getId() = 0;
    // 0 when window (the window's own interface, may be null) may close for a layout.
    virtual tresult mayClose(FUnknown* window, int64 context) = 0;
    // A new window (the caller owns the one reference), or null.
    virtual FUnknown* create(int64 context) = 0;

protected:
    ~IPlugWindowFactory() = default;
};

// The window manager as another module reaches it; made by class id. The operations keep
// this order.
class IPlugWindowManager : public FUnknown {
public:
    static constexpr FUID iid { 0x23F569F3, 0x6EBE44D6, 0x9C0364CE, 0x6908C3E8 };

    // Registers a factory around remote (which it references); 0.
    virtual tresult registerFactory(IPlugWindowFactory* remote) = 0;
    // Removes the first registered factory with remote's id: 0, or 1 when there is none.
    virtual tresult unregisterFactory(IPlugWindowFactory* remote) = 0;

protected:
    ~IPlugWindowManager() = default;
};

} // namespace Quillmark
