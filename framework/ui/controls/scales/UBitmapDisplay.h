#pragma once

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "ui/graphics/types/UPoint.h"
#include "ui/views/controls/UControl.h"

namespace Quillmark {

class UBitmap;
class UTimer;

// A value shown as one frame of a strip (value - minimum is the frame), drawn unscaled,
// with an overlay (another one while the value is not 0) centred over it. With kBlink a
// value that is not 0 alternates with frame 0 every kBlinkInterval ms; the timer exists
// exactly while blinking. The wheel never changes the value.
class UBitmapDisplay : public UControl {
    QM_CLASS(UBitmapDisplay, UControl)
public:
    static constexpr uint32 kFadeDisabled = 0x1;
    static constexpr uint32 kHideDisabled = 0x2;
    static constexpr uint32 kSideBySide = 0x4;
    static constexpr uint32 kBlink = 0x8;
    static constexpr int32 kBlinkInterval = 350;
    static constexpr int16 kFadedMode = 5;

    // Holds a reference to each bitmap given; strip and overlays may be null.
    UBitmapDisplay(const URect& frame, UValue* value, UBitmap* strip, uint32 style, UBitmap* overlay,
        UBitmap* overlayOn);
    // The same bitmaps and phase, without a timer.
    UBitmapDisplay(const UBitmapDisplay& other);
    UBitmapDisplay& operator=(const UBitmapDisplay&) = delete;
    ~UBitmapDisplay() override;

    [[nodiscard]] CmObject* clone() const override { return new UBitmapDisplay(*this); }

    virtual void setOverlay(UBitmap* overlay);
    virtual void setOverlayOn(UBitmap* overlay);
    UPoint overlayOffset;

    bool isBlinkOn() const { return m_blinkOn; }
    bool isBlinking() const { return m_timer != nullptr; }

    void notify(CmObject* sender, int32 message) override;
    // "Wheel" is swallowed; "Timer" flips the blink phase.
    int32 handleMessage(FMessage& message) override;
    bool draw(const URect& update) override;

private:
    void invalidateShown();

    IPtr<UBitmap> m_strip;
    IPtr<UBitmap> m_overlay;
    IPtr<UBitmap> m_overlayOn;
    bool m_blinkOn = false;
    OPtr<UTimer> m_timer;
};

} // namespace Quillmark
