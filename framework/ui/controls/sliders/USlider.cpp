/*
 * Turns mouse, key and wheel input into positions of a value and works out where the handle lies
 * for a position. A press on the track goes through modeForClick and beginDrag, which fill the
 * tracking state and open an edit on the value; then either a nested loop or the mouse-move,
 * mouse-up and idle calls run dragStep or rampStep until the edit is closed. Both steps write
 * through writePosition, and the value's change notice refreshes the cached position.
 * getHandleRect and pointToPosition mirror each other, so a change of geometry or direction has to
 * be made in both.
 */
#include "ui/controls/sliders/USlider.h"

#include "base/core/object/OneTimeProcedure.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/sliders/UPopupSlider.h"
#include "ui/views/environment/IViewDesktop.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace Quillmark {

namespace {

// Relaxed order is enough for these two, as each is a lone setting that publishes no other data.
std::atomic<int16> g_sliderMode { kSliderJump };
std::atomic<bool> g_sliderUsesMessageLoop { false };

// The scheme makes its standard sliders with this.
OPtr<UView> makeSchemeSlider(const URect& rect, int32 style, UValue* value, const char16*)
{
    return adoptRef<UView>(new USlider(rect, style, value));
}

bool installSliderCreator(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kSlider, makeSchemeSlider);
    return true;
}

bool removeSliderCreator(OneTimeProcedure&)
{
    UScheme::setControlCreator(UScheme::kSlider, nullptr);
    return true;
}

OneTimeProcedure installSliderProcedure { true, installSliderCreator, "USlider", 50 };
OneTimeProcedure removeSliderProcedure { false, removeSliderCreator, "USlider", 50 };

// The value made by the slider itself: set to initial with its change dropped.
OPtr<UValue> ownSliderValue(OPtr<UValue> value, int32 initial)
{
    value->setValue(initial);
    // setValue has queued a change notice; cancelling it here keeps the initial value from
    // reaching listeners as an edit.
    if (UpdateHandler* handler = UpdateHandler::instance(true))
        handler->cancelUpdates(static_cast<FObject*>(value.get()));
    return value;
}

} // namespace

int16 USlider::getSliderMode() { return g_sliderMode.load(std::memory_order_relaxed); }

void USlider::setSliderMode(int16 mode) { g_sliderMode.store(mode, std::memory_order_relaxed); }

bool USlider::getUseMessageLoop() { return g_sliderUsesMessageLoop.load(std::memory_order_relaxed); }

void USlider::setUseMessageLoop(bool on) { g_sliderUsesMessageLoop.store(on, std::memory_order_relaxed); }

USlider::USlider(const URect& frame, int32 style, UValue* value)
    : UControl(frame, nullptr, value, static_cast<uint32>(style))
    , m_trackingState(std::make_unique<SliderTrackingState>())
{
    // The framework default is read once, here, so a later setUseMessageLoop does not alter
    // sliders that already exist.
    m_modalTracking = hasStyle(kMessageLoop) || getUseMessageLoop();
    updateClientRect();
    initLook();
}

// The temporary owner lives until the delegated constructor has finished, so the raw pointer is
// valid throughout it; the control has to take its own reference in that time.
USlider::USlider(const URect& frame, int32 style, int32 initial, int32 minimum, int32 maximum)
    : USlider(frame, style, ownSliderValue(adoptRef<UValue>(new UIntValue(minimum, maximum)), initial).get())
{
}

USlider::USlider(const URect& frame, int32 style, int32 initial, int32 minimum, int32 maximum, int32 defaultValue)
    : USlider(frame, style,
        ownSliderValue(adoptRef<UValue>(new UIntDefValue(minimum, maximum, defaultValue)), initial).get())
{
}

// The tracking flag is left at its default of false. A copy made in the middle of a drag is
// therefore idle and does not own the mouse capture of the original.
USlider::USlider(const USlider& other)
    : UControl(other)
    , m_barColor(other.m_barColor)
    , m_handleColor(other.m_handleColor)
    , m_backColor(other.m_backColor)
    , m_handleSize(other.m_handleSize)
    , m_cachedPosition(other.m_cachedPosition)
    , m_modalTracking(other.m_modalTracking)
    , m_trackingState(std::make_unique<SliderTrackingState>())
{
}

