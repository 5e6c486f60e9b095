/*
 * Makes a new menu value each time its interface is queried, and leaves other ids and a null obj
 * to the base class.
 */
#include "host/values/HostMenuValueFactory.h"

#include "base/modules/host/HostValue.h"
#include "base/modules/host/IHostMenuValue.h"
#include "ui/controls/menus/UMenuValue.h"

using namespace Quillmark;

namespace hostsim {

tresult HostMenuValueFactory::queryInterface(const FUID& iid, void** obj)
{
    if (!obj || iid != IHostMenuValue::iid)
        return FObject::queryInterface(iid, obj);
    *obj = static_cast<IHostMenuValue*>(new HostValue<IHostMenuValue, UMenuValue>);
    return kResultOk;
}

} // namespace hostsim
