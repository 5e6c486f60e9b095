#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/FUnknown.h"

namespace Quillmark {

class IDataObject;

// A window's side of the drag loop. Points are in screen coordinates, key states hold
// the Ole::kKey... bits; effect (may be null) comes in as the allowed drop effects and
// goes out as the one the window would take.
class IDropTarget : public FUnknown {
public:
    static constexpr FUID iid { 0x00000122, 0x00000000, 0xC0000000, 0x00000046 };

    virtual tresult dragEnter(IDataObject* data, uint32 keyState, const Point& point, uint32* effect) = 0;
    virtual tresult dragOver(uint32 keyState, const Point& point, uint32* effect) = 0;
    virtual tresult dragLeave() = 0;
    virtual tresult drop(IDataObject* data, uint32 keyState, const Point& point, uint32* effect) = 0;

protected:
    ~IDropTarget() = default;
};

} // namespace Quillmark
