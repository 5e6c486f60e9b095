/*
 * Draws a host value as a horizontal bar built from left, middle and right bitmaps, and lets a
 * drag change that value. Setters and value notifications only mark the view dirty; the idle pass,
 * enabled between activate and deactivate, does the redraw. A press runs its own loop inside
 * onMouseDown, bracketed by edit(true) and edit(false). Whatever takes the value away or
 * deactivates the view also clears the tracking flag, which is how that loop learns that it must
 * stop.
 */
#include "extension/panel/shared/LevelCrossbar.h"

#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"

#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UDrawDevice.h"
#include "ui/graphics/types/UColor.h"
#include "ui/graphics/types/UPen.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/window/UWindow.h"

#include "base/core/object/IDependent.h"
#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>

using namespace Quillmark;

namespace {

constexpr int32 kCrossbarFocusPen = 2;
constexpr int32 kCrossbarFocusRadius = 3;

int32 crossbarImageWidth(UBitmap* bitmap)
{
    // A missing bitmap counts as zero wide, so the layout sums still work without it.
    return bitmap ? bitmap->getWidth() : 0;
}

// A product in single precision, rounded: 0.5 added in double precision, then truncated.
int32 crossbarProduct(int32 length, float factor)
{
    return int32(double(float(length) * factor) + 0.5);
}

void drawCrossbarImage(UDrawDevice& port, UBitmap* bitmap, const Rect& destination)
{
    if (bitmap && !destination.isEmpty())
        port.drawBitmap(bitmap, Rect(0, 0, bitmap->getWidth(), bitmap->getHeight()), destination, 0);
}

} // namespace

LevelCrossbar::LevelCrossbar(FUnknown* hostContext, JMU::MultiFunctionDisplayManager* modifierSource,
    const URect& rect, int32 mode, UBitmap* left, UBitmap* right, UBitmap* middle)
    : UView(rect, nullptr)
    , m_modifierSource(modifierSource)
    , m_updates(hostContext ? queryHostService<IUpdateHandler>(hostContext) : nullptr)
    , m_mode(mode)
    , m_noAssignLeft(getPanelBitmap(*this, "ch_bar_no_assign_l"))
    , m_noAssignRight(getPanelBitmap(*this, "ch_bar_no_assign_r"))
    , m_noAssignMiddle(getPanelBitmap(*this, "ch_bar_no_assign_c"))
    , m_backLeft(getPanelBitmap(*this, "ch_bar_assign_back_l"))
    , m_backRight(getPanelBitmap(*this, "ch_bar_assign_back_r"))
    , m_backMiddle(getPanelBitmap(*this, "ch_bar_assign_back_c"))
    , m_offLeft(getPanelBitmap(*this, "ch_bar_assign_off_l"))
    , m_offRight(getPanelBitmap(*this, "ch_bar_assign_off_r"))
    , m_offMiddle(getPanelBitmap(*this, "ch_bar_assign_off_c"))
    , m_customLeft(left)
    , m_customRight(right)
    , m_customMiddle(middle)
    , m_value(this, nullptr, m_updates.get())
{
}

LevelCrossbar::~LevelCrossbar() = default;

void LevelCrossbar::setChannel(UBitmap* left, UBitmap* right, UBitmap* middle)
{
    if (m_customLeft.get() != left)
        m_customLeft = left;
    if (m_customRight.get() != right)
        m_customRight = right;
    if (m_customMiddle.get() != middle)
        m_customMiddle = middle;
    // Marked even when all three bitmaps are the same as before, unlike the flag setters, which
    // skip an unchanged state.
    m_dirty = true;
}

void LevelCrossbar::endTracking()
{
    if (!m_tracking)
        return;
    // The flag is cleared before edit(false), so each gesture is ended once: when deactivation or
    // a value change ends it during the press loop, the call after the loop finds nothing to do.
    m_tracking = false;
    if (m_value.get())
        m_value.get()->edit(false);
}

void LevelCrossbar::setValue(IValue* value)
{
    if (value == m_value.get())
        return;
    // The gesture must end while the old value is still held; afterwards edit(false) would reach
    // the new value, which never saw edit(true).
    endTracking();
    m_value.set(value);
    m_dirty = true;
}

void LevelCrossbar::clearValue()
{
    if (!m_value.get())
        return;
    endTracking();
    m_value.forget(true);
    m_dirty = true;
}

void LevelCrossbar::activate()
{
    if (!m_value.activate())
        return;
    // Marks made before activation are dropped, so idle passes redraw only for changes that come
    // after it.
    m_dirty = false;
    setIdleEnabled(true);
}

void LevelCrossbar::deactivate()
{
    if (!m_value.deactivate())
        return;
    endTracking();
    setIdleEnabled(false);
}

void LevelCrossbar::setFlag(bool& flag, bool on)
{
    if (flag == on)
        return;
    flag = on;
    m_dirty = true;
}

