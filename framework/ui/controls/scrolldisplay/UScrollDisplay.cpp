/*
 * Runs a sideways ticker by showing two copies of the same text side by side in a scroll view and
 * moving one shared position value. The constructors build the views and then lay them out, since
 * the layout needs the text views and the position to exist. Timer ticks, text or mode changes and
 * mouse drags end in a new position, which wraps at the distance between the two copies. Starting
 * and stopping go through setRunning and stop, which keep the timer and the running flag in step.
 */
#include "ui/controls/scrolldisplay/UScrollDisplay.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "ui/application/controller/UController.h"
#include "ui/application/timers/UTimer.h"
#include "ui/controls/PointerTracking.h"
#include "ui/controls/pads/UHoverPad.h"
#include "ui/controls/scrolldisplay/UScrollDisplayDef.h"
#include "ui/controls/text/UTextDisplay.h"
#include "ui/graphics/types/UBrush.h"
#include "ui/views/layout/UMouseCapture.h"
#include "ui/views/view/UScrollView.h"
#include "ui/views/window/UWindow.h"

#include <algorithm>
#include <climits>
#include <cstring>

namespace Quillmark {

namespace {

constexpr int32 kScrollTitleHeight = 16;
// The hover pad of kScrollOnHover: an enter delay of its own, the default leave delay,
// hovering sets the value to 1.
constexpr uint32 kScrollHoverStyle = UHoverPad::kEnterDelay;
constexpr int32 kScrollHoverValue = 1;
// A drag wraps negative positions by this many periods before the modulo.
constexpr int32 kWrapPeriods = 1000;

} // namespace

// The definition's reference is adopted, so the caller gives it up, while the mode value is shared
// with the caller. kScrollOnHover takes effect only when no mode value is passed in, because the
// pad is made together with the display's own mode value.
UScrollDisplay::UScrollDisplay(const URect& frame, UValue* value, uint64 innerStyle, UScrollDisplayDef* definition,
    UValue* modeValue, const char16* name, uint32 style)
    : UControl(frame, name, value, style)
    , m_modeValue(modeValue)
    , m_definition(definition ? adoptRef(definition) : adoptRef(new UScrollDisplayDef))
{
    if (!m_modeValue) {
        m_modeValue = adoptRef<UValue>(new UIntValue(0, 1));
        if (hasStyle(kScrollOnHover)) {
            auto* pad = new UHoverPad(URect(0, 0, getWidth(), getHeight()), m_modeValue.get(), kScrollHoverStyle,
                kHoverDelay, 0, kScrollHoverValue);
            pad->setAttach(kAttachMask);
            addSubview(pad);
            // From here the mode value switches cycling on and off; without this bit, turning it
            // on would select fast mode. It has to be set before the first start below, which
            // tests it.
            setStyle(getStyle() | kScrollViaModeValue);
        }
    }
    m_modeValue->addDependent(this);
    // This must come before build, which hands the value object to both text views.
    if (!value) {
        OPtr<UValue> text = adoptRef<UValue>(new UStringValue);
        setValueObject(text.get());
    }
    build(innerStyle);
    layoutTexts();
    if (!hasStyle(kScrollViaModeValue))
        setRunning(true);
    if (getRunMode() == 1)
        jumpToEnd();
}

// The definition is cloned because each display owns its own, while the mode value is shared and
// gets the copy as a further dependent. Position, running flag and timer are not taken over, so
// the copy begins stopped at position 0.
UScrollDisplay::UScrollDisplay(const UScrollDisplay& other)
    : UControl(other)
    , m_gap(other.m_gap)
    , m_step(other.m_step)
    , m_period(other.m_period)
    , m_modeValue(other.m_modeValue)
    , m_definition(adoptRef(static_cast<UScrollDisplayDef*>(other.m_definition->clone())))
{
    m_modeValue->addDependent(this);
    build(0);
    layoutTexts();
}

// The timer was created with a pointer to this display and the mode value can outlive it, so both
// ties are cut here.
UScrollDisplay::~UScrollDisplay()
{
    stop();
    m_modeValue->removeDependent(this);
}

void UScrollDisplay::build(uint64 innerStyle)
{
    const URect area(0, 0, getWidth(), getHeight());
    OPtr<UView> first = m_definition->createTextView(area, getValueObject());
    OPtr<UView> second = m_definition->createTextView(area, getValueObject());
    // The raw pointers are kept before take() gives the views to the content view; from then on
    // they are plain references into the view tree.
    m_firstText = first.get();
    m_secondText = second.get();
    auto* content = new UView(area, nullptr);
    content->addSubview(first.take());
    content->addSubview(second.take());
    // The display sets the position's range itself: the text runs a whole period past the
    // control's width, which the scroll view's own range would cut short.
    const uint64 style = innerStyle | UScrollView::kTransparent | UScrollView::kNoScreenCopy
        | UScrollView::kSlaveTargetHorizontal;
    auto* scroller = new UScrollView(area, style, content, kScrollTitleHeight);
    // The upper bound is provisional; layoutTexts replaces it once the text has been measured.
    m_position = adoptRef(new UIntValue(0, INT_MAX));
    scroller->setHScrollValueObject(m_position.get());
    scroller->setAttach(kAttachMask);
    m_scroller = scroller;
    addSubview(scroller);
}

bool UScrollDisplay::isModeOn() const
{
    return m_modeValue && m_modeValue->getValue() != 0;
}

// The same mode value means different things by style. Switched on, it gives 0 with
// kScrollViaModeValue and 1 without; switched off, it gives -1 and 0.
int32 UScrollDisplay::getRunMode()
{
    const bool viaMode = hasStyle(kScrollViaModeValue);
    if (isModeOn())
        return viaMode ? 0 : 1;
    return viaMode ? -1 : 0;
}

int32 UScrollDisplay::getCyclePeriod() const
{
    return m_secondText ? m_secondText->getFrame().left : 0;
}

// With a text 200 wide, a gap of 10 and a control 150 wide, the second copy starts at 210 and the
// content is 410 wide. A text only 50 wide gets a period of 150, the control's width, so the two
// copies are never both fully in view at position 0.
void UScrollDisplay::layoutTexts()
{
    if (!m_firstText)
        return;
    const int32 width = m_definition->measureText(*m_firstText);
    if (hasStyle(kOnlyIfHidden))
        m_textOverflow = getWidth() < width;
    const int32 height = getHeight();
    m_firstText->setSize(URect(0, 0, width, height), true);
    const int32 period = std::max(width + m_gap, getWidth());
    m_secondText->setSize(URect(period, 0, period + width, height), true);
    m_secondText->getParent()->setSize(URect(0, 0, period + width, height), true);
    m_position->setMax(period + width);
}

// For a text 200 wide, a gap of 10 and a control 150 wide this gives 60: the view then covers 60
// to 210 and ends just where the second copy begins.
void UScrollDisplay::jumpToEnd()
{
    const int32 width = m_firstText ? m_firstText->getFrame().right : 0;
    m_position->setValueNotify(m_gap + width - getWidth(), true);
}

// Asking for the current state does nothing, so a running timer is not restarted. With
// kOnlyIfHidden a text that fits leaves the display stopped.
void UScrollDisplay::setRunning(bool on)
{
    if (!isShown() || m_running == on)
        return;
    if (!on) {
        stop();
        return;
    }
    if (m_timer)
        m_timer->stop();
    if (hasStyle(kOnlyIfHidden) && !m_textOverflow)
        return;
    const int32 interval = getRunMode() == 1 ? m_period / kFastDivisor : m_period;
    m_timer = adoptRef(new UTimer(this, 0, interval));
    m_running = true;
}

// The position is left alone, so a later start goes on from where the text stood.
void UScrollDisplay::stop()
{
    m_running = false;
    if (!m_timer)
        return;
    m_timer->stop();
    m_timer = nullptr;
}

// The interval is given to the timer when it is created, so a running display needs a new timer to
// take up the rate.
void UScrollDisplay::setRate(int32 milliseconds)
{
    m_period = milliseconds;
    if (!m_running)
        return;
    stop();
    setRunning(true);
}

void UScrollDisplay::setBackground(const UBrush& brush)
{
    m_scroller->setBackground(brush);
    for (UView* text : { m_firstText, m_secondText }) {
        if (text->isTypeOf("UTextDisplay", true))
            static_cast<UTextDisplay*>(text)->setBackgroundColor(brush.getColor());
    }
}

// The texts are laid out again because their width, and with it the period, depends on the font.
void UScrollDisplay::setFont(const UFont& font)
{
    for (UView* text : { m_firstText, m_secondText }) {
        if (text->isTypeOf("UTextDisplay", true))
            static_cast<UTextDisplay*>(text)->setFont(font);
    }
    layoutTexts();
}

int32 UScrollDisplay::handleMessage(FMessage& message)
{
    if (std::strcmp(message.getName(), "Timer") != 0)
        return UControl::handleMessage(message);
    const int32 mode = getRunMode();
    int32 next = m_position->getValue() + m_step;
    if (mode == 1)
        next += (kFastSteps - 1) * m_step;
    if (next < getCyclePeriod()) {
        m_position->setValueNotify(next, true);
        return 1;
    }
    // At a full period the second copy stands where the first stood at 0, so the jump back does
    // not show. Any overshoot is dropped: with a period of 210, fast mode and step 1, position 208
    // leads to 0, not 1.
    m_position->setValueNotify(0, true);
    // Plain mode ends after one cycle; fast mode and kScrollViaModeValue keep the timer going.
    if (mode == 0 && !hasStyle(kScrollViaModeValue) && isShown() && m_running)
        stop();
    return 1;
}

void UScrollDisplay::notify(CmObject* sender, int32 message)
{
    const bool fromText = sender == static_cast<CmObject*>(getValueObject());
    const bool fromMode = sender == static_cast<CmObject*>(m_modeValue.get());
    if (message != UValue::kChanged || (!fromText && !fromMode)) {
        UControl::notify(sender, message);
        return;
    }
    // The layout comes first, as the new text changes the period and the position's range.
    if (fromText) {
        layoutTexts();
        m_position->setValueNotify(0, true);
    }
    if (hasStyle(kScrollViaModeValue)) {
        if (isModeOn()) {
            setRunning(true);
        } else {
            m_position->setValueNotify(0, true);
            if (isShown() && m_running)
                stop();
        }
    } else {
        if (isModeOn())
            jumpToEnd();
        setRunning(true);
    }
    UControl::notify(sender, message);
}

// The rectangle counts only while the window collects updates; otherwise the whole control is
// invalidated and the window redrawn at once. A hidden control reports false.
bool UScrollDisplay::redrawRect(const URect& rect)
{
    if (!isShown())
        return false;
    UWindow* window = getWindow();
    if (window && window->isCollectingUpdates())
        return invalidate(rect);
    invalidate();
    if (window)
        window->redrawNow();
    return true;
}

void UScrollDisplay::onSize(const URect& oldClient)
{
    layoutTexts();
    UControl::onSize(oldClient);
}

// Moving the pointer left raises the position. The periods are added first because % keeps the
// sign of a negative number: with a period of 210, start position 5 and a pointer going from 100
// to 130, -25 becomes 209975, and the remainder is 185.
int32 UScrollDisplay::dragPosition(int32 startPosition, int32 startX, int32 currentX) const
{
    const int32 period = getCyclePeriod();
    if (period <= 0)
        return 0;
    int32 position = startPosition + startX - currentX;
    if (position < 0)
        position += kWrapPeriods * period;
    return position % period;
}

// Without a controller, or with kNoDrag, a press counts as a click and toggles the ticker.
bool UScrollDisplay::onMouseDown(UPoint& p)
{
    if (hasStyle(kClickThrough))
        return false;
    UController* controller = UController::instance();
    if (hasStyle(kNoDrag) || !controller || !controller->isDrag()) {
        setRunning(!m_running);
        return true;
    }
    dragText(p);
    return true;
}

// The timer is stopped for the drag so that ticks do not move the text against the pointer, and
// restarted if it ran before. Each position is worked out from the starting point, not from the
// last one, so rounds of the loop add up no error.
void UScrollDisplay::dragText(const UPoint& start)
{
    const bool wasRunning = m_running;
    if (isShown() && m_running)
        stop();
    UController* controller = UController::instance();
    const int32 startPosition = m_position->getValue();
    m_position->beginEdit();
    UMouseCapture capture(this);
    while (PointerTracking::isButtonHeld(*this)) {
        UPoint now;
        if (getMousePos(now)) {
            const int32 position = dragPosition(startPosition, start.x, now.x);
            if (position != m_position->getValue())
                m_position->setValueNotify(position, true);
        }
        controller->waitEvent();
    }
    m_position->endEdit(true);
    if (wasRunning)
        setRunning(true);
}

} // namespace Quillmark
