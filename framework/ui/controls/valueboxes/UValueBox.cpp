/*
 * Adds arrows, mouse wheel, keys, drags and a popup slider to the typed editing of a number that
 * UTextEdit provides. A press first passes preMouseDown, which takes the arrow column and the
 * value bar; onMouseDown then picks a tracking loop, the slider or text editing by button,
 * modifiers and the mouse mode that the boxes share. Each stepping path opens an edit on the value
 * before its first step and closes it after its last, through finishValueEdit except for the
 * wheel. The client rectangle is cut down to leave room for the arrows and the bar, which are
 * painted outside it.
 */
#include "ui/controls/valueboxes/UValueBox.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UFloatValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/URationalValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/RepeatSchedule.h"
#include "ui/controls/sliders/UPopupSlider.h"
#include "ui/controls/sliders/USlider.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/scheme/UScheme.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <cmath>

namespace Quillmark {

QM_REGISTER_CLASS(UValueBox, &UTextEdit::metaClassRecord);

namespace {

// One setting for all boxes, so setMouseMode changes how each of them treats its next press.
int32 gValueBoxMouseMode = UValueBox::kTextInputMode;

// A wheel distance at most this large moves nothing.
constexpr double kValueBoxWheelDeadZone = 1e-5;
// The hundredth of the range of one step, and the fine part of it.
constexpr float kValueBoxStep = 0.01f;
// A fine step is 0.01 * 0.05 = 0.0005 of the range, so 2000 of them cross it.
constexpr float kValueBoxFineFactor = 0.05f;
// Clicks this close to the client bottom are on the value bar.
constexpr int32 kValueBoxBarZone = 6;
// The value bar's handle width; its strip lies 1 in at the sides and top, 4 at the bottom.
constexpr int32 kValueBoxHandleWidth = 3;
// A drag steps once per this many pixels after its first step.
constexpr int32 kValueBoxDragPixels = 3;

// The value given, or a new integer value 0..100 that only the box will hold.
IPtr<UValue> valueBoxDefaultValue(UValue* value)
{
    if (value)
        return IPtr<UValue>(value);
    // The local pointer drops its reference on return, so the returned one holds its own. In the
    // constructor that temporary lives until the base constructor has finished.
    OPtr<UValue> made = adoptRef(new UIntValue(0, 100));
    return IPtr<UValue>(made.get());
}

int32 valueBoxHandleLeft(const Rect& bar, float position)
{
    // The handle travels over the bar's width less its own, so it stays inside for positions 0 to
    // 1. A bar from 1 to 104 leaves 100 pixels of travel: position 0.25 puts the handle's left
    // edge at 26, position 1 at 101.
    return bar.left + static_cast<int32>((bar.right - bar.left - kValueBoxHandleWidth) * position + 0.5f);
}

uint16 valueBoxEventButtons()
{
    IViewEventController* controller = viewEventController();
    // Without an event controller a press counts as one of the primary button.
    return controller ? controller->getMouseState() : IViewEventController::kPrimaryButton;
}

int32 valueBoxModifiers()
{
    IViewEventController* controller = viewEventController();
    return controller ? controller->getModifierState() : 0;
}

} // namespace

UValueBox::UValueBox(const URect& frame, uint32 style, UValue* value, const char16* title, int32 displayWidth)
    : UTextEdit(frame, style, valueBoxDefaultValue(value).get(), title, displayWidth)
{
    // Virtual calls in the base constructor cannot reach this class's overrides, so the size and
    // client rectangle are settled here, the size first because it may change the frame.
    if (hasTitle() && !hasStyle(kSizeDisplay))
        autoSize(0, 0);
    updateClientRect();
    setWantsFocus(true);
    setFlags(kRightClickTarget, true);
}

int32 UValueBox::getMouseMode()
{
    return gValueBoxMouseMode;
}

void UValueBox::setMouseMode(int32 mode)
{
    gValueBoxMouseMode = mode;
}

// Stepping

void UValueBox::stepValue(int32 steps)
{
    UValue* value = getValueObject();
    IPtr<UValue> keep = value;
    // Wide ranges move by a fraction of the range, as single units would hardly show. The
    // subtraction is done in 64 bits because the distance between two int32 limits can overflow
    // 32. Clamping lets a step of 0.01 from 0.995 end at 1.
    if (!value->isMark15() && int64(value->getMax()) - value->getMin() >= kContinuousWheelRange) {
        float step = value->isMark18() ? kValueBoxStep * kValueBoxFineFactor : kValueBoxStep;
        value->setNormalized(std::clamp(value->getNormalized() + steps * step, 0.0f, 1.0f));
        value->notifyTarget();
        return;
    }
    // Single steps use the value's own increment and decrement. Larger counts, which come from
    // fast drags, depend on the type: a float moves by count times its step, so 4 steps of 0.5 add
    // 2.0; a rational repeats single steps; other values add the count to their integer value.
    if (steps == -1) {
        value->decrement();
    } else if (steps == 1) {
        value->increment();
    } else if (value->isTypeOf("UFloatValue", true)) {
        auto* number = static_cast<UFloatValue*>(value);
        number->setFloatNotify(number->getFloat() + steps * number->getStep());
    } else if (value->isTypeOf("URationalValue", true)) {
        for (int32 i = 0; i < std::abs(steps); ++i)
            steps > 0 ? value->increment() : value->decrement();
    } else {
        value->applyValue(value->getValue() + steps);
    }
}

void UValueBox::stepDirection(bool up)
{
    // The up arrow decrements a reversed value, and the down arrow increments it.
    if (getValueObject()->getKind() == UValue::kReversedKind)
        up = !up;
    if (up)
        getValueObject()->increment();
    else
        getValueObject()->decrement();
}

// Closes the edit that the caller opened, so it has to run once for each beginEdit. The window's
// closing is deferred because the key handler or tracking loop that ends here is still on the
// stack.
void UValueBox::finishValueEdit()
{
    getValueObject()->endEdit(true);
    if (!hasStyle(kCloseAfterChange))
        return;
    if (UWindow* window = getWindow())
        window->deferClose();
}

// Messages

void UValueBox::notify(CmObject* sender, int32 message)
{
    // The bar is painted directly, without waiting for a redraw. The base class must get the
    // message afterwards, since painting the bar also fills the text area unless the box is
    // transparent.
    if (sender == getValueObject() && message == UValue::kChanged && isShown() && hasStyle(kHorizontalValueBar)) {
        UDrawPort port(this);
        port.attachToView();
        drawValueBar(port);
    }
    UTextEdit::notify(sender, message);
}

int32 UValueBox::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UTextEdit::handleMessage(message);
    IPtr<UValue> value = getValueObject();
    // A disabled value, a horizontal wheel and a distance in the dead zone give the same result as
    // a step, but change nothing.
    if (!value->isEnabled() || message.getInt("Axis") == kHorizontalAxis)
        return 1;
    double distance = message.getFloat("Distance");
    if (message.getInt("Inverted") != 0)
        distance = -distance;
    if (std::fabs(distance) <= kValueBoxWheelDeadZone)
        return 1;
    // An inverted wheel and a reversed value each flip the sign, so together they cancel: 0.5
    // becomes -0.5 and then 0.5 again, a step up.
    if (value->getKind() == UValue::kReversedKind)
        distance = -distance;
    value->beginEdit();
    // Only the sign counts, so one message makes one step however large its distance. As
    // finishValueEdit is not used, the wheel does not close a kCloseAfterChange window.
    stepValue(distance > 0 ? 1 : -1);
    value->endEdit(false);
    return 1;
}

