#pragma once

#include "base/core/object/OPtr.h"
#include "ui/controls/cellgrid/UCellGridPopup.h"
#include "ui/controls/optionmenu/UOptionMenu.h"

namespace Quillmark {

// An option menu whose choices are the cells of a grid popup: a press opens the popup just
// below the control's top and sets the value to the cell chosen. The value ranges over the
// cells. It keeps the class name of UOptionMenu. UI thread only.
class UCellGridOptionMenu : public UOptionMenu {
public:
    // Where the popup opens, in client coordinates.
    static constexpr int32 kPopupTop = 18;

    // Takes over the caller's reference to popup; the value's range becomes 0 to the cell
    // count - 1.
    UCellGridOptionMenu(const URect& frame, const char16* title, UCellGridPopup* popup, UValue* value);
    // Shares the popup.
    UCellGridOptionMenu(const UCellGridOptionMenu& other) = default;
    UCellGridOptionMenu& operator=(const UCellGridOptionMenu&) = delete;

    [[nodiscard]] CmObject* clone() const override { return new UCellGridOptionMenu(*this); }

    // Runs the popup; a chosen cell sets the value with a report. True.
    bool onMouseDown(UPoint& p) override;
    // Redraws as a plain view does, also with kInvisible.
    bool redraw(const URect& r) override;

    UCellGridPopup* getPopup() const { return m_popup.get(); }

private:
    OPtr<UCellGridPopup> m_popup;
};

} // namespace Quillmark
