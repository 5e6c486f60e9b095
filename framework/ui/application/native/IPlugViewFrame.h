#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

// The native frame a foreign plug-in view lives in, inside a framework window. The
// operations keep this order.
class IPlugViewFrame : public FUnknown {
public:
    static constexpr FUID iid { 0x3C1F4E27, 0x9A8B4D52, 0xB6E01F73, 0x5D2A9C84 };

    // The native window of the frame.
    virtual void* getSystemHandle() = 0;
    // Moves and sizes the native window to rect (window coordinates); nothing when it is
    // there already.
    virtual void setRect(const Rect& rect) = 0;
    // The kind of native handle getSystemHandle answers.
    virtual const char8* getPlatformType() = 0;
    // Attaches the owner's foreign view to the native window; kResultOk, or
    // kNotImplemented when the owner must attach it itself.
    virtual tresult attachPlugView() = 0;
    // Takes the keyboard focus from a window inside the frame; kResultOk.
    virtual tresult releaseFocus() = 0;

protected:
    ~IPlugViewFrame() = default;
};

// The side of a foreign plug-in view that the frame attaches to its native window.
class IForeignViewAttach {
public:
    virtual tresult attachForeignView(void* parent, const char8* platformType) = 0;

protected:
    ~IForeignViewAttach() = default;
};

} // namespace Quillmark