USlider::~USlider()
{
    // The flag is still set only when the slider dies during an event-driven drag, since
    // endTracking clears it. The capture then goes back to the window that had it before.
    if (m_trackingState->captured)
        viewDesktop()->setCaptureWindow(m_trackingState->previousCapture);
}

void USlider::initLook()
{
    if (UScheme* scheme = getScheme()) {
        scheme->getColorOrStandard("valuebar", kGreen, m_barColor);
        scheme->getColorOrStandard("valuebarhandle", kGreen, m_handleColor);
        scheme->getColorOrStandard("valuebarback", kGreen, m_backColor);
    } else {
        m_barColor = m_handleColor = m_backColor = kGreen;
    }
    // Popup and light strip sliders get a square handle as long as the shorter side: 20 for a
    // frame of 20 by 100. Otherwise the length depends on the small styles alone.
    if (hasStyle(kPopup | kLightStripMask))
        m_handleSize = std::min(getWidth(), getHeight());
    else
        m_handleSize = hasStyle(kSmallMask) ? kSmallHandleSize : kHandleSize;
}

void USlider::setHandleSize(int32 size)
{
    if (size >= 0)
        m_handleSize = size;
}

// Positions and geometry

bool USlider::isValueReversed()
{
    return !hasStyle(kNoReverse) && (getValueObject()->getKind() & UValue::kReversedKind) != 0;
}

bool USlider::isReversed()
{
    // The two causes are joined by "or", so a reversed style on a reversed value stays reversed
    // and does not flip back.
    return hasStyle(kHorizontalSmallReversed | kVerticalSmallReversed) || isValueReversed();
}

bool USlider::isSmallRamp()
{
    return hasStyle(kRamp) && hasStyle(kVerticalSmall | kVerticalSmallReversed | kHorizontalSmall);
}

float USlider::displayPosition()
{
    float position = getValueObject()->getNormalized();
    return hasStyle(kInvert) ? 1.0f - position : position;
}

// Takes a display position and undoes the inversion that displayPosition applies, so writing what
// was read leaves the value where it was. The target is told after the value has changed.
void USlider::writePosition(float position)
{
    UValue* value = getValueObject();
    value->setNormalized(hasStyle(kInvert) ? 1.0f - position : position);
    value->notifyTarget();
}

int32 USlider::getHandleRect(URect& handle, float position, int32* travel)
{
    int32 ramp = isSmallRamp() ? kRampArrowZone : 0;
    bool vertical = isVertical();
    // The travel is what remains of the track after the handle and both arrow zones. A width of
    // 134 with a handle of 10 and two zones of 12 leaves 100 pixels.
    int32 length = (vertical ? getHeight() : getWidth()) - m_handleSize - 2 * ramp;
    bool reversed = vertical ? hasStyle(kVerticalSmallReversed) || isValueReversed()
                             : hasStyle(kHorizontalSmallReversed) || isValueReversed();
    // Positions grow to the right and upwards.
    bool fromEnd = vertical ? !reversed : reversed;
    // With a travel of 100, position 0.25 starts the handle at pixel 25, or at 75 when counted
    // from the far end. An arrow zone then shifts the start by 12, to 37 or 87.
    double along = fromEnd ? length - double(length) * position : double(length) * position;
    int32 start = static_cast<int32>(std::floor(along + 0.5)) + ramp;
    if (vertical)
        handle = URect(0, start, getWidth(), start + m_handleSize);
    else
        handle = URect(start, 0, start + m_handleSize, getHeight());
    if (travel)
        *travel = length;
    return vertical ? handle.bottom : handle.right;
}

