#pragma once

#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"
#include "ui/graphics/types/URect.h"

namespace Quillmark {

class UView;

// A drag-and-drop package as the views that take part in a drag see it: the source that
// starts it and the targets that its drop-target operations (UView::onDragEnter, ...)
// are handed it as their data. The layer that runs drags installs a factory; without one
// no drag can start.
class UDragSession : public CmObject {
    QM_CLASS(UDragSession, CmObject)
public:
    // Start flags of create.
    static constexpr uint16 kCopyAllowed = 0x8;

    // Drop results of doDrag and of the targets' onDrop.
    static constexpr int32 kNothingDropped = 0;
    static constexpr int32 kMoved = 1;
    static constexpr int32 kCopied = 2;

    using Factory = OPtr<UDragSession> (*)(CmObject* object, UView* source, uint16 startFlags);
    // null removes the factory.
    static void setFactory(Factory factory);
    // A package that carries object, started by source; null without a factory.
    static OPtr<UDragSession> create(CmObject* object, UView* source, uint16 startFlags);

    // The dragged object at index when it passes the type test for className (null: any
    // class); no reference is added. Null when there is none.
    virtual CmObject* getObject(int32 index, const char8* className) = 0;
    virtual bool isSource(UView* view) = 0;
    // The modifier keys (UKeyCode's bits) make the drop a copy; never without
    // kCopyAllowed.
    virtual bool isCopyKey(int32 modifiers) = 0;
    // The dragged rectangle, in the source's client coordinates.
    virtual void setDragRect(const URect& rect) = 0;
    // A free slot for the two ends of the drag: the source may put itself here before the
    // drag and the target that takes the drop puts itself here. Not referenced.
    virtual CmObject* getDropTarget() = 0;
    virtual void setDropTarget(CmObject* target) = 0;
    // Runs the drag until the button is released: kNothingDropped, kMoved or kCopied.
    virtual int32 doDrag() = 0;
};

} // namespace Quillmark
