#pragma once

#include "ui/controls/images/UImage.h"

namespace Quillmark {

class FMessage;
class UFilmStripAnimation;

// A film strip played as an animation: while it runs, the strip's current frame unscaled
// and centred in the client area; while it is stopped, nothing. It runs while the view is
// attached and shown with the auto-start bit of its type, or while its control value is
// not 0. Without a film strip it has no animation and draws like UImage.
class UAnimatedImage : public UImage {
    QM_CLASS(UAnimatedImage, UImage)
public:
    // The bit of the image type that starts the animation when the view is shown.
    static constexpr int32 kAutoStart = 0x1;

    // A UFilmStrip bitmap gets an animation of this image, its repeat mode the low 4 bits of
    // animationMode; controlValue (may be null) is referenced.
    UAnimatedImage(const URect& frame, UBitmap* bitmap, int32 type, UValue* controlValue, int32 animationMode);
    // Shares the control value, with a reference of its own, and plays the same strip in
    // the same modes through an animation of its own.
    UAnimatedImage(const UAnimatedImage& other);
    ~UAnimatedImage() override;

    [[nodiscard]] CmObject* clone() const override { return new UAnimatedImage(*this); }

    // Changes of the control value start (not 0) or stop (0) the animation; the rest is
    // UImage's.
    void notify(CmObject* changed, int32 message) override;
    // "AnimationDone" goes to the listener.
    int32 handleMessage(FMessage& message) override;
    bool drawBackground(const URect& update) override;
    bool show() override;
    bool hide() override;
    bool removed(UView* parent) override;
    bool attached(UView* parent) override;

    // Borrowed; null without one.
    UFilmStripAnimation* getAnimation() const { return m_animation.get(); }
    void setAnimation(UFilmStripAnimation* animation);
    void setAutoStart(bool on);
    bool isAutoStart() const { return (m_type & kAutoStart) != 0; }
    // Referenced; may be null.
    void setControlValue(UValue* value);
    UValue* getControlValue() const { return m_controlValue.get(); }
    void startAnimation();
    // Redraws, then stops.
    void stopAnimation();
    bool isRunning() const;

private:
    IPtr<UFilmStripAnimation> m_animation;
    int32 m_type;
    IPtr<UValue> m_controlValue;
};

} // namespace Quillmark