// Keys

void UValueBox::stepByKey(bool up, int32 count)
{
    IPtr<UValue> value = getValueObject();
    // The steps of one key press share a single edit, ten of them for a page key. Up means
    // increment here even for a reversed value, unlike in stepDirection.
    value->beginEdit();
    for (int32 i = 0; i < count; ++i) {
        if (up)
            value->increment();
        else
            value->decrement();
    }
    finishValueEdit();
}

bool UValueBox::onKeyDown(const UKeyCode& key)
{
    // Ten steps for a page key.
    constexpr int32 kPageSteps = 10;
    if (key.modifiers == 0) {
        switch (key.virtualKey) {
        case UKeyCode::kUpKey:
        case UKeyCode::kDownKey:
            stepByKey(key.virtualKey == UKeyCode::kUpKey, 1);
            return true;
        case UKeyCode::kPageUpKey:
        case UKeyCode::kPageDownKey:
            stepByKey(key.virtualKey == UKeyCode::kPageUpKey, kPageSteps);
            return true;
        default:
            break;
        }
    }
    // Shift is accepted beside Ctrl because many keyboard layouts need it to type a plus.
    if (key.modifiers == UKeyCode::kCtrl || key.modifiers == (UKeyCode::kCtrl | UKeyCode::kShift)) {
        char16 character = key.character;
        // An event without a character has it worked out from the virtual key, so the test for
        // plus and minus serves both kinds of event.
        if (character == 0 && key.virtualKey >= UKeyCode::kFirstCharacterKey)
            character = static_cast<char16>(key.virtualKey - 80);
        else if (character == 0 && key.virtualKey == UKeyCode::kSpaceKey)
            character = u' ';
        if (character == u'+' || character == u'-') {
            stepByKey(character == u'+', 1);
            return true;
        }
    }
    return UTextEdit::onKeyDown(key);
}

