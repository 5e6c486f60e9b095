/*
 * Attaches a proxy to one value at a time without counting a reference.
 */
#include "ui/application/desktop/UMouseValueProxy.h"

namespace Quillmark {

UMouseValueProxy::UMouseValueProxy(UValue* value)
    : UValueProxy(Holding::kUncounted)
{
    setValueObject(value);
}

UMouseValueProxy::~UMouseValueProxy()
{
    // Detaching must come before the base destructor runs.
    exchangeTargetValue(nullptr);
    setTarget(nullptr, 0, false);
}

void UMouseValueProxy::setValueObject(UValue* value)
{
    if (value == targetValue())
        return;
    UValueProxy::setValueObject(value);
}

} // namespace Quillmark
