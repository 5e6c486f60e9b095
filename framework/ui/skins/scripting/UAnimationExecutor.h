#pragma once

#include "base/core/object/IPtr.h"
#include "ui/skins/scripting/UIEventHandler.h"

namespace Quillmark {

class UAnimatedBitmap;
class UAnimation;

// Starts an animation of an animated bitmap, and lets it end when another handler takes
// over or the event has none.
class UAnimationExecutor : public UIEventHandler {
    QM_CLASS(UAnimationExecutor, UIEventHandler)
public:
    // Keeps a reference to the animation and watches it; the bitmap is not retained.
    UAnimationExecutor(UAnimation* animation, UAnimatedBitmap* bitmap);
    // Its own reference to the same animation, watched as well.
    UAnimationExecutor(const UAnimationExecutor& other);
    UAnimationExecutor& operator=(const UAnimationExecutor&) = delete;
    // Stops watching the animation and releases it.
    ~UAnimationExecutor() override;

    [[nodiscard]] CmObject* clone() const override { return new UAnimationExecutor(*this); }

    // Resumes a pending animation; the bitmap draws through it.
    void execute() override;
    // Taken over: the animation is suspended now. Otherwise it ends after its pass.
    void stop(bool takenOver) override;
    // The animation finished: the bitmap draws itself again, a target view is
    // invalidated, and the set has no current handler.
    void notify(CmObject* changed, int32 message) override;

    UAnimation* getAnimation() const { return m_animation; }

private:
    IPtr<UAnimation> m_animation;
    IPtr<UAnimatedBitmap> m_bitmap;
};

} // namespace Quillmark