float USlider::pointToPosition(const UPoint& point, int32 travel, bool fine, float anchor, int32 grabOffset)
{
    // A handle as long as the track cannot move.
    if (travel == 0)
        return anchor;
    // The grab offset is the distance from the start of the handle's travel range to the mouse
    // when the handle sits at its first pixel. With travel 100 and offset 8, x = 58 gives 0.5.
    // Vertical positions are flipped because y grows downwards.
    float x = isVertical() ? 1.0f - float(point.y - grabOffset) / float(travel) : float(point.x - grabOffset) / float(travel);
    if (isReversed())
        x = 1.0f - x;
    // Fine mode keeps a tenth of the distance from the anchor: with anchor 0.3, a mouse at 0.5
    // gives 0.32.
    if (fine)
        x = (x - anchor) / 10.0f + anchor;
    // The mouse may be far outside the track, so the result is limited last, after the fine
    // scaling.
    return std::clamp(x, 0.0f, 1.0f);
}

void USlider::getStripRect(const URect& handle, URect& strip)
{
    strip = clientArea();
    uint32 mode = getStyle() & (kLightStripMask | kPopup);
    // The automatic style picks its strip from the value: one that grows from the centre if
    // isMark24 answers true, otherwise one that grows from the start. Any other strip bits are
    // dropped with this assignment.
    if (mode & kLightStripAuto)
        mode = getValueObject()->isMark24() ? kLightStripBilinear : kLightStripLinear;
    bool linear = mode & (kLightStripLinear | kPopup);
    if (hasStyle(kHorizontalMask)) {
        int32 centre = strip.left + (strip.right - strip.left) / 2;
        if (linear)
            strip.right = handle.left;
        else if (mode & kLightStripLinearMax)
            strip.left = handle.right;
        else if ((mode & kLightStripBilinear) && handle.left < centre)
            strip = URect(handle.left + m_handleSize, strip.top, centre, strip.bottom);
        else if (mode & kLightStripBilinear)
            strip = URect(centre, strip.top, handle.left, strip.bottom);
        return;
    }
    if (!hasStyle(kVerticalMask))
        return;
    int32 centre = strip.top + (strip.bottom - strip.top) / 2;
    // Vertical positions grow upwards, so the linear strip runs from below the handle to the
    // bottom edge and the maximum variant from the top edge down to the handle.
    if (linear)
        strip.top = handle.top + m_handleSize;
    else if (mode & kLightStripLinearMax)
        strip.bottom = handle.top;
    else if ((mode & kLightStripBilinear) && handle.top < centre)
        strip = URect(strip.left, handle.top + m_handleSize, strip.right, centre);
    else if (mode & kLightStripBilinear)
        strip = URect(strip.left, centre, strip.right, handle.top);
}

void USlider::updateClientRect()
{
    // The base class has to set the client rectangle first, as the border inset is taken from its
    // result. The 2 pixels match the frame drawn by drawBackground.
    UControl::updateClientRect();
    if (!hasStyle(kBorder))
        return;
    URect client = getClientRect();
    client.inset(2);
    setClientRectValue(client);
}

// Notifications

bool USlider::attached(UView* parent)
{
    // A disabled value has no position to show; -1 lies outside the range 0 to 1 and marks that.
    m_cachedPosition = getValueObject()->isEnabled() ? displayPosition() : -1.0f;
    return UControl::attached(parent);
}

void USlider::notify(CmObject* sender, int32 message)
{
    if (sender == getValueObject()) {
        // The cache is refreshed before the base class sees the notice, so that any redraw it
        // causes uses the new position. While the value is disabled the last position is kept.
        if (message == UValue::kChanged && getValueObject()->isEnabled())
            m_cachedPosition = displayPosition();
        else if (message == UValue::kMark25Changed && hasStyle(kShowAutomatedState))
            invalidateAll();
    }
    UControl::notify(sender, message);
}

bool USlider::removed(UView* parent)
{
    // Ends only an event-driven drag. A modal drag is still running further up the call stack and
    // closes its edit itself when its loop ends.
    if (m_tracking && !m_modalTracking)
        endTracking();
    return UControl::removed(parent);
}

// Keys and wheel