void LevelCrossbar::setAssigned(bool on)
{
    setFlag(m_assigned, on);
}

void LevelCrossbar::setCustomOn(bool on)
{
    setFlag(m_customOn, on);
}

void LevelCrossbar::setFocused(bool on)
{
    setFlag(m_focused, on);
}

void LevelCrossbar::update(FUnknown* changed, int32 message)
{
    if (m_value.isOwn(changed)) {
        if (message == IDependent::kChanged) {
            m_dirty = true;
        } else if (message == IDependent::kDestroyed || message == IDependent::kAboutToBeDestroyed) {
            // The argument is true while the value still exists and false once it is destroyed.
            // Tracking is then cleared directly, without edit(false), since the value has been let
            // go.
            m_value.forget(message == IDependent::kAboutToBeDestroyed);
            m_tracking = false;
        }
    }
    UView::update(changed, message);
}

void LevelCrossbar::onIdle(const uint32*)
{
    if (!m_dirty)
        return;
    // Cleared before the redraw, so a change arriving meanwhile stays marked for the next pass.
    // Several changes between two passes cost one redraw.
    m_dirty = false;
    redraw();
}

bool LevelCrossbar::showsCustom() const
{
    // One missing custom bitmap is enough to fall back to the whole off set; the two sets are
    // never mixed.
    return m_customOn && m_customLeft && m_customRight && m_customMiddle;
}

// Returns the bar's start and end in pixels for v from 0 to 1. The first three modes keep at least
// kMinimumBar pixels: growing from the left runs from that width at 0 to all of w at 1, reaching
// to the right does the reverse, and from the centre a block of that width stays covered while one
// side extends. The default mode moves a block as wide as both caps: w = 200, caps of 10 and v =
// 0.25 give 180 * 0.25 = 45, so the span is 45 to 65.
std::pair<int32, int32> LevelCrossbar::barSpan(int32 mode, int32 w, float v, int32 leftWidth, int32 rightWidth)
{
    const int32 atValue = crossbarProduct(w - kMinimumBar, v);
    const int32 centreStart = crossbarProduct(w - kMinimumBar, 0.5f);
    const int32 centreEnd = crossbarProduct(w + kMinimumBar, 0.5f);
    switch (mode) {
    case kGrowFromLeft:
        return { 0, atValue + kMinimumBar };
    case kReachToRight:
        return { atValue, w };
    case kFromCentre:
        if (v < 0.5f)
            return { std::min(atValue, centreStart), centreEnd };
        return { centreStart, std::max(atValue + kMinimumBar, centreEnd) };
    default: {
        const int32 a = crossbarProduct(w - leftWidth - rightWidth, v);
        return { a, a + leftWidth + rightWidth };
    }
    }
}

void LevelCrossbar::drawThreePart(UDrawDevice& port, UBitmap* left, UBitmap* middle, UBitmap* right, const Rect& area)
{
    const int32 leftWidth = crossbarImageWidth(left);
    const int32 rightWidth = crossbarImageWidth(right);
    drawCrossbarImage(port, left, Rect(area.left, area.top, area.left + leftWidth, area.bottom));
    // The middle is stretched over what the caps leave, and skipped when they leave nothing.
    if (area.right - area.left > leftWidth + rightWidth)
        drawCrossbarImage(port, middle, Rect(area.left + leftWidth, area.top, area.right - rightWidth, area.bottom));
    drawCrossbarImage(port, right, Rect(area.right - rightWidth, area.top, area.right, area.bottom));
}

void LevelCrossbar::drawNotAssigned(UDrawDevice& port, int32 w, int32 h)
{
    drawThreePart(port, m_noAssignLeft.get(), m_noAssignMiddle.get(), m_noAssignRight.get(), Rect(0, 0, w, h));
}

