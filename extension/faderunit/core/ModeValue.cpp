/*
 * Builds range-limited host values from a small spec and wraps the messenger's receiver groups as
 * plain ids. Both kinds of value go through one template and come back as IValue, so callers need
 * not know whether a flag or an integer lies behind it.
 */
#include "extension/faderunit/core/ModeValue.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;

namespace JLU {

namespace {

// The host value of kind Kind with spec's range and initial value, as IValue.
template<class Kind>
IPtr<IValue> makeModeValueOfKind(IHostServiceDirectory* hostContext, const ModeValueSpec& spec)
{
    const OPtr<Kind> made = lookupHostService<Kind>(hostContext);
    if (!made)
        return nullptr;
    // The range is set before the initial value, so that the value is set against its final
    // limits.
    made->setMin(0);
    made->setMax(spec.maximum);
    made->setValue(spec.initial, 0);
    return adoptRef(queryInterfaceOf<IValue>(made.get()));
}

} // namespace

IPtr<IValue> makeModeValue(IHostServiceDirectory* hostContext, const ModeValueSpec& spec)
{
    // A flag gets the maximum 1 here, whatever maximum its spec carries.
    if (spec.flag)
        return makeModeValueOfKind<IHostBoolValue>(hostContext, { true, 1, spec.initial });
    return makeModeValueOfKind<IHostIntValue>(hostContext, spec);
}

int32 createMessageGroup()
{
    FMessenger* messenger = FMessenger::instance();
    return messenger ? messenger->createGroup() : 0;
}

void removeMessageGroup(int32& group)
{
    FMessenger* messenger = FMessenger::instance();
    if (group != 0 && messenger)
        messenger->removeGroup(group);
    // Cleared even without a messenger, so a second call with the same variable does nothing.
    group = 0;
}

} // namespace JLU