bool USlider::onKeyDown(const UKeyCode& key)
{
    UValue* value = getValueObject();
    // Keys for a disabled value are swallowed, whereas an unfocused slider or a key with modifiers
    // leaves the key to others.
    if (!value->isEnabled())
        return true;
    if (!wantsFocus() || key.modifiers != 0)
        return false;
    switch (key.virtualKey) {
    case UKeyCode::kSpaceKey:
        value->resetToDefault();
        return true;
    case UKeyCode::kEndKey:
    case UKeyCode::kHomeKey:
        // End sets the minimum and Home the maximum, like the bottom and top of an upright slider.
        // Neither this nor the step keys look at the reversed or inverted styles.
        value->setValue(key.virtualKey == UKeyCode::kEndKey ? value->getMin() : value->getMax());
        value->notifyTarget();
        return true;
    case UKeyCode::kLeftKey:
    case UKeyCode::kDownKey:
        value->decrement();
        return true;
    case UKeyCode::kUpKey:
    case UKeyCode::kRightKey:
        value->increment();
        return true;
    case UKeyCode::kPageUpKey:
    case UKeyCode::kPageDownKey:
        // A page is ten single steps, so it moves the value by whatever ten arrow keys would.
        for (int32 i = 0; i < 10; ++i)
            key.virtualKey == UKeyCode::kPageUpKey ? value->increment() : value->decrement();
        return true;
    default:
        return false;
    }
}

int32 USlider::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UControl::handleMessage(message);
    bool horizontalAxis = message.getInt("Axis") == kHorizontalAxis;
    // Only the reversed style words count here; a value of the reversed kind does not turn the
    // wheel around.
    bool reverseWords = hasStyle(kVerticalSmallReversed | kHorizontalSmallReversed) && !hasStyle(kNoReverse);
    if (!isVertical() && horizontalAxis) {
        // Sideways wheel motion over a horizontal slider is handed on as vertical motion. The new
        // message carries only distance, inversion and axis, so any other entry of the original is
        // not passed on.
        FMessage vertical("Wheel");
        vertical.setFloat("Distance", message.getFloat("Distance"));
        vertical.setInt("Inverted", message.getInt("Inverted"));
        vertical.setInt("Axis", kVerticalAxis);
        return UControl::handleMessage(vertical);
    }
    if (!reverseWords)
        return UControl::handleMessage(message);
    // A new message is built so that the sender's own stays unchanged; a distance of 1 goes on as
    // -1.
    FMessage reversed("Wheel");
    reversed.setFloat("Distance", -message.getFloat("Distance"));
    reversed.setInt("Inverted", message.getInt("Inverted"));
    reversed.setInt("Axis", message.getInt("Axis"));
    return UControl::handleMessage(reversed);
}

// Mouse

int32 USlider::now()
{
    UController* controller = UController::instance();
    // Without a controller the time stands at 0, so a ramp takes its first step and then never
    // gets past its first delay.
    return controller ? controller->ticks() : 0;
}

int32 USlider::modifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

bool USlider::openPopupSlider()
{
    URect client = clientArea();
    // The popup opens beside the middle of the track: 10 pixels to the right of a vertical slider,
    // 5 below a horizontal one. The click ends here, with no drag and no edit begun on this
    // slider.
    UPoint point = isVertical() ? UPoint(client.right + 10, client.top + (client.bottom - client.top) / 2)
                                : UPoint(client.left + (client.right - client.left) / 2, client.bottom + 5);
    clientToScreen(point);
    UPopupSlider::popup(this, point, getValueObject(), isVertical() ? UPopupSlider::kVerticalPopup : kHorizontal);
    return true;
}

int32 USlider::modeForClick(const UPoint& p)
{
    // The framework-wide mode is only the fallback. If several mode words are set, the first in
    // the order jump, touch, relative, ramp wins.
    int32 mode = getSliderMode();
    if (hasStyle(kJump))
        mode = kSliderJump;
    else if (hasStyle(kTouch))
        mode = kSliderTouch;
    else if (hasStyle(kRelative))
        mode = kSliderRelative;
    else if (hasStyle(kRamp))
        mode = kSliderRamp;
    if (!isSmallRamp())
        return mode;
    URect inner = clientArea();
    if (isVertical())
        inner.inset(0, kRampArrowZone);
    else
        inner.inset(kRampArrowZone, 0);
    // A small ramp slider ramps only from its arrows: at a width of 100, clicks between 12 and 88
    // jump and those at the ends use the mode found above.
    return inner.pointInside(p) ? kSliderJump : mode;
}