void LevelCrossbar::drawAssigned(UDrawDevice& port, int32 w, int32 h)
{
    const bool custom = showsCustom();
    UBitmap* left = custom ? m_customLeft.get() : m_offLeft.get();
    UBitmap* right = custom ? m_customRight.get() : m_offRight.get();
    UBitmap* middle = custom ? m_customMiddle.get() : m_offMiddle.get();
    const int32 leftWidth = crossbarImageWidth(left);
    const int32 rightWidth = crossbarImageWidth(right);
    const auto [a, b] = barSpan(m_mode, w, m_value.get()->getNormalized(), leftWidth, rightWidth);

    const int32 backLeftWidth = crossbarImageWidth(m_backLeft.get());
    const int32 backRightWidth = crossbarImageWidth(m_backRight.get());
    // The background is drawn only beside the bar, but runs on beneath its caps, so transparent
    // parts of a cap show background. For the span 45 to 65 with caps of 10, the left part ends at
    // 55 and the right part starts there.
    if (a > 0) {
        drawCrossbarImage(port, m_backLeft.get(), Rect(0, 0, backLeftWidth, h));
        if (a + leftWidth > backLeftWidth)
            drawCrossbarImage(port, m_backMiddle.get(), Rect(backLeftWidth, 0, a + leftWidth, h));
    }
    if (b < w) {
        drawCrossbarImage(port, m_backRight.get(), Rect(w - backRightWidth, 0, w, h));
        if (b - rightWidth < w - backRightWidth)
            drawCrossbarImage(port, m_backMiddle.get(), Rect(b - rightWidth, 0, w - backRightWidth, h));
    }

    const int32 n = b - a;
    // In the default mode the span equals both caps exactly, so it takes the short path below;
    // with equal caps, that still draws each of them whole.
    if (n > leftWidth + rightWidth) {
        drawCrossbarImage(port, left, Rect(a, 0, a + leftWidth, h));
        drawCrossbarImage(port, middle, Rect(a + leftWidth, 0, b - rightWidth, h));
        drawCrossbarImage(port, right, Rect(b - rightWidth, 0, b, h));
        return;
    }
    // Too short for both caps: the left half of the left cap, the right part of the right.
    const int32 half = n / 2;
    // Each cap gives its outer columns, so the bar's ends keep their shape. An odd pixel goes to
    // the right: n = 15 takes 7 columns from the left cap and 8 from the right, leaving no gap.
    if (left && half > 0)
        port.drawBitmap(left, Rect(0, 0, half, left->getHeight()), Rect(a, 0, a + half, h), 0);
    if (right && n - half > 0)
        port.drawBitmap(right, Rect(right->getWidth() - (n - half), 0, right->getWidth(), right->getHeight()),
            Rect(b - (n - half), 0, b, h), 0);
}

bool LevelCrossbar::draw(const URect& update)
{
    UView::draw(update);
    if (!m_value.get())
        return true;
    UDrawPort port(this);
    const int32 w = getWidth();
    const int32 h = getHeight();
    if (m_assigned)
        drawAssigned(port, w, h);
    else
        drawNotAssigned(port, w, h);
    // Drawn last so that the frame lies over the bar; a disabled value shows no frame even when
    // focused.
    if (m_value.get()->isEnabled() && m_focused) {
        port.setPen(UPen(UColor(kFocusColour), kCrossbarFocusPen, true));
        port.drawRoundRect(Rect(1, 1, w - 1, h - 1), kCrossbarFocusRadius);
    }
    return true;
}

bool LevelCrossbar::isWindowShown()
{
    UWindow* window = getWindow();
    return window && window->isShown();
}

int32 LevelCrossbar::modifierKeys() const
{
    IValue* keys = m_modifierSource ? m_modifierSource->modifiers() : nullptr;
    return keys ? keys->getValue() : 0;
}

// Holds the call until the button is lifted or the value, activation or window goes. The drag is
// relative: pressing alone does not move the value to the touched point.
bool LevelCrossbar::onMouseDown(UPoint& p)
{
    if (!m_value.get() || !m_value.get()->isEnabled())
        return UView::onMouseDown(p);
    // Pixels that stand for the full value range. With a width of 200 and caps of 10 it is 180, so
    // a drag of 90 pixels adds 0.5. The off caps are measured whichever set is shown.
    const int32 travel = getWidth() - crossbarImageWidth(m_offLeft.get()) - crossbarImageWidth(m_offRight.get());
    // The keys must match exactly; a further modifier held with them turns fine mode off.
    bool fine = modifierKeys() == kFineModifiers;
    int32 startX = p.x;
    float startValue = m_value.get()->getNormalized();
    m_tracking = true;
    m_value.get()->edit(true);
    IViewEventController* controller = viewEventController();
    do {
        // Brings the screen up to date, since this loop keeps the main thread busy. The state is
        // tested again right after it, before the value is touched.
        if (controller)
            controller->flushDisplay();
        if (!m_value.isActive() || !m_tracking || !m_value.get() || !isWindowShown())
            break;
        UPoint point;
        getMousePos(point);
        const bool nowFine = modifierKeys() == kFineModifiers;
        // Switching between coarse and fine restarts the drag from the present point and value.
        // Otherwise the new factor would apply to the whole distance since the press, and the
        // value would jump.
        if (nowFine != fine) {
            fine = nowFine;
            startX = point.x;
            startValue = m_value.get()->getNormalized();
        }
        const float factor = fine ? kFineFactor : 1.0f;
        // Measured from the start point rather than the previous pass, so rounding does not build
        // up. A view no wider than its caps has no travel, and the value stays where it was.
        const float moved = travel > 0 ? float(point.x - startX) / float(travel) : 0.0f;
        // Setting the value can set off notifications that end the tracking, so the loop condition
        // tests the flag again before going round.
        m_value.get()->setNormalized(startValue + moved * factor, true);
    } while (m_value.isActive() && m_tracking && isWindowShown() && getMouseButtons() != 0);
    // Ends the edit when the button was lifted or the window went; does nothing if the gesture has
    // already been ended elsewhere.
    endTracking();
    return true;
}
