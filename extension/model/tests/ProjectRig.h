#pragma once

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/tracks/HostTrackNode.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UStringValue.h"

#include <string>

namespace ModelTest {

using namespace Quillmark;

// The simulated host with its project active, and the builder steps the model's tests make
// their projects with.
class ProjectRig {
public:
    ProjectRig() { host.projects().activate(project()); }
    ~ProjectRig() { host.projects().deactivate(); }

    FUnknown* context() { return static_cast<IHostServiceDirectory*>(&host.context()); }
    FUnknown* project() { return static_cast<IHostProject*>(&host.project()); }
    hostsim::HostMixer& mixer() { return host.mixer(); }

    hostsim::HostMixerObject& channel(const std::string& name, const std::string& type = "AudioChannel")
    {
        return host.mixer().addChannel(name, type, 0x336699);
    }
    // An integer value 0 to 1000 at value, by name and id (0: one of the host's own).
    static UValue& addInt(hostsim::HostMixerObject& object, const std::string& name, int32 value = 0, int32 id = 0)
    {
        UValue& added = object.addValue(name, adoptRef(new UIntValue(0, 1000)), id);
        added.setValueNotify(value, false);
        return added;
    }
    static UValue& addText(hostsim::HostMixerObject& object, const std::string& name, const char16* text)
    {
        return object.addValue(name, adoptRef(new UStringValue(text)));
    }

    hostsim::Host host;
};

} // namespace ModelTest
