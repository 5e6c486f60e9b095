/*
 * Answers a query for the matrix value interface by making a new object on each call, and passes
 * every other query to the base class.
 */
#include "host/values/HostMatrixValueFactory.h"

#include "base/modules/host/HostValue.h"
#include "base/modules/host/IHostMatrixValue.h"
#include "ui/views/matrix/UMatrixValue.h"

using namespace Quillmark;

namespace hostsim {

tresult HostMatrixValueFactory::queryInterface(const FUID& iid, void** obj)
{
    // A null obj goes to the base class as well, so the write below happens only through a
    // non-null pointer.
    if (!obj || iid != IHostMatrixValue::iid)
        return FObject::queryInterface(iid, obj);
    *obj = static_cast<IHostMatrixValue*>(new HostValue<IHostMatrixValue, UMatrixValue>);
    return kResultOk;
}

} // namespace hostsim
