#pragma once

#include "base/core/object/FObject.h"
#include "base/modules/host/IHostMidiPortConnection.h"
#include "base/modules/host/IHostPort.h"

#include <algorithm>
#include <vector>

namespace ExtensionTest {

using namespace Quillmark;

// The MIDI ports of a test host object, given to a MixerObject as a facet: its connected
// inputs, its output, and every port the extension connected, in order (the host's record).
class MidiPortConnection final : public FObject, public IHostMidiPortConnection {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<IHostMidiPortConnection>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    bool isPortConnected(IHostPort* port) override
    {
        return port && std::find(inputs.begin(), inputs.end(), port) != inputs.end();
    }
    IHostPort* getOutputPort() override { return output; }
    tresult connectPort(IHostPort* port) override
    {
        if (!port)
            return kInvalidArgument;
        connected.push_back(port);
        if (port->getDirection() == IHostPort::kInput)
            inputs.assign(1, port);
        else
            output = port;
        return kResultOk;
    }

    // The ports are the registry's; none is held.
    std::vector<IHostPort*> inputs;
    IHostPort* output = nullptr;
    std::vector<IHostPort*> connected;
};

} // namespace ExtensionTest
