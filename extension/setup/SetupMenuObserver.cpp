/*
 * Implements what the device-menu entries share: it answers interface queries, holds the host's
 * service directory between initialize and terminate, and gives fixed answers to the plain menu
 * calls. A request for the window goes to a virtual hook, which a unit kind overrides to reach its
 * manager.
 */
#include "extension/setup/SetupMenuObserver.h"

#include "base/core/object/OPtr.h"

using namespace Quillmark;

tresult SetupMenuObserver::queryInterface(const FUID& iid, void** obj)
{
    if (!obj)
        return kInvalidArgument;
    // Both interfaces lead to FUnknown, so the path through IPluginBase is fixed as the object's
    // identity; createObserver returns that same pointer.
    if (iid == FUnknown::iid || iid == IPluginBase::iid)
        *obj = static_cast<IPluginBase*>(this);
    else if (iid == IPlugDevice::iid)
        *obj = static_cast<IPlugDevice*>(this);
    else {
        *obj = nullptr;
        return kNoInterface;
    }
    addRef();
    return kResultOk;
}

tresult SetupMenuObserver::initialize(FUnknown* context)
{
    // Assigned even when the query finds nothing, so a failed call also drops the earlier
    // directory.
    m_hostContext = adoptRef(queryInterfaceOf<IHostServiceDirectory>(context));
    return m_hostContext ? kResultOk : kResultFalse;
}

tresult SetupMenuObserver::terminate()
{
    m_hostContext = nullptr;
    return kResultOk;
}

const char8* SetupMenuObserver::getName()
{
    return kMenuName;
}

void SetupMenuObserver::reset()
{
}

void SetupMenuObserver::loadState(FUnknown*)
{
}

void SetupMenuObserver::saveState(FUnknown*)
{
}

tresult SetupMenuObserver::open()
{
    return kResultFalse;
}

tresult SetupMenuObserver::close()
{
    return kResultFalse;
}

tresult SetupMenuObserver::edit()
{
    return kResultOk;
}

void* SetupMenuObserver::getWindow()
{
    // Converted from an IHostWindow*, so a caller has to cast the untyped pointer back to exactly
    // that type.
    return openUnitWindow();
}

bool SetupMenuObserver::isEnabled()
{
    return true;
}

bool SetupMenuObserver::isVisible()
{
    return true;
}

IHostWindow* SetupMenuObserver::openUnitWindow()
{
    return nullptr;
}
