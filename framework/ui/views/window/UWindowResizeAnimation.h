#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "ui/graphics/types/URect.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/window/ICloseWindowNotification.h"

namespace Quillmark {

class UWindow;

// Moves and sizes a window from its frame at the start to a target frame, one animation
// step at a time; held by the window's attribute "ResizeAnimation" while it runs. Its last
// step puts the window exactly on the target and lets go of the window (the attribute goes
// with it); closing the window stops it the same way, and a new resize of the window
// detaches it. Once detached it does nothing more. UI thread only.
class UWindowResizeAnimation : public FObject, public IAnimationTarget, public ICloseWindowNotification {
    QM_CLASS(UWindowResizeAnimation, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    static constexpr const char8* kAttribute = "ResizeAnimation";

    UWindowResizeAnimation(UWindow* window, const URect& start, const URect& target);
    UWindowResizeAnimation(const UWindowResizeAnimation&) = delete;
    UWindowResizeAnimation& operator=(const UWindowResizeAnimation&) = delete;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // progress 0..1: every side moved that share of the way, truncated.
    bool setAnimatedValue(int32 tag, double progress) override;
    void windowClosed(IWindow* window) override;

    // Lets go of the window: it leaves the window's close listeners and attribute.
    void detach();
    UWindow* getWindow() const { return m_window.get(); }

private:
    ~UWindowResizeAnimation() override;

    IPtr<UWindow> m_window;
    URect m_start;
    URect m_target;
};

} // namespace Quillmark
