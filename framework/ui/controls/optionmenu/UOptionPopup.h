#pragma once

#include "ui/controls/optionmenu/UOptionMenu.h"

namespace Quillmark {

// The base of option controls that open a popup of their own in place of the option
// menu's menu: a click on an enabled value runs openPopup. Redrawing is the plain view's.
class UOptionPopup : public UOptionMenu {
    QM_CLASS(UOptionPopup, UOptionMenu)
public:
    // The option menu's arguments.
    UOptionPopup(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth);
    UOptionPopup(const UOptionPopup& other) = default;

    bool redraw(const URect& r) override { return UView::redraw(r); }
    // openPopup's answer for an enabled value, else true.
    bool onMouseDown(UPoint& p) override;
    // Opens the control's popup; false when it does not.
    virtual bool openPopup() = 0;
};

} // namespace Quillmark
