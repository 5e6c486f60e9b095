#pragma once

#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"

// The host side that the channel displays use, for their tests and benchmarks: the test host
// with the host values, the framework's update handler, the meter scale, the device
// dependents, and in its object tree the console setup, the mixer and the control room, the
// mixer and the control room with the values of a channel display. Held by OPtr.
class ChannelDisplayHost : public ExtensionTest::TestHost {
public:
    static constexpr const Quillmark::char8* kControlRoomName = "PLX Control Room";

    ChannelDisplayHost()
    {
        offerHostValues();
        offerFrameworkUpdates();
        meterScale();
        deviceDependents();
        objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        mixer().addDisplayValues();
        objectTree().add(kControlRoomName, controlRoom->addDisplayValues()->face());
    }

    // A channel of the mixer with the values of a channel display.
    ExtensionTest::MixerObject* addChannel(const Quillmark::char8* name, const Quillmark::char8* type)
    {
        return mixer().addChild(name, type)->addDisplayValues();
    }

    Quillmark::OPtr<KIV_Setup> setup = Quillmark::adoptRef(new KIV_Setup(nullptr));
    Quillmark::OPtr<ExtensionTest::MixerObject> controlRoom = Quillmark::adoptRef(new ExtensionTest::MixerObject(kControlRoomName, "ControlRoom"));
};
