#include "ui/controls/FocusFrame.h"
#include "ui/controls/switches/USwitchBase.h"

#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/commands/GCommand.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/ControlServices.h"
#include "ui/controls/PointerTracking.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/caches/DerivedBitmapCache.h"
#include "ui/graphics/caches/DerivedBitmaps.h"
#include "ui/views/controls/ButtonSupport.h"
#include "ui/views/drawing/UDrawPort.h"
#include "ui/views/environment/IViewEventController.h"
#include "ui/views/input/UKeyCode.h"

#include <algorithm>

namespace Quillmark {

namespace {

// The greyed look of a disabled switch.
constexpr float kInactiveGray = 0.5f;
constexpr float kInactiveAlpha = 0.5f;

bool isOneOf(int32 kind, std::initializer_list<int32> kinds)
{
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

const char8* stringAttribute(UView& view, const char8* name)
{
    int32 index = view.attributes().indexOf(name);
    FStringIDAttribute* entry = index >= 0 ? view.attributes().at(index) : nullptr;
    return entry ? entry->getString8() : nullptr;
}

} // namespace

USwitchBase::USwitchBase() = default;

USwitchBase::USwitchBase(const URect& size, UBitmap* image, int32 style)
    : USwitchBase(size, nullptr, image, style)
{
}

USwitchBase::USwitchBase(const URect& size, UValue* value, UBitmap* image, int32 style)
    : UControl(size, nullptr, onOffValueOr(value).get(), static_cast<uint32>(style))
    , m_image(image)
{
}

USwitchBase::USwitchBase(const USwitchBase& other)
    : UControl(other)
    , m_image(other.m_image)
    , m_inactiveImage(other.m_inactiveImage)
{
}

USwitchBase::~USwitchBase()
{
    dropInactiveImage();
}

void USwitchBase::dropInactiveImage()
{
    DerivedBitmapCache::releaseEntry(m_inactiveImage);
}

UBitmap* USwitchBase::getInactiveImage()
{
    if (!m_inactiveImage && m_image)
        m_inactiveImage = getDesaturatedBitmap(m_image.get(), kInactiveGray, kInactiveAlpha);
    return m_inactiveImage.get();
}

void USwitchBase::setImage(UBitmap* image)
{
    dropInactiveImage();
    m_image = image;
    invalidateAll();
}

void USwitchBase::setImageOpacity(uint8 alpha)
{
    if (!m_image)
        return;
    OPtr<UBitmap> copy = adoptRef(new UBitmap(*m_image));
    copy->setOpacity(alpha / 255.0);
    setImage(copy.get());
}

bool USwitchBase::isInteractive()
{
    return !hasOption(kDragTransparent);
}

void USwitchBase::redrawNow()
{
    PointerTracking::redrawNow(*this);
}

// The frame model

int32 USwitchBase::getStateCount()
{
    int32 kind = getKind();
    if (isOneOf(kind, { kOnOff, kOn, kMenu, kCommandMenu }))
        return 2;
    if (kind != kMultiple)
        return 1;
    // A range given the wrong way round still has one state.
    int64 count = int64(getMax()) - getMin() + 1;
    return static_cast<int32>(std::clamp<int64>(count, 1, INT32_MAX));
}

int32 USwitchBase::getFramesPerState()
{
    return hasOption(kRollover) ? 3 : 2;
}

int32 USwitchBase::getFrameIndex()
{
    if (hasFlags(kPressed))
        return 1;
    if (isOneOf(getKind(), { kPush, kOff, kMenu }) && getValue() > getMin())
        return 1;
    if (hasOption(kRollover) && hasFlags(kMouseOver))
        return 2;
    return 0;
}

int32 USwitchBase::getStateIndex()
{
    if (!isValueEnabled())
        return 0;
    int32 count = getStateCount();
    int32 kind = getKind();
    int64 state = 0;
    if (kind == kOnOff || kind == kOn)
        state = getValue() != getMin() ? 1 : 0;
    else if (kind == kMultiple)
        state = std::clamp<int64>(int64(getValue()) - getMin(), 0, count - 1);
    if (hasOption(kInvert))
        state = count - state - 1;
    return static_cast<int32>(state);
}

int32 USwitchBase::getFrameNumber()
{
    return getFrameIndex() + getFramesPerState() * getStateIndex();
}

int32 USwitchBase::getFrameHeight()
{
    if (!m_image)
        return getHeight();
    int64 frames = int64(getStateCount()) * getFramesPerState();
    return static_cast<int32>(m_image->getHeight() / frames);
}

bool USwitchBase::isMultiStep()
{
    int32 kind = getKind();
    if (kind == kRepeat)
        return false;
    int64 range = int64(getMax()) - getMin();
    return range > 1 || (kind == kIncrement && range >= 1);
}

// Value changes

void USwitchBase::setNotifying(int32 value)
{
    getValueObject()->setValueNotify(value, true);
}

void USwitchBase::beginEditBracket()
{
    if (getValueObject()->isEditNotify())
        getValueObject()->beginEdit();
}

void USwitchBase::endEditBracket()
{
    if (getValueObject()->isEditNotify())
        getValueObject()->endEdit(true);
}

void USwitchBase::notify(CmObject* sender, int32 message)
{
    UValue* value = getValueObject();
    if (hasOption(kFireCommand) && message == UValue::kChanged && sender == value) {
        if (value->getValue() != 0) {
            performCommand();
            value->setValue(0);
        }
    }
    UControl::notify(sender, message);
}

void USwitchBase::performCommand()
{
    const char8* category = stringAttribute(*this, "commandCategory");
    const char8* name = stringAttribute(*this, "commandName");
    if (!category || !name)
        return;
    OPtr<GCommand> command = adoptRef(new GCommand(category, name, nullptr, UKeyCode(), nullptr));
    command->perform(0);
}

bool USwitchBase::sendMouseDownMessage()
{
    UValue* value = getValueObject();
    CmObject* target = value->getTarget();
    int32 kind = getKind();
    if (!target || !value->isEnabled() || (kind != kNotify && kind != kPostMessage))
        return false;
    OPtr<FMessage> message = adoptRef(new FMessage(kMouseDownMessage));
    message->setInt("Tag", value->getTag());
    if (kind == kNotify) {
        message->setObject("Value", value, false);
        message->setObject("Control", this, false);
        return target->handleMessage(*message) != 0;
    }
    // A posted message may be delivered after the switch is gone: it holds both.
    value->addRef();
    message->setObject("Value", value, true);
    addRef();
    message->setObject("Control", this, true);
    if (FMessenger* messenger = FMessenger::instance())
        messenger->postMessage(target, message.take());
    return true;
}

// The mouse

bool USwitchBase::isButtonHeld()
{
    return PointerTracking::isButtonHeld(*this);
}

bool USwitchBase::onMouseDown(UPoint&)
{
    IPtr<USwitchBase> keepAlive(this);
    if (!isValueEnabled())
        return true;
    UController* controller = UController::instance();
    if (hasOption(kModifiedClick) && (!controller || controller->updateModifierState() == 0))
        return false;
    if (hasOption(kDragTransparent) && controller && controller->isDrag())
        return false;
    bool noTracking = hasOption(kImmediate) || hasOption(kClickThrough) || getValueObject()->isEditNotify();
    int32 kind = getKind();
    bool tracks = !noTracking && (isOneOf(kind, { kPush, kOnOff, kOn, kButton, kIncrement, kMultiple }) || kind > kPostMessage);
    bool tracked = false;
    if (tracks) {
        bool releasedInside = PointerTracking::trackPress(*this);
        tracked = true;
        if (!releasedInside)
            return true;
    }
    notifyTargetClick();
    clickAction(tracked);
    return !(hasOption(kClickThrough) && !hasOption(kModifiedClick));
}

bool USwitchBase::clickAction(bool tracked)
{
    switch (getKind()) {
    case kOnOff:
        toggleOnOff();
        if (getValueObject()->isEditNotify()) {
            redrawNow();
            holdUntilReleased(false);
        }
        endEditBracket();
        return true;
    case kOn:
        ControlServices::fireViewEvent(*this, ControlServices::kOnSwitchon);
        setNotifying(getMax());
        redrawNow();
        return true;
    case kOff:
        ControlServices::fireViewEvent(*this, ControlServices::kOnSwitchoff);
        setNotifying(getMin());
        redrawNow();
        return true;
    case kMenu:
    case kCommandMenu:
        menuClick();
        return true;
    case kNotify:
    case kPostMessage:
        messageClick();
        return true;
    default:
        pressAndStep(tracked);
        return true;
    }
}

// Opens the edit bracket and turns the value over between its ends.
void USwitchBase::toggleOnOff()
{
    beginEditBracket();
    if (getValue() == getMin()) {
        ControlServices::fireViewEvent(*this, ControlServices::kOnSwitchon);
        setNotifying(getMax());
    } else {
        ControlServices::fireViewEvent(*this, ControlServices::kOnSwitchoff);
        setNotifying(getMin());
    }
}

void USwitchBase::menuClick()
{
    setPressed(true);
    redrawNow();
    UPoint below(0, getHeight());
    clientToScreen(below);
    bool commandMenu = getKind() == kCommandMenu;
    ControlServices::showValueMenu(below, *getValueObject(), 0, commandMenu);
    redrawNow();
    if (commandMenu)
        getValueObject()->setValue(0);
    setPressed(false);
    redrawNow();
}

void USwitchBase::messageClick()
{
    setPressed(true);
    redrawNow();
    sendMouseDownMessage();
    holdUntilReleased(false);
    setPressed(false);
    redrawNow();
}

void USwitchBase::stepOrSetMaximum()
{
    if (!isMultiStep()) {
        setNotifying(getMax());
        return;
    }
    int32 value = getValue();
    setNotifying(value >= getMax() ? getMin() : value + 1);
}

void USwitchBase::releaseToMinimum()
{
    if (isMultiStep() || hasOption(kFireCommand))
        return;
    if (getKind() == kButton)
        getValueObject()->setValue(getMin());
    else
        setNotifying(getMin());
}

void USwitchBase::pressAndStep(bool tracked)
{
    setPressed(true);
    redrawNow();
    beginEditBracket();
    stepOrSetMaximum();
    if (!tracked)
        holdUntilReleased(getKind() == kRepeat);
    releaseToMinimum();
    endEditBracket();
    setPressed(false);
    redrawNow();
}

// Lets events run until the button comes up; with repeat the maximum is set again after
// each repeat delay.
void USwitchBase::holdUntilReleased(bool repeat)
{
    UController* controller = UController::instance();
    if (!controller)
        return;
    int32 lastSet = controller->ticks();
    int32 delay = kFirstRepeatDelay;
    while (isButtonHeld()) {
        controller->waitEvent();
        if (!repeat || controller->ticks() - lastSet <= delay)
            continue;
        setNotifying(getMax());
        lastSet = controller->ticks();
        delay = kRepeatDelay;
    }
}

bool USwitchBase::onMouseEnter(UPoint&)
{
    if (!hasOption(kRollover))
        return false;
    setMouseOver(true);
    invalidateAll();
    return true;
}

bool USwitchBase::onMouseLeave(UPoint&)
{
    if (!hasOption(kRollover))
        return true;
    setMouseOver(false);
    invalidateAll();
    return true;
}

// Keys

bool USwitchBase::onKeyDown(const UKeyCode& key)
{
    if (key.virtualKey != UKeyCode::kReturnKey && key.virtualKey != UKeyCode::kEnterKey)
        return false;
    if (!isValueEnabled())
        return true;
    keyPress();
    return true;
}

void USwitchBase::keyPress()
{
    UController* controller = UController::instance();
    int32 kind = getKind();
    if (kind == kOnOff) {
        toggleOnOff();
        if (getValueObject()->isEditNotify()) {
            redrawNow();
            if (controller)
                controller->sleep(kKeyPressTime);
        }
        endEditBracket();
        return;
    }
    if (isOneOf(kind, { kPush, kOn, kButton, kRepeat })) {
        setPressed(true);
        redrawNow();
        beginEditBracket();
        stepOrSetMaximum();
        if (controller)
            controller->sleep(kKeyPressTime);
        releaseToMinimum();
        endEditBracket();
        setPressed(false);
        redrawNow();
        return;
    }
    if (kind == kNotify || kind == kPostMessage) {
        setPressed(true);
        redrawNow();
        int32 start = controller ? controller->ticks() : 0;
        sendMouseDownMessage();
        int32 spent = controller ? controller->ticks() - start : 0;
        if (controller && spent < kKeyPressTime)
            controller->sleep(kKeyPressTime - spent);
        setPressed(false);
        redrawNow();
    }
}

// Focus and removal

void USwitchBase::drawFocus(bool focused)
{
    if (!isValueEnabled())
        return;
    int32 w = getWidth(), h = getHeight();
    if (!focused) {
        draw(URect(0, 0, w, h));
        return;
    }
    bool down = hasFlags(kPressed) || getValue() != 0;
    Rect box = down ? Rect(4, 4, w - 3, h - 3) : Rect(3, 3, w - 4, h - 4);
    UDrawPort port(this);
    drawFocusFrame(port, box);
}

bool USwitchBase::removed(UView* parent)
{
    if (hasOption(kRollover))
        setMouseOver(false);
    if (hasOption(kOffOnRemove))
        UControl::setValue(getMin());
    return UControl::removed(parent);
}

} // namespace Quillmark
