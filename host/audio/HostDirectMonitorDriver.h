#pragma once

#include "base/core/object/OPtr.h"
#include "base/modules/host/IZEVO3DirectMonitoring.h"

#include <vector>

namespace Quillmark {
class IPluginFactory;
}

namespace hostsim {

// The host's audio driver as far as direct monitoring goes: it makes an object of every
// "ZEVO3" class of a module's factory and calls the last one made, as the host hands the
// driver's requests on, on the main thread. The objects go with the driver.
class HostDirectMonitorDriver {
public:
    static constexpr const Quillmark::char8* kCategory = "ZEVO3";

    // Makes the objects, in the factory's order; those that the factory does not make, or
    // that lack IZEVO3DirectMonitoring, are skipped.
    explicit HostDirectMonitorDriver(Quillmark::IPluginFactory& factory);

    int count() const { return static_cast<int>(m_objects.size()); }
    Quillmark::IZEVO3DirectMonitoring& object(int index) const;
    // The last object made; the driver must have one.
    Quillmark::IZEVO3DirectMonitoring& current() const;
    // Lets the object go (its last reference when the host has no other).
    void release(int index);

    // What the driver does when it starts to monitor directly: it asks the current object
    // for its info and whether it is enabled, then enables it. The object's info.
    Quillmark::DirectMonitorDriverInfo start() const;
    // The driver's request for the routes; the answer carries the time stamp that the object
    // wrote.
    Quillmark::DirectMonitorRequest setRoutes(std::vector<Quillmark::DirectMonitorRoute> routes) const;

private:
    std::vector<Quillmark::OPtr<Quillmark::IZEVO3DirectMonitoring>> m_objects;
};

} // namespace hostsim