// Geometry

int32 UValueBox::borderShrink()
{
    if (!hasStyle(kBorder))
        return 0;
    // Meant for inset, where a negative amount enlarges the rectangle. A border of 1 gives 0; a
    // border of 3 gives -2, so the arrows and the bar reach over the border up to its outermost
    // pixel.
    return 1 - getBorderSize();
}

void UValueBox::updateClientRect()
{
    UTextEdit::updateClientRect();
    // The base class has to set its rectangle first, as the cuts are taken from its result. With
    // the value bar a height from 0 to 20 becomes 2 to 16. Painting and hit testing find the
    // arrows and the bar from these reduced edges, so the amounts must agree with theirs.
    Rect client = getClientRect();
    if (!hasStyle(kNoUpDown))
        client.right -= arrowColumnWidth();
    if (hasStyle(kHorizontalValueBar)) {
        client.top += 2;
        client.bottom -= 4;
    }
    setClientRectValue(client);
}

bool UValueBox::autoSize(int32, int32)
{
    if (!hasTitle())
        return false;
    const URect& client = getClientRect();
    const Rect& frame = getFrame();
    // A client 40 wide, a title 30 wide and a border of 1 give a width of 40 + 30 + 18 = 88.
    int32 decoration = hasStyle(kLed) ? 13 : 16 + 2 * getBorderSize();
    int32 width = client.right - client.left + getTitleWidth() + decoration;
    int32 height = frame.bottom - frame.top + (hasStyle(kHorizontalValueBar) ? kValueBarHeight : 0);
    if (width == frame.right - frame.left && height == frame.bottom - frame.top)
        return true;
    return applyFrame(URect(frame.left, frame.top, frame.left + width, frame.top + height));
}

Point UValueBox::frameLocal(const UPoint& p)
{
    const URect& client = getClientRect();
    // Moves a point from the client's origin to the frame's, which getClientRect and the hit tests
    // use: with the client at (2, 4), the point (10, 5) becomes (12, 9).
    return Point(p.x + client.left, p.y + client.top);
}

// Drawing

bool UValueBox::drawBackground(const URect&)
{
    bool upDown = !hasStyle(kNoUpDown);
    if (hasStyle(kNoDraw) || (!upDown && !hasStyle(kBorder | kHorizontalValueBar) && !hasTitle()))
        return true;
    UScheme* scheme = getScheme();
    if (!scheme)
        return true;
    UDrawPort port(this);
    port.attachToView();
    // Puts back the room for the bar and the arrows, so that the border and title surround the
    // whole control and not just the text.
    Rect r = getClientRect();
    if (hasStyle(kHorizontalValueBar))
        r.bottom += kValueBarHeight;
    if (upDown)
        r.right += arrowColumnWidth();
    bool led = hasStyle(kLed);
    // The LED arrows go first because the fill of their column would cover the border line; the
    // others are painted onto the finished frame.
    if (led && upDown)
        drawArrows(port, kNoArrow);
    Rect decorated = r;
    if (hasStyle(kBorder) && led) {
        port.setPen(UPen(getDrawFont().getColor()));
        port.drawRect(r);
    } else if (hasStyle(kBorder)) {
        decorated.inset(-getBorderSize());
        scheme->drawFrame(port, URect(decorated), isValueEnabled() ? UScheme::kFrameDataField : UScheme::kFrameDialog,
            nullptr);
    }
    if (!led && upDown)
        drawArrows(port, kNoArrow);
    if (hasStyle(kHorizontalValueBar))
        drawValueBar(port);
    if (hasTitle())
        drawTitle(port, decorated);
    return true;
}

