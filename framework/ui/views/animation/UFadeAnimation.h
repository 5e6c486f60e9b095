#pragma once

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"
#include "ui/views/animation/IAnimationTarget.h"
#include "ui/views/animation/UFadeOverlayView.h"

namespace Quillmark {

class UBitmap;
class URect;
class UView;

// A blend over an area of a window, from an old picture to a new one (or to the live content
// below): an overlay view, the window's last subview, whose blend value a value animation
// moves from 0 to 1. The overlay leaves the window when the fade animation goes, that is
// when the value animation ends or is stopped, or at once when it is clicked.
class UFadeAnimation : public FObject, public IAnimationTarget {
    QM_CLASS(UFadeAnimation, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Without a picture or a window no overlay is made.
    UFadeAnimation(UView* window, const URect& rect, UBitmap* oldPicture, UBitmap* newPicture);
    UFadeAnimation(const UFadeAnimation&) = delete;
    UFadeAnimation& operator=(const UFadeAnimation&) = delete;
    ~UFadeAnimation() override;

    tresult queryInterface(const FUID& iid, void** obj) override;
    // The blend value; false once the overlay is gone or hidden.
    bool setAnimatedValue(int32 tag, double value) override;

    // Null without a picture.
    UFadeOverlayView* getOverlay() const { return m_overlay.get(); }

private:
    IPtr<UView> m_window;
    IPtr<UFadeOverlayView> m_overlay;
};

// Blends rect of window (window coordinates) from oldPicture to newPicture over duration
// milliseconds, under key: animations of the key stop first.
void crossFade(UView* window, const URect& rect, UBitmap* oldPicture, UBitmap* newPicture, int32 duration,
    const void* key);
// The view's look now fades out over its new look, when the view is wholly visible in a
// window; its running animations stop in any case.
void fadeView(UView* view, int32 duration);
// fadeView while the application's animation switch is on and view is attached in an open
// window; nothing otherwise.
void fadeViewWhenAnimating(UView* view, int32 duration);

} // namespace Quillmark
