/*
 * Draws the strip frame that belongs to the value and an overlay on top of it. notify starts and
 * stops the blink timer as the value leaves or reaches 0, the timer's messages flip the phase in
 * handleMessage, and draw reads that phase to choose between the value's frame and frame 0.
 */
#include "ui/controls/scales/UBitmapDisplay.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/timers/UTimer.h"
#include "ui/graphics/UBitmap.h"
#include "ui/views/drawing/UDrawPort.h"

namespace Quillmark {

UBitmapDisplay::UBitmapDisplay(const URect& frame, UValue* value, UBitmap* strip, uint32 style, UBitmap* overlay,
    UBitmap* overlayOn)
    : UControl(frame, nullptr, value, style)
    , m_strip(strip)
    , m_overlay(overlay)
    , m_overlayOn(overlayOn)
{
}

// The copy gets its own timer in notify, at the next change of its value to something other than
// 0.
UBitmapDisplay::UBitmapDisplay(const UBitmapDisplay& other)
    : UControl(other)
    , overlayOffset(other.overlayOffset)
    , m_strip(other.m_strip)
    , m_overlay(other.m_overlay)
    , m_overlayOn(other.m_overlayOn)
    , m_blinkOn(other.m_blinkOn)
{
}

UBitmapDisplay::~UBitmapDisplay()
{
    // The timer was made with this view as its target, so it is stopped before the view goes.
    if (m_timer)
        m_timer->stop();
}

void UBitmapDisplay::invalidateShown()
{
    // A view outside a window or hidden has nothing on screen to refresh.
    if (getWindow() && isVisible())
        invalidate(URect(0, 0, getWidth(), getHeight()));
}

void UBitmapDisplay::setOverlay(UBitmap* overlay)
{
    m_overlay = overlay;
    invalidateShown();
}

void UBitmapDisplay::setOverlayOn(UBitmap* overlay)
{
    m_overlayOn = overlay;
    invalidateShown();
}

void UBitmapDisplay::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    if (sender && sender == value && message == UValue::kChanged && (getStyle() & kBlink)) {
        // Blinking depends on 0, not on the minimum, while the frame in draw counts from the
        // minimum.
        if (value->getValue() != 0) {
            m_blinkOn = true;
            if (!m_timer)
                m_timer = adoptRef(new UTimer(this, 0, kBlinkInterval));
            m_timer->start(kBlinkInterval);
        } else {
            m_blinkOn = false;
            if (m_timer)
                m_timer->stop();
            m_timer = nullptr;
        }
    }
    // The base is told last, so the phase and the timer already fit the new value when it reacts.
    UControl::notify(sender, message);
}

int32 UBitmapDisplay::handleMessage(FMessage& message)
{
    if (message.isMessage("Wheel"))
        return 1;
    if (message.isMessage("Timer")) {
        m_blinkOn = !m_blinkOn;
        invalidate(URect(0, 0, getWidth(), getHeight()));
        return 1;
    }
    return UControl::handleMessage(message);
}

bool UBitmapDisplay::draw(const URect& update)
{
    UValue* value = getValueObject();
    bool disabled = value && !value->isEnabled();
    // A disabled value with kHideDisabled skips both strip and overlay; the base still draws.
    if (m_strip && value && !(disabled && (getStyle() & kHideDisabled))) {
        UDrawPort port(this);
        int32 minimum = value->getMin();
        int32 index = value->getValue() - minimum;
        if ((getStyle() & kBlink) && !m_blinkOn)
            index = 0;
        // Both ends of the range count: values 1 to 4 make 4 frames. In a strip 80 high each is 20
        // high, and value 3 has index 2 and starts at 40.
        int32 frames = value->getMax() - minimum + 1;
        int16 mode = disabled && (getStyle() & kFadeDisabled) ? kFadedMode : 0;
        int32 width = getWidth();
        int32 height = getHeight();
        URect source;
        if (getStyle() & kSideBySide) {
            int32 cell = frames > 0 ? m_strip->getWidth() / frames : 0;
            // The source has the view's size, not the cell's, so it matches the target and nothing
            // is scaled.
            source = URect(index * cell, 0, index * cell + width, height);
        } else {
            int32 cell = frames > 0 ? m_strip->getHeight() / frames : 0;
            source = URect(0, index * cell, width, index * cell + height);
        }
        port.drawBitmap(m_strip, source, URect(0, 0, width, height), mode);
        // Without a second overlay the plain one stays in use while the value is not 0.
        UBitmap* overlay = m_overlayOn && value->getValue() != 0 ? m_overlayOn.get() : m_overlay.get();
        if (overlay) {
            // An overlay 20 wide in a view 50 wide starts at (50 - 20) / 2 = 15, before the offset
            // is added.
            Point at((width - overlay->getWidth()) / 2 + overlayOffset.x,
                (height - overlay->getHeight()) / 2 + overlayOffset.y);
            port.drawBitmapAt(overlay, at, mode);
        }
    }
    return UControl::draw(update);
}

} // namespace Quillmark
