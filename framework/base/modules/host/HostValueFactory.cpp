/*
 * Makes a new object for each query of a kind it knows, so asking twice for the same kind gives
 * two independent values. The interface id alone chooses the class, and ids outside the list go to
 * FObject.
 */
#include "base/modules/host/HostValueFactory.h"

#include "base/modules/host/HostListValue.h"
#include "base/modules/host/HostValue.h"
#include "base/modules/host/HostWheelValues.h"

#include "base/modules/host/IHostBoolValue.h"
#include "base/modules/host/IHostIntValue.h"
#include "base/modules/host/IHostStringValue.h"
#include "base/modules/host/IHostWheelValues.h"
#include "base/runtime/valueobjects/UIntDefValue.h"
#include "base/runtime/valueobjects/UStringValue.h"
#include "base/runtime/valueobjects/UValue.h"

using namespace Quillmark;

namespace Quillmark {

namespace {

// Hands a new value of kind Kind to the caller in *obj.
template<class Kind, class Made>
tresult makeHostValue(void** obj)
{
    // Made has several bases, so the cast to Kind is needed: the untyped pointer must hold the
    // address of the interface asked for.
    Made* made = new Made;
    *obj = static_cast<Kind*>(made);
    return kResultOk;
}

} // namespace

tresult HostValueFactory::queryInterface(const FUID& iid, void** obj)
{
    // Turned away before anything is made, as nobody could release the new value.
    if (!obj)
        return FObject::queryInterface(iid, obj);
    if (iid == IHostIntValue::iid)
        return makeHostValue<IHostIntValue, HostValue<IHostIntValue, UIntDefValue>>(obj);
    if (iid == IHostBoolValue::iid)
        return makeHostValue<IHostBoolValue, HostValue<IHostBoolValue, UValue>>(obj);
    if (iid == IHostStringValue::iid)
        return makeHostValue<IHostStringValue, HostValue<IHostStringValue, UStringValue>>(obj);
    // Lists have their own class because they also answer IHostListItems.
    if (iid == IHostListValue::iid)
        return makeHostValue<IHostListValue, HostListValue>(obj);
    if (iid == IHostWheelValues::iid)
        return makeHostValue<IHostWheelValues, HostWheelValues>(obj);
    return FObject::queryInterface(iid, obj);
}

} // namespace Quillmark