bool USlider::onMouseDown(UPoint& p)
{
    UValue* value = getValueObject();
    // These clicks are used up without starting a drag; a second press during a drag must not
    // overwrite the tracking state.
    if (m_tracking || !value->isEnabled() || resetOnGesture())
        return true;
    int32 held = modifiers();
    if (hasStyle(kPopup))
        return openPopupSlider();
    SliderTrackingState& state = *m_trackingState;
    // The handle rectangle and the travel have to be known before the hit test, and the later drag
    // steps reuse both.
    getHandleRect(state.handleRect, displayPosition(), &state.travel);
    state.grabbedHandle = state.handleRect.pointInside(p);
    // Off the handle such a slider declines the click, so that another view can have it.
    if (hasStyle(kMouseTransparent) && !state.grabbedHandle)
        return false;
    // Edits and the nested loop run foreign code that may release the slider, so a reference is
    // held until this call is done.
    IPtr<UView> keepAlive(this);
    int32 mode = modeForClick(p);
    bool alt = (held & UKeyCode::kAlt) != 0;
    // In touch mode a click beside the handle does nothing. Holding Alt, or a handle of at most 4
    // pixels, which is hard to hit, lifts this rule.
    if (!alt && mode == kSliderTouch && m_handleSize > 4 && !state.grabbedHandle)
        return true;
    beginDrag(p, mode, held);
    if (m_modalTracking)
        runModalDrag();
    else
        beginEventDrag(p);
    return true;
}

void USlider::beginDrag(const UPoint& p, int32 mode, int32 held)
{
    SliderTrackingState& state = *m_trackingState;
    bool vertical = isVertical();
    state.mode = mode;
    // The offset says which point of the handle follows the mouse. Off the handle that is about
    // its middle, 7 for a horizontal handle of 16; on the handle it is the point that was grabbed,
    // so the handle does not jump.
    state.grabOffset = m_handleSize / 2;
    state.mousePoint = p;
    state.clickOffset = vertical ? p.y - state.handleRect.top : p.x - state.handleRect.left;
    if (state.grabbedHandle)
        state.grabOffset = state.clickOffset;
    else if (!vertical)
        state.grabOffset = m_handleSize / 2 - 1;
    if (mode == kSliderRelative && state.grabbedHandle) {
        // A grab of the handle is already relative to the handle, so it goes on as a plain touch
        // drag without the extra offset.
        state.mode = kSliderTouch;
    } else if (mode == kSliderRelative) {
        // The offset becomes the distance from the click to the handle's middle. A click at 60
        // with a handle of 16 at 20 gives 40 - 8 = 32, and the tracked point is 28. Marking the
        // handle as grabbed keeps the value still until the mouse moves.
        state.clickOffset -= m_handleSize / 2;
        state.grabbedHandle = true;
        state.mousePoint.x -= state.clickOffset;
        state.mousePoint.y -= state.clickOffset;
    }
    if (isSmallRamp())
        state.grabOffset += kRampArrowZone;
    state.lastSetPosition = state.anchor = displayPosition();
    UValue* value = getValueObject();
    int32 defaultValue = 0;
    // An empty range has no default position; the check also keeps the division below from
    // dividing by zero. A default of 30 in 0 to 120 lies at 0.25.
    state.hasDefault = value->getDefault(defaultValue) && getMax() > getMin();
    if (state.hasDefault)
        state.defaultPosition = float((double(defaultValue) - getMin()) / (double(getMax()) - getMin()));
    // Alt turns a ramp into a direct drag, and so does a press on the handle itself.
    state.ramping = (held & UKeyCode::kAlt) == 0 && state.mode == kSliderRamp && !state.grabbedHandle;
    if (state.ramping)
        setUpRamp(p);
    // Opens the edit that runModalDrag or endTracking closes; each path out of a drag has to reach
    // one of them.
    value->beginEdit();
}