void UValueBox::drawArrows(UDrawPort& port, int32 state)
{
    UScheme* scheme = getScheme();
    if (hasStyle(kNoDraw) || !scheme)
        return;
    const URect& client = getClientRect();
    Rect column(client.left, client.top, client.right + arrowColumnWidth(), client.bottom);
    // Enlarging the whole rectangle and then returning the left side to the client's edge extends
    // the column over the border at the top, right and bottom only.
    column.inset(borderShrink());
    column.left = client.right;
    int32 middle = (column.top + column.bottom) / 2;
    Rect upper(column.left, column.top, column.right, middle);
    Rect lower(column.left, middle, column.right, column.bottom);
    if (hasStyle(kLed)) {
        if (!hasStyle(kTransparent)) {
            Rect fill = column;
            // With a bar the client is shorter than the box, so the fill reaches 4 further up and
            // down.
            if (hasStyle(kHorizontalValueBar))
                fill.inset(0, -4);
            port.setBrush(UBrush(getBackgroundColor()));
            port.fillRect(fill);
        }
        port.setPen(UPen(getLedColor()));
    } else {
        port.setBrush(scheme->getBrush(UScheme::kButtonFace));
        port.fillRect(column);
        // The state shows only in these frames; LED arrows look the same pressed or not.
        scheme->drawFrame(port, URect(upper), state == kUpArrow ? UScheme::kFrameFlatButton : UScheme::kFrameButtonFace,
            nullptr);
        scheme->drawFrame(port, URect(lower),
            state == kDownArrow ? UScheme::kFrameFlatButton : UScheme::kFrameButtonFace, nullptr);
        port.setPen(isValueEnabled() ? UPen(kBlack) : scheme->getPen(UScheme::kLabelColorInactive));
    }
    drawArrowHalf(port, upper, true);
    drawArrowHalf(port, lower, false);
}

// Three short lines, the widest nearest the middle of the column.
void UValueBox::drawArrowHalf(UDrawPort& port, const Rect& half, bool up)
{
    int32 x = half.left + (half.right - half.left) / 2;
    int32 c = half.top + (half.bottom - half.top) / 2;
    // In a half from 0 to 10 the centre row is 5: an up arrow takes rows 3, 4 and 5 with reaches
    // 0, 1 and 2, a down arrow rows 4, 5 and 6 with reaches 2, 1 and 0.
    int32 firstRow = up ? c - 2 : c - 1;
    for (int32 row = 0; row < 3; ++row) {
        int32 reach = up ? row : 2 - row;
        port.moveTo(Point(x - reach, firstRow + row));
        port.lineTo(Point(x + reach, firstRow + row));
    }
}

void UValueBox::drawValueBar(UDrawPort& port)
{
    UScheme* scheme = getScheme();
    if (!hasStyle(kHorizontalValueBar) || hasStyle(kNoDraw) || !scheme)
        return;
    const URect& client = getClientRect();
    if (!hasStyle(kTransparent)) {
        port.setBrush(UBrush(getBackgroundColor()));
        // Covers the 2 rows above and 4 below that updateClientRect cut off. The text area lies
        // within this fill, so text has to be painted after it.
        port.fillRect(Rect(client.left, client.top - 2, client.right, client.bottom + 4));
    }
    Rect bar = client;
    if (hasStyle(kBorder)) {
        bar.inset(borderShrink());
        bar.right -= 1;
    }
    bar.top = client.bottom;
    bar.bottom = bar.top + kValueBarHeight;
    bar.inset(1, 1, 1, 4);
    UColor colour;
    scheme->getColorOrStandard("valuebarback", kGreen, colour);
    port.setBrush(UBrush(colour));
    port.fillRect(bar);
    int32 handle = valueBoxHandleLeft(bar, getValueObject()->getNormalized());
    Rect filled(bar.left, bar.top, handle, bar.bottom);
    if (hasStyle(kBilinear)) {
        // A bilinear bar is filled between its centre and the handle. In a bar from 0 to 103 the
        // centre is 50: a handle at 75 fills 50 to 75, and one at 25 fills 28 to 50, starting
        // after its own 3 pixels.
        int32 centre = bar.left + (bar.right - bar.left - kValueBoxHandleWidth) / 2;
        filled = centre < handle ? Rect(centre, bar.top, handle, bar.bottom)
                                 : Rect(handle + kValueBoxHandleWidth, bar.top, centre, bar.bottom);
    }
    scheme->getColorOrStandard("valuebar", kGreen, colour);
    port.setBrush(UBrush(colour));
    port.fillRect(filled);
    scheme->getColorOrStandard("valuebarhandle", kGreen, colour);
    port.setBrush(UBrush(colour));
    port.fillRect(Rect(handle, bar.top, handle + kValueBoxHandleWidth, bar.bottom));
}

