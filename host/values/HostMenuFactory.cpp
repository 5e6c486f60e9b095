/*
 * Uses queryInterface as a way to create objects: the menu value is made here directly, menu
 * entries and menus come from the class registry, and other ids go to the base class.
 */
#include "host/values/HostMenuFactory.h"

#include "base/core/object/ClassFactory.h"
#include "base/modules/host/HostValue.h"
#include "base/modules/host/IHostMenuValue.h"
#include "ui/application/menus/IMenuContainer.h"
#include "ui/application/menus/IMenuEntry.h"
#include "ui/controls/menus/UMenuValue.h"

using namespace Quillmark;

namespace hostsim {

tresult HostMenuFactory::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return FObject::queryInterface(iid, obj);
    if (iid == IHostMenuValue::iid) {
        *obj = static_cast<IHostMenuValue*>(new HostValue<IHostMenuValue, UMenuValue>);
        return kResultOk;
    }
    if (iid == IMenuEntry::iid || iid == IMenuContainer::iid) {
        *obj = ClassFactory::instance()->createObject(iid);
        // The registry's answer is already in *obj at this point, so a null one reaches the caller
        // together with kResultFalse.
        return *obj ? kResultOk : kResultFalse;
    }
    return FObject::queryInterface(iid, obj);
}

} // namespace hostsim
