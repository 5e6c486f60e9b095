#pragma once

#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/UnstartedCoreDouble.h"
#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/console/IKIV_Setup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/tests/support/Project.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/messages/FMessenger.h"

#include <vector>

// The fader unit's strip controls over the test host: the host offers the host values, the
// framework's update handler, modal mode, the console setup and the mixer in its object tree,
// and projects with one active project; the unit's records (shared values, unit values, strip
// map) and a fader unit device whose packets the test reads in sent. Held by OPtr; the unit's
// records go with it.
class StripRig : public ExtensionTest::TestHost {
public:
    StripRig()
    {
        offerHostValues();
        offerFrameworkUpdates();
        modalMode();
        mixer();
        objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        projects().activate(project.get());
        m_core.sink = [this](Quillmark::int32, Quillmark::uint16, const Quillmark::uint8* bytes, Quillmark::int32 length, bool) {
            sent.emplace_back(bytes, bytes + length);
            return Quillmark::uint8(1);
        };
        // The device takes no host context: it would keep the host alive.
        m_device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, &m_core, 7, 64, 0x30));
        JLU::SharedValues::getInstance().create(this);
        values.create(this);
    }
    ~StripRig() override
    {
        values.release();
        JLU::SharedValues::destroyInstance();
        JLU::SharedState::destroyInstance();
        Quillmark::FMessenger::instance()->dispatchMessages();
    }

    KIV_Device* device() { return m_device.get(); }

    Quillmark::OPtr<ExtensionTest::Project> project = Quillmark::adoptRef(new ExtensionTest::Project);
    JLU::UnitValues values;
    JLU::StripMap stripMap;
    std::vector<std::vector<Quillmark::uint8>> sent;

private:
    ExtensionTest::SettingsFile m_settings;
    Quillmark::OPtr<KIV_Setup> m_setup = Quillmark::adoptRef(new KIV_Setup(nullptr));
    UnstartedCoreDouble m_core;
    Quillmark::OPtr<TestUnitDevice> m_device;
};
