#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class UDragPack;
class UPoint;
class UView;

// What a drop target shows while a drag is over it (a mark where the drop would land).
// The target makes one in its onDragEnter and hands it to the package (setFeedback), which
// owns it, shows, moves and hides it, and deletes it when the target is left or the
// session ends. Not reference counted. The point of move is the package's position, in
// screen coordinates.
class UDragFeedback {
public:
    UDragFeedback() = default;
    UDragFeedback(const UDragFeedback&) = delete;
    UDragFeedback& operator=(const UDragFeedback&) = delete;
    virtual ~UDragFeedback() = default;

    virtual void show(UDragPack* pack, UView* view) = 0;
    virtual void hide(UDragPack* pack, UView* view) = 0;
    virtual void move(UDragPack* pack, UView* view, const UPoint& point) = 0;
    // True for feedback drawn into the view, which is hidden while the view scrolls and
    // shown again afterwards; feedback that answers false is only moved after a scroll.
    virtual bool hideWhileScrolling() { return true; }
};

} // namespace Quillmark
