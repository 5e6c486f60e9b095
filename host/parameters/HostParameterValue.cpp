/*
 * Adds IExtendedValue to the framework's float value: that interface is tried first, and any other
 * query goes on to UFloatValue.
 */
#include "host/parameters/HostParameterValue.h"

using namespace Quillmark;

namespace hostsim {

HostParameterValue::HostParameterValue(FUnknown* owner, float minimum, float maximum)
    : UFloatValue(minimum, maximum)
    , m_owner(owner)
{
}

tresult HostParameterValue::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IExtendedValue>(iid, this, obj))
        return kResultOk;
    return UFloatValue::queryInterface(iid, obj);
}

} // namespace hostsim