// Focus

bool UValueBox::wantsFocus()
{
    if (!UTextEdit::wantsFocus())
        return false;
    uint16 buttons = valueBoxEventButtons();
    int32 mode = getMouseMode();
    // In these modes a press steps the value, so it must not bring the focus; onDoubleClick takes
    // it explicitly.
    if (mode == kClickStepMode || mode == kDragStepMode)
        return false;
    if (mode == kDragStepLeftNoFocusMode && buttons == IViewEventController::kPrimaryButton)
        return false;
    if (hasStyle(kPopupSlider | kPopupVerticalSlider))
        return false;
    if (!hasStyle(kHorizontalValueBar) || buttons != IViewEventController::kPrimaryButton)
        return true;
    UPoint pointer;
    if (!getMousePos(pointer))
        return true;
    // Refuses the focus on the same rows where onMouseDown sees the bar: with a client bottom of
    // 16, y = 9 takes the focus and y = 10 does not.
    return frameLocal(pointer).y < getClientRect().bottom - kValueBoxBarZone;
}

// Popup slider

void UValueBox::openPopupSlider(bool horizontal)
{
    const URect& client = getClientRect();
    Point anchor = horizontal ? Point(client.left + (client.right - client.left) / 2, client.bottom + 5)
                              : Point(client.right + 10, client.top + (client.bottom - client.top) / 2);
    // The anchor is in frame coordinates and clientToScreen takes client ones, so the client's
    // corner is subtracted again.
    UPoint screen(anchor.x - client.left, anchor.y - client.top);
    clientToScreen(screen);
    UPopupSlider::popup(this, screen, getValueObject(), horizontal ? int32(USlider::kHorizontal) : UPopupSlider::kVerticalPopup);
}

bool UValueBox::isTouchSliderMode()
{
    return USlider::getSliderMode() == kSliderTouch;
}

// The mouse

UValueBox::Arrow UValueBox::arrowAt(const Point& at)
{
    const URect& client = getClientRect();
    const Rect& frame = getFrame();
    int32 height = frame.bottom - frame.top;
    if (at.x < client.right || at.x >= client.right + kArrowWidth || at.y < 0 || at.y >= height)
        return kNoArrow;
    // The halves are those of the whole frame, not of the client: at a height of 21, rows 0 to 9
    // are the up arrow and 10 to 20 the down arrow.
    return at.y < height / 2 ? kUpArrow : kDownArrow;
}

bool UValueBox::hitsValueBar(const Point& at)
{
    const URect& client = getClientRect();
    Rect bar(1, client.bottom, client.right - client.left - 1, client.bottom + kValueBarHeight);
    bar.inset(borderShrink());
    // Outside touch mode the whole bar reacts; in touch mode only its handle does.
    if (!isTouchSliderMode())
        return bar.pointInside(at);
    int32 handle = valueBoxHandleLeft(bar, getValueObject()->getNormalized());
    return Rect(handle, bar.top, handle + kValueBoxHandleWidth, bar.bottom).pointInside(at);
}

