#pragma once

#include "base/core/geometry/Rect.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IHostViewScheme;
class IHostViewContent;

// The main face of UHostView, through which its outside client (a component that is no
// framework view) drives it. Results: kResultOk (0) done, kResultFalse (1) not done.
class IHostView : public FUnknown {
public:
    static constexpr FUID iid { 0xFE89F65F, 0xC2784099, 0xAD9C9424, 0xA61BC938 };

    // The client's primary face, referenced; null drops it.
    virtual tresult setClient(IHostViewContent* client) = 0;
    // Null: the whole client area.
    virtual tresult invalidate(const Rect* rect) = 0;
    virtual tresult redraw(const Rect* rect) = 0;
    virtual tresult getMouseButtons(int32& buttons) = 0;
    // In the view's client coordinates.
    virtual tresult getMousePosition(int32& x, int32& y) = 0;
    // The view's own scheme face, no reference added.
    virtual tresult getScheme(IHostViewScheme*& scheme) = 0;

protected:
    ~IHostView() = default;
};

} // namespace Quillmark
