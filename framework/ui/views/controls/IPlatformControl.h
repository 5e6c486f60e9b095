#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UDrawPort;
class UValue;

// The native face of a UPlatformControl, made by the native widget layer when the
// control joins a window (createPlatformControl). The control drives it only through
// these operations, in this order.
class IPlatformControl : public FUnknown {
public:
    static constexpr FUID iid { 0x2A4C91E3, 0x7B5D4F06, 0x9C1E83A7, 0x5D2F6B10 };

    virtual void setText(const char16* text) = 0;
    // The low byte: non-zero enables.
    virtual void setEnabled(int32 flags) = 0;
    virtual void valueChanged(UValue* value) = 0;
    // rect in window coordinates.
    virtual void setRect(const Rect& rect) = 0;
    virtual void invalidate() = 0;
    virtual void setFocus() = 0;
    virtual void releaseFocus() = 0;
    virtual void styleChanged() = 0;
    // Draws the control through its owner's port (the owner's client coordinates): the
    // framework, not the platform, paints the native controls here.
    virtual void paint(UDrawPort& port) = 0;

protected:
    ~IPlatformControl() = default;
};

} // namespace Quillmark
