/*
 * Asks the host for a value of the wanted kind, takes its IValue interface and gives it a starting
 * state; a failed lookup returns null before anything is set.
 */
#include "headamp/HostValues.h"

#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace PRAM {

namespace {

template<class Kind>
OPtr<IValue> makeHostValue(IHostServiceDirectory* hostContext)
{
    OPtr<Kind> made = lookupHostService<Kind>(hostContext);
    if (!made)
        return nullptr;
    // The result owns the queried reference, apart from the one made holds.
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

} // namespace

OPtr<IValue> makeHostInteger(IHostServiceDirectory* hostContext, int32 maximum, int32 initial)
{
    OPtr<IValue> value = makeHostValue<IHostIntValue>(hostContext);
    if (!value)
        return nullptr;
    // The range goes in before the value. A maximum of 10 with an initial of 3 gives 0 to 10,
    // default 3.0 and value 3; initial is not checked against maximum here.
    value->setMin(0);
    value->setMax(maximum);
    value->setFloatDefault(static_cast<float>(initial));
    value->setValueNotify(initial, false);
    return value;
}

OPtr<IValue> makeHostSwitch(IHostServiceDirectory* hostContext)
{
    OPtr<IValue> value = makeHostValue<IHostBoolValue>(hostContext);
    if (value)
        value->setValueNotify(0, false);
    return value;
}

OPtr<IValue> makeHostText(IHostServiceDirectory* hostContext)
{
    OPtr<IValue> value = makeHostValue<IHostStringValue>(hostContext);
    if (value)
        value->setTextNotify(u"", false);
    return value;
}

} // namespace PRAM