bool UValueBox::preMouseDown(const UPoint& p)
{
    UValue* value = getValueObject();
    // True means the press is used up, as it is for a disabled value. A reset gesture is let
    // through before the arrows are tested, so that resetOnGesture in onMouseDown can act on it.
    if (!value->isEnabled())
        return true;
    if (isResetGesture())
        return false;
    Point at = frameLocal(p);
    if (!hasStyle(kNoUpDown)) {
        // Text still being typed is committed first, so that the arrows step from the typed
        // number. Unchanged text is not committed again.
        if (isEditing()) {
            String text;
            String current;
            getText(text);
            value->toText(current);
            if (text.compare(current) != 0)
                commitText(text.wideText());
        }
        if (arrowAt(at) != kNoArrow)
            return trackArrows(at);
    }
    if (hasStyle(kHorizontalValueBar) && hitsValueBar(at)) {
        openPopupSlider(true);
        return true;
    }
    return false;
}

bool UValueBox::trackArrows(const Point& at)
{
    // The box and its value are held because stepping notifies listeners and waitEvent lets other
    // events run while this loop still uses both.
    IPtr<UValueBox> keep = this;
    IPtr<UValue> value = getValueObject();
    UController* controller = UController::instance();
    value->beginEdit();
    Point where = at;
    Arrow shown = kNoArrow;
    RepeatSchedule steps(controller ? controller->ticks() : 0, kFirstArrowDelay, kArrowDelay);
    for (bool first = true; controller; first = false) {
        Arrow arrow = arrowAt(where);
        if ((first || arrow != shown) && !hasStyle(kLed)) {
            UDrawPort port(this);
            port.attachToView();
            drawArrows(port, arrow);
        }
        shown = arrow;
        // The schedule is asked first, so it runs on while the pointer is off the arrows. This
        // comes before the test of the button, so a quick click still steps.
        if (steps.due(controller->ticks()) && arrow != kNoArrow)
            stepDirection(arrow == kUpArrow);
        UPoint pointer;
        if (getMousePos(pointer))
            where = frameLocal(pointer);
        if (!PointerTracking::isButtonHeld(*this) || !controller->waitEvent())
            break;
    }
    {
        // Both arrows return to their normal look, and the block ends the port before the edit is
        // closed.
        UDrawPort port(this);
        port.attachToView();
        drawArrows(port, kNoArrow);
    }
    finishValueEdit();
    return true;
}

bool UValueBox::onMouseDown(UPoint& p)
{
    if (preMouseDown(p))
        return true;
    IPtr<UValueBox> keep = this;
    if (!getValueObject()->isEnabled())
        return true;
    if (resetOnGesture())
        return true;
    uint16 buttons = valueBoxEventButtons();
    int32 modifiers = valueBoxModifiers();
    Point at = frameLocal(p);
    if (hasStyle(kHorizontalValueBar) && buttons == IViewEventController::kPrimaryButton
        && getClientRect().bottom - at.y <= kValueBoxBarZone) {
        // preMouseDown has already taken presses on the handle, so in touch mode one beside it is
        // left unhandled.
        if (isTouchSliderMode())
            return false;
        openPopupSlider(true);
        return true;
    }
    // Tested before the mouse mode, so the middle button works alike in each mode.
    if (buttons == IViewEventController::kMiddleButton) {
        trackJoystick(at);
        return true;
    }
    if (getMouseMode() != kTextInputMode)
        return onModeMouseDown(p, buttons, modifiers);
    bool popup = hasStyle(kPopupSlider | kPopupVerticalSlider);
    bool horizontal = hasStyle(kPopupSlider);
    // Alt alone reverses the choice: a box with a popup style goes to text editing, another opens
    // the slider unless kNoSlider is set.
    if (modifiers == UKeyCode::kAlt) {
        popup = !popup && !hasStyle(kNoSlider);
        horizontal = hasStyle(kAltPopupHorizontalSlider);
    }
    if (!popup)
        return UTextEdit::onMouseDown(p);
    openPopupSlider(horizontal);
    return true;
}

