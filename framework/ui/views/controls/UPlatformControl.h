#pragma once

#include "base/core/object/OPtr.h"
#include "ui/views/controls/IPlatformControl.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

// A control whose face is a native control of the window that holds its tree. The view
// keeps its place, frame, value, name, enabled state and focus and mirrors each onto the
// native control, which paints itself and reports the user's input. The native control
// exists only while the view is attached to a window that has a platform window.
class UPlatformControl : public UControl {
    QM_CLASS(UPlatformControl, UControl)
public:
    UPlatformControl();
    UPlatformControl(const URect& frame, const char16* name, UValue* value, uint32 style);
    // The copy has no native control until it is attached.
    UPlatformControl(const UPlatformControl& other);
    UPlatformControl& operator=(const UPlatformControl&) = delete;
    ~UPlatformControl() override;

    [[nodiscard]] CmObject* clone() const override { return new UPlatformControl(*this); }

    void notify(CmObject* sender, int32 message) override;
    bool drawBackground(const URect&) override { return true; }
    // The whole native control repaints.
    bool invalidate(const URect& r) override;
    using UView::redraw;
    bool redraw(const URect&) override { return true; }
    // The native control paints, then the subviews.
    bool draw(const URect& update) override;
    void setEnabled(bool enabled) override;
    void onFocus() override;
    void onFocusLost() override;
    void setName(const char16* name) override;
    void onMove() override;
    void onSize(const URect& oldClient) override;
    void onPositionChanged() override;
    // Creates the native control; false, leaving the view unattached, without a window or
    // without a native control.
    bool attached(UView* parent) override;
    // Releases the native control.
    bool removed(UView* parent) override;

    // Borrowed; null while detached.
    IPlatformControl* getPlatformControl() const { return m_nativeControl; }

protected:
    // The client area in window coordinates.
    Rect windowRect();
    void placeNativeControl();

private:
    OPtr<IPlatformControl> m_nativeControl;
};

} // namespace Quillmark
