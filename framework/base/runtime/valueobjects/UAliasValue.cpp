/*
 * Swaps the target value through exchangeTargetValue and, except while copying, announces the swap
 * as the alias's own change.
 */
#include "base/runtime/valueobjects/UAliasValue.h"

namespace Quillmark {

QM_REGISTER_CLASS(UAliasValue, &UValueProxy::metaClassRecord);

// The cast bypasses the proxy's copy constructor; the target value is attached in the body
// instead.
UAliasValue::UAliasValue(const UAliasValue& other)
    : UValueProxy(static_cast<const UValue&>(other))
{
    exchangeTargetValue(other.targetValue());
}

UAliasValue::~UAliasValue()
{
    if (!targetValue())
        return;
    exchangeTargetValue(nullptr);
    UValue::changed(kChanged);
}

void UAliasValue::setValueObject(UValue* value)
{
    // A value whose proxy chain leads back to this alias is refused, as it would close a loop.
    if (value == targetValue() || leadsBackHere(value))
        return;
    exchangeTargetValue(value);
    UValue::changed(kChanged);
}

void UAliasValue::setTargetBoth(CmObject* target, int32 tag)
{
    if (UValue* value = targetValue())
        value->setTarget(target, tag, false);
}

} // namespace Quillmark
