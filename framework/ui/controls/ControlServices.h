#pragma once

#include "base/core/object/Types.h"

namespace Quillmark {

class IValue;
class UPoint;
class UView;
class UWindow;

// What the controls use of layers built later: the UI event collection, which runs the
// executors a skin gives a view for its events, and the popup menu of a value's choices.
// the menu of a value's choices shown as a searchable tree. Those layers install their
// side; without them nothing happens.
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

// Shows the value's menu as a searchable tree at a screen point, for window, and sets the
// chosen entry; answers whether one was chosen.
using MenuTreeShower = bool (*)(const UPoint& screenPoint, IValue& value, UWindow* window, int32 flags);

void setViewEventFirer(ViewEventFirer firer);
void setValueMenuShower(ValueMenuShower shower);
void setMenuTreeShower(MenuTreeShower shower);

// Nothing happens without an installed firer, or when the view has no executor.
void fireViewEvent(UView& view, int32 event);
// -1 without an installed shower.
int32 showValueMenu(const UPoint& screenPoint, IValue& value, int32 flags, bool commandMenu);
// False without an installed shower.
bool showMenuTree(const UPoint& screenPoint, IValue& value, UWindow* window, int32 flags);

} // namespace ControlServices

} // namespace Quillmark
