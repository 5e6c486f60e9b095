#pragma once

#include "extension/device/tests/PacketRecorder.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/console/IKIV_Setup.h"

#include "host/core/Host.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "ui/application/timers/UTimer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// One fader unit on the simulated host: its device with the packets it sends, its own values
// and the values the units share, made in this order, with the console settings in the host
// tree before them when asked for. A fixture builds its areas after this constructor and, in
// its destructor, lets them go before it calls releaseUnit().
class FaderUnitRig : public testing::Test {
protected:
    enum class Settings { kNone,
        kInTree };

    explicit FaderUnitRig(Settings settings = Settings::kNone)
    {
        if (settings == Settings::kInTree)
            host_.tree().addChild(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
    }

    // Runs what the areas left pending, then releases the unit's values and the shared ones.
    void releaseUnit()
    {
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    Quillmark::IHostServiceDirectory* host()
    {
        return static_cast<Quillmark::IHostServiceDirectory*>(&host_.context());
    }
    static void settle()
    {
        Quillmark::UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        Quillmark::FMessenger::instance()->dispatchMessages();
    }
    // Delivers a tick of the timer to its target, as the timer would.
    static void tick(Quillmark::CmObject* target, Quillmark::UTimer* timer)
    {
        Quillmark::FMessage message("Timer");
        message.setObject("Timer", timer, false);
        target->handleMessage(message);
    }
    // The unit's console device's events since the last call, without its name.
    std::vector<std::string> events()
    {
        static const std::string kPrefix = "console device VORDA Sumdeck-1 ";
        std::vector<std::string> lines;
        for (const std::string& line : host_.record().lines()) {
            if (line.rfind(kPrefix, 0) == 0)
                lines.push_back(line.substr(kPrefix.size()));
        }
        host_.record().clear();
        return lines;
    }

    hostsim::Host host_;
    Quillmark::OPtr<KIV_Setup> setup = Quillmark::adoptRef(new KIV_Setup(nullptr));
    PacketRecorder communication;
    TestUnitDevice device { KIV_Device::kFaderUnit, &communication, 4, 64, 0x30, host() };
    JLU::UnitValues unit;
};
