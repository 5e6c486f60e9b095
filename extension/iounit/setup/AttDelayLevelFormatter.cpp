/*
 * Turns typed text into the index of a choice and sets that on the list value; returning
 * kResultFalse leaves the value untouched.
 */
#include "extension/iounit/setup/AttDelayLevelFormatter.h"

#include "extension/iounit/setup/AttDelayTexts.h"

#include "base/runtime/valueobjects/IValue.h"

#include <optional>

using namespace Quillmark;

namespace RUX_HardwareSetup {

tresult AttDelayLevelFormatter::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IValueFormatter>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

tresult AttDelayLevelFormatter::fromText(IValue* value, const char16* text)
{
    if (!value || !text)
        return kResultFalse;
    const String typed(text);
    if (m_kind == Kind::attenuation) {
        // Text without a leading number is refused here, before the result of attenuationOfText is
        // dereferenced below.
        if (!AttDelayTexts::leadingNumber(typed))
            return kResultFalse;
        value->setValueNotify(AttDelayTexts::attenuationIndex(*AttDelayTexts::attenuationOfText(typed)), true);
        return kResultOk;
    }
    // A delay needs no separate number check, since an empty result already means that the text
    // gave none.
    const std::optional<double> held = AttDelayTexts::heldDelayOfText(typed);
    if (!held)
        return kResultFalse;
    value->setValueNotify(AttDelayTexts::delayIndex(*held), true);
    return kResultOk;
}

} // namespace RUX_HardwareSetup
