#pragma once

#include "ui/application/controller/IKeyHandler.h"
#include "ui/application/popups/UPopupWindow.h"
#include "ui/views/input/IFocusNavigator.h"

namespace Quillmark {

// The popup of an open popup overlay that shows the template's view at 0.9 opacity, the
// view its only subview, following every edge. It takes every key first (its key handler
// is registered with the controller for its whole life): Tab and the arrows move the focus
// among the panel's controls, Space presses the focused control, Return, Enter and Esc
// close it. Closing it closes the manager's masker too.
//
// With the child layout locked a resize is not done at once but posted to the manager
// ("ResizePopup"), which places it again.
class UPopupOverlayOptionPopup : public UPopupWindow, public IKeyHandler, public IFocusNavigator {
    QM_CLASS(UPopupOverlayOptionPopup, UPopupWindow)
public:
    static constexpr float kOptionOpacity = 0.9f;

    // contentView is taken as the only subview.
    UPopupOverlayOptionPopup(const URect& frame, UView* contentView);
    UPopupOverlayOptionPopup(const UPopupOverlayOptionPopup& other);
    ~UPopupOverlayOptionPopup() override;

    QM_REFCOUNT_METHODS(UPopupWindow)
    tresult queryInterface(const FUID& iid, void** obj) override;
    [[nodiscard]] CmObject* clone() const override { return new UPopupOverlayOptionPopup(*this); }

    // IKeyHandler, and the window's own keys: every key is consumed.
    bool onKeyDown(const UKeyCode& key) override;
    bool onKeyUp(const UKeyCode&) override { return true; }
    // IFocusNavigator: in tab order the next or previous control of the panel by its left
    // edge, then its top edge; by an arrow the nearest control on that side.
    UView* getNextFocus(UView* current, bool forward, bool arrowMode, int32 axis) override;

    bool setSize(const URect& frame, bool redraw) override;
    void closeNow() override;

private:
    void registerKeyHandler();
    void pressFocusedControl();

    bool m_keyHandlerRegistered = false;
};

} // namespace Quillmark
