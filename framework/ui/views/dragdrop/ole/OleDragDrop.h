#pragma once

#include "base/core/geometry/Point.h"
#include "base/core/object/Types.h"

namespace Quillmark {

class IDataObject;
class IDataPackage;
class IDropSource;
class IDropTarget;
class UBitmap;
class UPoint;
class UView;

namespace Ole {

// The drop target of a platform window (its system handle): the window layer registers
// one for every framework window but overlays, and revokes it when the window goes. The
// registry holds a reference to each target.
void registerDragDrop(void* window, IDropTarget* target);
void revokeDragDrop(void* window);
// Null when the window has none.
IDropTarget* dropTargetOf(void* window);

// The drag loop: until the source ends it, the mouse of every window goes to the loop,
// which tells the drop target of the window under the pointer (the front-most framework
// window that has one, in the thread's stacking order) as the pointer enters, moves over,
// leaves or drops on it. Answers kDragDrop with the target's effect in effect,
// kDragCancel, or kResultUnexpected when the loop cannot run.
tresult doDragDrop(IDataObject* data, IDropSource* source, uint32 allowedEffects, uint32& effect);

// What a framework drag answers for the loop's result and effect: kCopied for a copy or
// a link, kMoved for a move, kNothingDropped otherwise.
int32 dropResultOf(tresult loopResult, uint32 effect);

} // namespace Ole

// Runs a framework drag of data: 0 nothing dropped, 1 moved, 2 copied or linked. The drag
// image is a faded copy of bitmap (may be null) at offset from the pointer (may be null).
int32 runDragDrop(UView* source, IDataPackage* data, UBitmap* bitmap, const UPoint* offset);

} // namespace Quillmark
