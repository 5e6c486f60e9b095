#include "host/audio/HostDirectMonitorDriver.h"

#include "base/core/runtime/Assert.h"
#include "base/modules/components/IPluginFactory.h"

#include <cstring>

using namespace Quillmark;

namespace hostsim {

HostDirectMonitorDriver::HostDirectMonitorDriver(IPluginFactory& factory)
{
    TUID iid;
    IZEVO3DirectMonitoring::iid.toTUID(iid);
    for (int32 index = 0; index < factory.countRegisteredClasses(); ++index) {
        ClassInfoRecord info {};
        if (factory.queryClassInfo(index, &info) != kResultOk || std::strcmp(info.category, kCategory) != 0)
            continue;
        void* made = nullptr;
        if (factory.createClassInstance(info.cid, iid, &made) == kResultOk && made)
            m_objects.push_back(adoptRef(static_cast<IZEVO3DirectMonitoring*>(made)));
    }
}

IZEVO3DirectMonitoring& HostDirectMonitorDriver::object(int index) const
{
    QM_ASSERT(index >= 0 && index < count() && m_objects[index], "the driver has no such object");
    return *m_objects[index];
}

IZEVO3DirectMonitoring& HostDirectMonitorDriver::current() const
{
    return object(count() - 1);
}

void HostDirectMonitorDriver::release(int index)
{
    QM_ASSERT(index >= 0 && index < count(), "the driver has no such object");
    m_objects[index] = nullptr;
}

DirectMonitorDriverInfo HostDirectMonitorDriver::start() const
{
    DirectMonitorDriverInfo info {};
    current().getDirectMonitorInfo(&info);
    if (!current().isDirectMonitorEnabled())
        current().setDirectMonitorEnabled(true);
    return info;
}

DirectMonitorRequest HostDirectMonitorDriver::setRoutes(std::vector<DirectMonitorRoute> routes) const
{
    DirectMonitorRequest request { 0, 0, static_cast<int32>(routes.size()), routes.data() };
    current().setDirectMonitorRoutes(&request);
    request.routes = nullptr;
    return request;
}

} // namespace hostsim