bool UValueBox::onModeMouseDown(UPoint& p, uint16 buttons, int32 modifiers)
{
    int32 mode = getMouseMode();
    // Relies on the stepping modes having consecutive numbers between these two.
    if (mode < kClickStepMode || mode > kDragStepLeftNoFocusMode)
        return false;
    if (modifiers == UKeyCode::kAlt && !hasStyle(kNoSlider)) {
        openPopupSlider(hasStyle(kAltPopupHorizontalSlider));
        return true;
    }
    // In click mode the secondary button steps up, so only the drag modes pass it on to text
    // editing.
    if (mode != kClickStepMode && buttons == IViewEventController::kSecondaryButton)
        return UTextEdit::onMouseDown(p);
    IViewEventController* controller = viewEventController();
    // Tested before the stepping, so the second click of a double click gives focus or opens the
    // field instead of stepping.
    if (controller && controller->isDoubleClick())
        return onDoubleClick();
    if (mode == kClickStepMode) {
        trackClickSteps(buttons);
        return true;
    }
    if (buttons != IViewEventController::kPrimaryButton)
        return false;
    trackDrag();
    return true;
}

bool UValueBox::onDoubleClick()
{
    if (!hasFocus())
        takeFocus();
    else if (!isEditing())
        openEditField();
    return true;
}

void UValueBox::trackJoystick(const Point& at)
{
    IPtr<UValue> value = getValueObject();
    UController* controller = UController::instance();
    value->beginEdit();
    bool up = true;
    while (controller && PointerTracking::isButtonHeld(*this)) {
        UPoint pointer;
        if (getMousePos(pointer)) {
            int32 y = frameLocal(pointer).y;
            // At the height of the press the last direction stays: pressed at y = 10, a pointer at
            // 14 steps down and still does so once back at 10. Before any movement the direction
            // is up.
            if (y != at.y)
                up = y < at.y;
        }
        // No schedule slows this loop; each return of waitEvent brings another step, or two with
        // Shift.
        int32 count = (valueBoxModifiers() & UKeyCode::kShift) ? 2 : 1;
        for (int32 i = 0; i < count; ++i)
            up ? value->increment() : value->decrement();
        if (!controller->waitEvent())
            break;
    }
    finishValueEdit();
}

void UValueBox::trackClickSteps(uint16 buttons)
{
    IPtr<UValue> value = getValueObject();
    UController* controller = UController::instance();
    bool up = buttons == IViewEventController::kSecondaryButton;
    if (value->getKind() == UValue::kReversedKind)
        up = !up;
    value->beginEdit();
    int32 next = controller ? controller->ticks() : 0;
    int32 count = 0;
    while (controller) {
        int32 now = controller->ticks();
        if (now - next >= 0) {
            stepValue(up ? 1 : -1);
            ++count;
            // Counted from the step just made and not from its planned time, so a late pass is not
            // followed by a burst of steps. The first step is immediate, as next starts at the
            // current time.
            next = now + (count == 1 ? kFirstClickDelay : count == 2 ? kSecondClickDelay
                                                                     : kClickDelay);
        }
        if (!PointerTracking::isButtonHeld(*this) || !controller->waitEvent())
            break;
    }
    finishValueEdit();
}

void UValueBox::trackDrag()
{
    IPtr<UValue> value = getValueObject();
    UController* controller = UController::instance();
    // Lasts until the function returns, and so covers the whole drag and the closing of the edit.
    UMouseCapture capture(this);
    value->beginEdit();
    auto pointerHeight = [this](int32 fallback) {
        UPoint pointer;
        // A position that cannot be read returns the last height, which counts as no movement.
        if (!getMousePos(pointer))
            return fallback;
        return clientToScreen(pointer).y;
    };
    int32 last = pointerHeight(0);
    int32 accumulated = 0;
    bool first = true;
    while (controller && PointerTracking::isButtonHeld(*this)) {
        int32 height = pointerHeight(last);
        if (height != last) {
            accumulated += last - height;
            last = height;
            int32 steps = 0;
            // The first movement steps once whatever its length, and its pixels stay in the sum.
            // One pixel up makes a step and leaves 1; 6 more make 7, which gives 2 steps and keeps
            // 1. Division rounds towards zero, so -7 likewise gives -2 and keeps -1.
            if (first) {
                steps = accumulated > 0 ? 1 : -1;
                first = false;
            } else {
                steps = accumulated / kValueBoxDragPixels;
                if (steps != 0)
                    accumulated %= kValueBoxDragPixels;
            }
            if (value->getKind() == UValue::kReversedKind)
                steps = -steps;
            if (steps != 0)
                stepValue(steps);
        }
        if (!controller->waitEvent())
            break;
    }
    finishValueEdit();
}

} // namespace Quillmark
