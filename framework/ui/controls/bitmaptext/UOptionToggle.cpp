/*
 * Moves a value one step per press and wraps round at its ends. onMouseDown steps the value at
 * once; with edit notification it then redraws and waits inside the handler for the button to come
 * up before closing the edit.
 */
#include "ui/controls/bitmaptext/UOptionToggle.h"

#include "base/runtime/valueobjects/UValue.h"
#include "ui/application/controller/UController.h"
#include "ui/controls/PointerTracking.h"

namespace Quillmark {

namespace {

OPtr<UValue> toggleValueOrOnOff(UValue* value)
{
    if (value) {
        // The extra reference is the one the returned holder gives up later, so the caller keeps
        // its own.
        value->addRef();
        return adoptRef(value);
    }
    return adoptRef(new UValue);
}

} // namespace

UOptionToggle::UOptionToggle(const URect& frame, uint32 style, UValue* value, const char16* title, int32 textWidth)
    : UTextDisplay(frame, style, toggleValueOrOnOff(value).get(), title, textWidth)
{
    UTextDisplay::autoSize(0, 0);
    UTextDisplay::updateClientRect();
}

UOptionToggle::~UOptionToggle() = default;

void UOptionToggle::step(UValue& value)
{
    if (hasStyle(kBackwards)) {
        if (value.getValue() == value.getMin())
            value.setValue(value.getMax());
        else
            value.decrement();
        return;
    }
    // With choices 0 to 2, the step after 2 is 0.
    if (value.getValue() == value.getMax())
        value.setValue(value.getMin());
    else if (value.getKind() == UValue::kOnOffKind)
        value.setValue(value.getMax());
    else
        value.increment();
}

bool UOptionToggle::onMouseDown(UPoint&)
{
    if (!isValueEnabled())
        return true;
    IPtr<UValue> value = getValueObject();
    // Read once, so that beginEdit and endEdit stay paired even if the step changes the answer.
    const bool edit = value->isEditNotify();
    if (edit)
        value->beginEdit();
    step(*value);
    if (!edit)
        return true;
    PointerTracking::redrawNow(*this);
    // Events handled in the loop could release the toggle, which the loop still uses.
    IPtr<UOptionToggle> keepAlive(this);
    while (PointerTracking::isButtonHeld(*this))
        UController::instance()->waitEvent();
    value->endEdit(true);
    return true;
}

} // namespace Quillmark
