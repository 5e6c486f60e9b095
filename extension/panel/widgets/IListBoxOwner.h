#pragma once

#include "ui/graphics/types/UPoint.h"
#include "ui/graphics/types/URect.h"

#include "base/core/object/Types.h"

class ListBox;

// What a touch-panel list needs of the popup that owns it: whether the popup is open, a
// place to collect the list's redraw rectangles, the panel's modifier keys, the touch as
// the popup's view reads it, and the choice of an item at the end of a tap. The popup holds
// the reference to its list and outlives it; the list keeps a plain pointer.
class IListBoxOwner {
public:
    // Bit 0 of modifierKeys: Ctrl is held on the unit.
    static constexpr Quillmark::int32 kCtrlKey = 0x1;

    virtual ~IListBoxOwner() = default;

    virtual bool isListOpen() const = 0;
    // Collected only while the popup is open or fading; an empty rectangle stands for the
    // whole panel.
    virtual void invalidateListRect(const Quillmark::URect& rect) = 0;
    // The view manager's modifier-key value, read through the popup's page.
    virtual Quillmark::int32 modifierKeys() const = 0;
    // The touch point in the popup's coordinates, and whether the touch is held now.
    virtual Quillmark::UPoint touchPosition() = 0;
    virtual bool isTouchHeld() = 0;
    virtual void listItemChosen(ListBox* list, Quillmark::int32 index) = 0;
};