void USlider::setUpRamp(const UPoint& p)
{
    SliderTrackingState& state = *m_trackingState;
    UValue* value = getValueObject();
    // The ramp counts along the track, not along the value. For a reversed value 0.2 is held as
    // 0.8, and rampStep turns it back before writing.
    state.rampPosition = displayPosition();
    if (isValueReversed())
        state.rampPosition = 1.0f - state.rampPosition;
    float step = kRampStep;
    state.rampStartTick = now();
    state.rampDelay = kFirstRampDelay;
    // The start lies at the bottom of a vertical slider and at the left of a horizontal one.
    bool towardsStart = isVertical() ? state.handleRect.bottom < p.y : p.x < state.handleRect.left;
    if (towardsStart)
        step = -step;
    float fast = 3 * step;
    // A value that is not a float moves in whole units, so both steps are raised to at least one
    // unit, keeping their sign. For a range of 0 to 10 both become 0.1 in size.
    if (value->getType() != IValue::kFloat && value->getMax() > value->getMin()) {
        float unit = float(1.0 / (double(value->getMax()) - value->getMin()));
        if (std::fabs(step) < unit)
            step = std::copysign(unit, step);
        if (std::fabs(fast) < unit)
            fast = std::copysign(unit, fast);
    }
    state.rampStep = step;
    state.fastRampStep = fast;
    state.firstRampStep = true;
}

void USlider::runModalDrag()
{
    UMouseCapture capture(this);
    UController* controller = UController::instance();
    // The first step runs before any wait, so a short click takes effect too, and without a
    // controller it is the only one. The tracking flag stays false here, which keeps the move, up
    // and idle handlers out of a modal drag.
    do {
        if (!m_trackingState->ramping)
            dragStep();
        else if (!rampStep())
            break;
        if (!controller)
            break;
        controller->waitEvent();
    } while (PointerTracking::isButtonHeld(*this));
    getValueObject()->endEdit(true);
}

void USlider::beginEventDrag(UPoint& p)
{
    UWindow* window = getWindow();
    if (window && window->getTrackingView() != this)
        window->setTrackingView(this);
    m_tracking = true;
    SliderTrackingState& state = *m_trackingState;
    if (!state.captured) {
        IViewDesktop* desktop = viewDesktop();
        // The old capture is read before it is replaced, and only while none is held, so that the
        // slider's own window is never stored as the one to restore.
        state.previousCapture = desktop ? desktop->getCaptureWindow() : nullptr;
        state.captured = desktop != nullptr;
        if (desktop)
            desktop->setCaptureWindow(window);
    }
    // Idle calls keep a ramp going while the mouse rests and notice a lost button release.
    setIdleEnabled(true);
    // The first step is taken at once. This has to follow the setting of the tracking flag,
    // without which onMouseMove does nothing.
    onMouseMove(p);
}

void USlider::endTracking()
{
    setIdleEnabled(false);
    // Cleared before the capture is restored and the edit ended, so that a call coming back from
    // either finds no drag and does not end it twice.
    m_tracking = false;
    SliderTrackingState& state = *m_trackingState;
    if (state.captured) {
        if (IViewDesktop* desktop = viewDesktop())
            desktop->setCaptureWindow(state.previousCapture);
        state.captured = false;
        state.previousCapture = nullptr;
    }
    getValueObject()->endEdit(true);
}

bool USlider::onMouseMove(UPoint&)
{
    if (!m_tracking || m_modalTracking)
        return true;
    // The point passed in is not used, as each step asks for the current mouse position itself.
    if (!m_trackingState->ramping)
        dragStep();
    else if (!rampStep())
        endTracking();
    return true;
}

bool USlider::onMouseUp(UPoint& p)
{
    if (m_tracking && !m_modalTracking)
        endTracking();
    return UControl::onMouseUp(p);
}

