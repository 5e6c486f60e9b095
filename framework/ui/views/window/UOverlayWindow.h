#pragma once

#include "ui/views/window/UWindow.h"

namespace Quillmark {

class UDrawPort;

// A borderless, click-through window that lies exactly over the visible part of its owner
// view and follows it: erasing clears the overlay's pixels, so the view below never
// repaints. Without an owner it keeps the frame it was given.
//
// The owner is a plain pointer: whoever keeps the overlay over a view closes it before
// the view goes. While shown, the overlay is a dependent of the owner and of the owner's
// nearest scroll view within three ancestors.
class UOverlayWindow : public UWindow {
    QM_CLASS(UOverlayWindow, UWindow)
public:
    // The levels above the owner searched for a scroll view to follow.
    static constexpr uint32 kScrollViewLevels = 3;
    // The owner's window style bits the overlay takes over.
    static constexpr uint32 kOwnerStyleBits = 0x100000 | 0x200000;

    UOverlayWindow(const URect& frame, uint32 style);
    UOverlayWindow(UView* owner, uint32 style);
    // The same owner; the copy registers with it only when shown.
    UOverlayWindow(const UOverlayWindow& other);
    UOverlayWindow& operator=(const UOverlayWindow&) = delete;
    ~UOverlayWindow() override;

    [[nodiscard]] CmObject* clone() const override { return new UOverlayWindow(*this); }

    UView* getOwnerView() const { return m_ownerView; }

    // Size (11) and move (12) of the owner or its scroll view.
    void notify(CmObject* changed, int32 message) override;
    // Clears update instead of filling it with a background.
    bool drawBackground(const URect& update) override;
    // A device on the platform window's layer that composites it when it goes; the
    // window's answer without a layer.
    OPtr<UDrawDevice> getDrawDevice(UPoint& offset) override;
    bool show() override;
    using UWindow::show;
    bool hide() override;
    int32 getWindowType() override { return kOverlay; }
    bool keepOnScreen() override { return !m_ownerView; }

    // Moves and sizes the window over the owner's visible part (screen coordinates).
    virtual void followOwner();
    // Clears rect on port.
    virtual void erase(UDrawPort& port, const URect& rect);
    // Activates itself; true.
    virtual bool forwardActivation();

private:
    // The native window, owned by the owner view's window.
    bool openOverlayWindow();
    void registerWithOwner();
    void unregisterFromOwner();

    UView* m_ownerView = nullptr;
    // The scroll view registered with, while shown.
    UView* m_scrollView = nullptr;
};

} // namespace Quillmark
