#pragma once

#include "base/core/object/FUnknown.h"

namespace Quillmark {

class UView;

// Answered by a view that orders the focus of its own content; the desktop asks the focus
// view and each of its ancestors in turn.
class IFocusNavigator : public FUnknown {
public:
    static constexpr FUID iid { 0xA9D4A813, 0x05094B36, 0x99B1F571, 0xE4E8769A };

    // The view to focus after current, or null for no opinion. axis 0 is the order, 1
    // horizontal and 2 vertical.
    virtual UView* getNextFocus(UView* current, bool forward, bool arrowMode, int32 axis) = 0;

protected:
    ~IFocusNavigator() = default;
};

} // namespace Quillmark
