#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class FAttributes;
class UWindow;

// Asked of a window's controller: it adds its own keys when the window stores its state in
// attributes, and reads them back when the window restores it.
class IWindowStateHandler : public FUnknown {
public:
    static constexpr FUID iid { 0x3C9E1F52, 0x7A4B4D61, 0x9E2F0B8C, 0x51D7A6E3 };

    virtual void storeState(UWindow* window, FAttributes* attributes) = 0;
    virtual void restoreState(UWindow* window, FAttributes* attributes) = 0;

protected:
    ~IWindowStateHandler() = default;
};

} // namespace Quillmark