void USlider::onIdle(const uint32*)
{
    if (!m_tracking || m_modalTracking)
        return;
    // Ends a drag whose mouse-up did not reach this view. The test comes before the ramp step, so
    // no step is taken once the button is up.
    if (!PointerTracking::isButtonHeld(*this)) {
        endTracking();
        return;
    }
    if (m_trackingState->ramping && !rampStep())
        endTracking();
}

bool USlider::trackedMousePoint(UPoint& point)
{
    if (!getMousePos(point))
        return false;
    // The same offset is taken from both axes, but only the one along the track is used
    // afterwards.
    if (m_trackingState->mode == kSliderRelative) {
        point.x -= m_trackingState->clickOffset;
        point.y -= m_trackingState->clickOffset;
    }
    return true;
}

void USlider::dragStep()
{
    SliderTrackingState& state = *m_trackingState;
    UPoint point;
    if (!trackedMousePoint(point))
        return;
    bool vertical = isVertical();
    // A grabbed handle stays put until the mouse moves along the track. After a click beside the
    // handle the step goes on even without movement, which makes the jump happen.
    if (state.grabbedHandle && (vertical ? point.y == state.mousePoint.y : point.x == state.mousePoint.x))
        return;
    state.mousePoint = point;
    bool fine = modifiers() == UKeyCode::kShift;
    float x = pointToPosition(point, state.travel, fine, state.anchor, state.grabOffset);
    state.rampPosition = x;
    // A pixel may step over the default, so it is taken when it lies between this pixel's position
    // and the next one's. With travel 100, a default of 0.255 is caught between 0.25 and 0.26.
    if (state.hasDefault) {
        float next = pointToPosition(UPoint(point.x + 1, point.y + 1), state.travel, fine, state.anchor, state.grabOffset);
        if (std::min(x, next) < state.defaultPosition && state.defaultPosition < std::max(x, next))
            x = state.defaultPosition;
    }
    // The anchor follows the normal drag and rests during a fine one, so pressing Shift scales
    // from the last normal position.
    if (!fine)
        state.anchor = x;
    if (x == state.lastSetPosition)
        return;
    writePosition(x);
    state.lastSetPosition = x;
}

bool USlider::rampReachedMouse()
{
    SliderTrackingState& state = *m_trackingState;
    // The sign of the step gives the direction. Going right with the handle at 20, an offset of 7
    // and the mouse at 60, the ramp goes on; with the handle at 54 the point 61 has passed the
    // mouse and it stops.
    bool up = state.rampStep > 0;
    if (isVertical())
        return up == (state.handleRect.bottom - state.grabOffset < state.mousePoint.y);
    return up == (state.mousePoint.x < state.handleRect.left + state.grabOffset);
}

bool USlider::rampStep()
{
    SliderTrackingState& state = *m_trackingState;
    int32 tick = now();
    // The first step skips the wait. With a start at tick 1000 and a delay of 500, the second
    // comes after tick 1500.
    if (!state.firstRampStep && state.rampStartTick + state.rampDelay >= tick)
        return true;
    if (rampReachedMouse())
        return false;
    // Without Shift the step is the fast one, three times the slow step unless whole units raised
    // it.
    state.rampPosition += modifiers() == UKeyCode::kShift ? state.rampStep : state.fastRampStep;
    state.rampPosition = std::clamp(state.rampPosition, 0.0f, 1.0f);
    float position = isValueReversed() ? 1.0f - state.rampPosition : state.rampPosition;
    writePosition(position);
    // The target follows the mouse during the ramp; if the position cannot be read, the last one
    // stays.
    trackedMousePoint(state.mousePoint);
    if (state.firstRampStep) {
        state.firstRampStep = false;
    } else {
        // Only from the second step on does the short delay apply, counted from the step just
        // made.
        state.rampDelay = kRampDelay;
        state.rampStartTick = tick;
    }
    // Read back from the value, which may have rounded the position, so that the next arrival test
    // uses the handle's real place.
    getHandleRect(state.handleRect, displayPosition(), nullptr);
    return true;
}

} // namespace Quillmark
