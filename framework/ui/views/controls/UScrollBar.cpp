#include "ui/views/controls/UScrollBar.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/scheme/UScheme.h"

#include <algorithm>

namespace Quillmark {

namespace {

IPtr<UValue> valueOrNew(UValue* value)
{
    IPtr<UValue> held = value;
    if (!held)
        held = adoptRef<UValue>(new UScrollValue);
    return held;
}

} // namespace

UScrollBar::UScrollBar(const URect& frame, uint32 orientation, UValue* value)
    : UPlatformControl(frame, nullptr, valueOrNew(value).get(), orientation)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    int32 thickness = scheme->getMetric(UScheme::kScrollBarWidth);
    URect sized = getFrame();
    if (isVertical())
        sized.right = sized.left + thickness;
    else
        sized.bottom = sized.top + thickness;
    setSize(sized, false);
}

UScrollValue* UScrollBar::scrollValue()
{
    UValue* value = getValueObject();
    return value->isTypeOf("UScrollValue", true) ? static_cast<UScrollValue*>(value) : nullptr;
}

int32 UScrollBar::getPageStep()
{
    UScrollValue* value = scrollValue();
    return value ? value->getPageStep() : 5;
}

int32 UScrollBar::getLineStep()
{
    UScrollValue* value = scrollValue();
    return value ? value->getLineStep() : 1;
}

int32 UScrollBar::getVisibleRange()
{
    UScrollValue* value = scrollValue();
    return value ? value->getVisibleRange() : 1;
}

void UScrollBar::notify(CmObject* sender, int32 message)
{
    if (message == UValue::kDestroyed) {
        UControl::notify(sender, message);
        return;
    }
    if (!getPlatformControl())
        return;
    UPlatformControl::notify(sender, message);
    UView::invalidate(URect(0, 0, getWidth(), getHeight()));
}

int32 UScrollBar::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UPlatformControl::handleMessage(message);
    wheel(message);
    return 1;
}

void UScrollBar::wheel(FMessage& message)
{
    int64 axis = message.getInt("Axis");
    if ((!isVertical() && axis == kVerticalAxis) || (isVertical() && axis == kHorizontalAxis))
        return;
    UValue* value = getValueObject();
    if (!value->isEnabled() || value->getKind() == UValue::kOnOffKind)
        return;
    double distance = message.getFloat("Distance");
    if (value->getKind() == UValue::kReversedKind)
        distance = -distance;
    if (isVertical())
        distance = -distance;
    if (int64(value->getMax()) - value->getMin() >= kContinuousWheelRange) {
        double moved = double(value->getNormalized()) + double(float(distance)) * 0.01;
        float position = std::clamp(static_cast<float>(moved), 0.0f, 1.0f);
        value->setNormalized(position);
        value->applyValue(value->getValue());
        return;
    }
    if (distance < 0)
        value->decrement();
    else if (distance > 0)
        value->increment();
}

void UScrollBar::onSize(const URect& oldClient)
{
    if (getPlatformControl())
        UPlatformControl::onSize(oldClient);
}

bool UScrollBar::attached(UView* parent)
{
    if (!UPlatformControl::attached(parent))
        return false;
    notify(getValueObject(), UValue::kChanged);
    return true;
}

} // namespace Quillmark
