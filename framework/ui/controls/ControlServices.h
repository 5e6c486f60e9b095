#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IValue;
class UPoint;
class UView;

// What the controls use of layers built later: the UI event collection, which runs the
// executors a skin gives a view for its events, and the popup menu of a value's choices.
// Those layers install their side; without them nothing happens.
namespace ControlServices {

// The events of a view, by index.
enum ViewEvent : int32 {
    kOnMouseover = 0,
    kOnMouseout = 1,
    kOnMousedown = 2,
    kOnMouseup = 3,
    kOnSwitchon = 4,
    kOnSwitchoff = 5,
};

using ViewEventFirer = void (*)(UView& view, int32 event);
// Pops up the menu of the value's choices at a screen point and sets the chosen one;
// answers the chosen index, -1 for none.
using ValueMenuShower = int32 (*)(const UPoint& screenPoint, IValue& value, int32 flags, bool commandMenu);

void setViewEventFirer(ViewEventFirer firer);
void setValueMenuShower(ValueMenuShower shower);

// Nothing happens without an installed firer, or when the view has no executor.
void fireViewEvent(UView& view, int32 event);
// -1 without an installed shower.
int32 showValueMenu(const UPoint& screenPoint, IValue& value, int32 flags, bool commandMenu);

} // namespace ControlServices

} // namespace Quillmark
