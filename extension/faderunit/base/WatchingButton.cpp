/*
 * Gives derived buttons a guarded way to register with and leave the host's update handler, which
 * is looked up once at construction and may be absent.
 */
#include "extension/faderunit/base/WatchingButton.h"

#include "base/core/runtime/IUpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"

using namespace Quillmark;

namespace JLU {

WatchingButton::WatchingButton(IHostServiceDirectory* hostContext, IControlDevice* device, uint8 ledId, uint8 areaId,
    uint8 red, uint8 green, uint8 blue)
    : KIV_Button(hostContext, device, ledId, areaId, red, green, blue, nullptr, nullptr)
    , m_updateHandler(lookupHostService<IUpdateHandler>(hostContext))
{
}

// Removes no dependent by itself, so a derived class has to unwatch each object it watched.
WatchingButton::~WatchingButton() = default;

void WatchingButton::watch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->addDependent(object, this);
}

void WatchingButton::unwatch(FUnknown* object)
{
    if (m_updateHandler && object)
        m_updateHandler->removeDependent(object, this);
}

} // namespace JLU
