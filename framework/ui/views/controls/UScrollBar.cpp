/*
 * Connects a scroll value to a native scroll bar and to the mouse wheel. Value changes pass
 * through notify to the native control and mark the view for repainting; wheel messages along the
 * bar's own axis go to ScrollWheel, which works on the value. attached calls notify itself once
 * the native control exists.
 */
#include "ui/views/controls/UScrollBar.h"

#include "base/runtime/messages/FMessage.h"
#include "ui/views/controls/ScrollWheel.h"
#include "ui/views/controls/UScrollValue.h"
#include "ui/views/scheme/UScheme.h"

namespace Quillmark {

// Made by name with the control base's value.
QM_REGISTER_CLASS(UScrollBar, &CmObject::metaClassRecord);

UScrollBar::UScrollBar(const URect& frame, uint32 orientation, UValue* value)
    : UPlatformControl(frame, nullptr, UScrollValue::valueOrNew(value).get(), orientation)
{
    UScheme* scheme = getScheme();
    if (!scheme)
        return;
    // Only the thickness is replaced: with a metric of 16, a vertical bar from (100, 0) to (105,
    // 200) ends at (116, 200). Without a scheme the given frame stays.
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
    // Null for a value of another class, in which case the step and range getters use their fixed
    // numbers.
    return UScrollValue::cast(getValueObject());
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
    // A dying value goes straight to the control base, past the platform class, which would hand
    // it to the native control.
    if (message == UValue::kDestroyed) {
        UControl::notify(sender, message);
        return;
    }
    if (!getPlatformControl())
        return;
    UPlatformControl::notify(sender, message);
    // The view's own version is named because the platform class's invalidate reaches only the
    // native control.
    UView::invalidate(URect(0, 0, getWidth(), getHeight()));
}

int32 UScrollBar::handleMessage(FMessage& message)
{
    if (!message.isMessage("Wheel"))
        return UPlatformControl::handleMessage(message);
    // The message counts as handled even when wheel ignores it for its axis.
    wheel(message);
    return 1;
}

void UScrollBar::wheel(FMessage& message)
{
    int64 axis = message.getInt("Axis");
    if ((!isVertical() && axis == kVerticalAxis) || (isVertical() && axis == kHorizontalAxis))
        return;
    ScrollWheel::apply(*getValueObject(), message.getFloat("Distance"), isVertical(),
        ScrollWheel::kStepPerUnit);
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
    // notify drops changes while there is no native control, so this call must come after the base
    // has attached.
    notify(getValueObject(), UValue::kChanged);
    return true;
}

} // namespace Quillmark
