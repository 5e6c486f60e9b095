#pragma once

// The Channel page of the touch panel on the simulated host, over the real head-amp module
// and the serial head amps of sim_headamp on a pseudo-terminal: the host's eight audio
// inputs on the network-audio driver, an input channel "Vox" fed by inputs 0 and 1 and
// selected, the extension's head-amp manager, and the page shown on the panel frame. The
// settings of the module go to the platform's settings folder, which the caller points at
// a folder of its own. Make the rig, startUnits() (or not, for a host without the module,
// or load the modules beside a published stage box), then showPage(), and read the page's
// main tab through the binding. Main thread only.
#include "headamp/tests/HeadAmpProcess.h"

#include "extension/module/DeskbridgePanelPages.h"
#include "extension/panel/tests/ChannelPageBinding.h"

#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/masterunit/knobs/MultiFunctionDisplayManager.h"
#include "extension/model/KIV_Channel.h"
#include "extension/model/KIV_Model.h"
#include "extension/panel/pages/channel/ChannelMainView.h"
#include "extension/panel/pages/channel/ChannelView.h"
#include "extension/panel/base/LabelPane.h"
#include "extension/panel/base/TouchPanelView.h"
#include "extension/panel/base/ViewManager.h"
#include "extension/rfb/OffscreenWindow.h"
#include "extension/tests/support/TestClock.h"

#include "host/core/Host.h"
#include "host/audio/HostAudioSystem.h"
#include "host/core/HostContext.h"
#include "host/objects/HostObject.h"
#include "host/audio/HostPortList.h"
#include "host/project/HostProject.h"
#include "host/project/HostProjectRegistry.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/headamp/IPRAM_PrmAccessor3.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostProject.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/runtime/idle/IIdleClock.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/IValue.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "platform/system/Assert.h"
#include "platform/files/ConfigFile.h"
#include "platform/loop/EventLoop.h"
#include "ui/application/desktop/UDesktop.h"
#include "ui/controls/switches/USwitch.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

class HeadAmpHostRig : public PanelTest::ChannelPageBinding {
public:
    using Clock = HeadAmpProcess::Clock;
    static constexpr Quillmark::int32 kDeviceId = 3;
    static constexpr Quillmark::int32 kAudioInputs = 8;
    // The module's largest gain; a gain's wire byte is this less the gain.
    static constexpr Quillmark::int32 kMaxGain = 72;

    HeadAmpHostRig()
        : m_desktop(Quillmark::adoptRef(new Quillmark::UDesktop))
        , m_frame(Quillmark::adoptRef(new Quillmark::RFB::OffscreenWindow(nullptr, "", nullptr)))
        , m_pageValue(Quillmark::adoptRef(new Quillmark::UIntValue(0, 14)))
        , m_keypadMode(Quillmark::adoptRef(new Quillmark::UIntValue(0, 6)))
        , m_modifiers(Quillmark::adoptRef(new Quillmark::UIntValue(0, 7)))
    {
        using namespace Quillmark;
        host.ports().addPorts(kAudioInputs, IHostPort::kInput, IHostPort::kAudioKind);
        host.audioSystem().setDeviceName(u"Dante Virtual Soundcard");
        host.projects().activate(static_cast<IHostProject*>(&host.project()));
        channel = &host.mixer().addChannel("Vox", hostsim::HostMixer::kInputChannel, 0x3366CC);
        for (int32 input : { 0, 1 })
            hostsim::HostMixer::busOf(*channel).addInput(host.ports().port(input));
        channel->findValue(hostsim::HostMixer::kSelected)->setValueNotify(1, true);
        for (UIntValue* value : { m_pageValue.get(), m_keypadMode.get(), m_modifiers.get() })
            value->setImmediate(true);
        m_frame->setSize(URect(0, 0, TouchPanelView::kWidth, TouchPanelView::kHeight), true);
    }
    ~HeadAmpHostRig()
    {
        if (m_manager)
            m_manager->close();
        m_manager = nullptr;
        m_frame->setActive(false);
        Quillmark::FMessenger::instance()->dispatchMessages();
        KIV::KIV_PRAMAccessorManager::releaseInstance();
        host.projects().deactivate();
    }
    HeadAmpHostRig(const HeadAmpHostRig&) = delete;
    HeadAmpHostRig& operator=(const HeadAmpHostRig&) = delete;

    // sim_headamp with the units (ids), whose channels 0 and 1 take the gains, the module
    // configured for its port and loaded, and first unit serving inputs 0 to 7; false when
    // any step fails or the module has not read every unit within seconds.
    bool startUnits(const std::vector<int>& units, Quillmark::int32 gain0, Quillmark::int32 gain1)
    {
        std::vector<std::string> arguments;
        for (int unit : units) {
            arguments.push_back("--unit");
            arguments.push_back(std::to_string(unit));
        }
        sim = std::make_unique<HeadAmpProcess>(arguments);
        if (!pumpUntil([&] { return !sim->lines().empty(); }, 3000))
            return false;
        const std::string ready = sim->lines().front().text;
        if (ready.rfind("ready ", 0) != 0)
            return false;
        setGainAtTheUnit(units.front(), 0, gain0);
        setGainAtTheUnit(units.front(), 1, gain1);
        const std::string folder = platform::configFolder() + "/VORDA PRAM Extension_64";
        std::filesystem::create_directories(folder);
        std::ofstream(folder + "/Setup.xml")
            << "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<VORDA-HA-Remote>\n<ComPortName str=\""
            << ready.substr(6) << "\"/>\n</VORDA-HA-Remote>\n";
        std::string error;
        if (!host.load(QM_GAINBRIDGE_MODULE, error))
            return false;
        // Every unit was asked the last of its reads, the frequencies, and answered.
        auto allAsked = [&] {
            for (int unit : units) {
                char read[16];
                std::snprintf(read, sizeof read, "05 68 %02X 00 08", unit);
                if (requestsStartingWith(read) == 0)
                    return false;
            }
            return accessor() && accessor()->isReady();
        };
        if (!pumpUntil(allAsked, 8000))
            return false;
        pumpFor(200);
        accessor()->setBlockUnit(units.front(), 0);
        return true;
    }
    // The unit's wire byte of a channel's gain, set in the unit without telling the module.
    void setGainAtTheUnit(int unit, int channel, Quillmark::int32 gain)
    {
        sim->send("set " + std::to_string(unit) + " 0 " + std::to_string(channel) + " "
            + std::to_string(kMaxGain - gain) + "\n");
    }

    // The extension's head-amp manager attached to the module's values (when it is loaded:
    // to its serial units' when it has some), then the Channel page on the panel, on the main
    // tab; false without the main tab.
    bool showPage()
    {
        using namespace Quillmark;
        IHostServiceDirectory* directory = context();
        KIV::KIV_PRAMAccessorManager* manager = KIV::KIV_PRAMAccessorManager::getInstance(directory, &m_core);
        manager->startWaiting();
        if (accessor() && accessor()->getUnitCount() > 0) {
            IValue* gain = accessor()->getParamValue(1, PRAM::kParamGain);
            if (!pumpUntil([&] { return gain && gain->getTarget() != nullptr; }, 3000))
                return false;
        }
        m_model = adoptRef(new KIV_Model(directory));
        m_displayManager = adoptRef(new JMU::MultiFunctionDisplayManager(directory, &m_core, kDeviceId, m_modifiers.get()));
        m_manager = adoptRef(new ViewManager(directory, m_frame.get(), m_pageValue.get(), m_keypadMode.get(),
            m_model.get(), m_displayManager.get(), &m_core, kDeviceId, IUnitCommunication::kLumbra, deskbridgePanelPages()));
        m_manager->setClock(m_clock);
        add(*m_manager, directory, m_model.get(), m_displayManager.get(), m_clock);
        m_frame->setActive(true);
        FMessenger::instance()->dispatchMessages();
        m_manager->createViews();
        m_manager->showPanel();
        idle();
        m_pageValue->setValueNotify(ChannelView::kPageId, true);
        idle();
        return findMainTab();
    }

    // A push button's touch: pressed, then released.
    static void release(Quillmark::USwitch* button)
    {
        button->getValueObject()->setValueNotify(1, true);
        button->getValueObject()->setValueNotify(0, true);
    }

    // One pass of the host (its run loop and idle handlers), of this program's own loop
    // (the extension's timers), the framework's updates and messages, and the desktop's
    // idle pass, which calls the panel frame, the view manager and the label pane as the
    // extension's application does.
    void idle()
    {
        host.pump();
        platform::EventLoop::current().runOnce(0);
        Quillmark::UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        Quillmark::FMessenger::instance()->dispatchMessages();
        m_desktop->onIdle(Quillmark::IIdleClock::system().ticks());
        Quillmark::FMessenger::instance()->dispatchMessages();
    }
    template<class Condition>
    bool pumpUntil(Condition condition, int milliseconds)
    {
        const auto end = Clock::now() + std::chrono::milliseconds(milliseconds);
        while (!condition()) {
            if (Clock::now() > end)
                return false;
            idle();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    void pumpFor(int milliseconds)
    {
        pumpUntil([] { return false; }, milliseconds);
    }

    // The module's accessor, or null while it is not loaded.
    PRAM::IPRAM_PrmAccessor3* accessor() const
    {
        Quillmark::FUnknown* object = host.tree().child("PRAM Param Accessor");
        void* view = nullptr;
        if (!object || object->queryInterface(PRAM::IPRAM_PrmAccessor3::iid, &view) != Quillmark::kResultOk)
            return nullptr;
        static_cast<Quillmark::FUnknown*>(view)->release();
        return static_cast<PRAM::IPRAM_PrmAccessor3*>(view);
    }
    Quillmark::IValue* gain(int unit, int channel) const
    {
        return accessor() ? accessor()->getParamValue(unit, PRAM::kParamGain + channel) : nullptr;
    }
    // The gain writes the unit took, for a unit and channel, with that gain.
    std::size_t gainFrames(int unit, int channel, Quillmark::int32 gain) const
    {
        char prefix[32];
        std::snprintf(prefix, sizeof prefix, "05 20 %02X %02X %02X ", unit, channel, unsigned(kMaxGain - gain));
        return requestsStartingWith(prefix);
    }
    // The requests the units took that start with prefix (hex text).
    std::size_t requestsStartingWith(const std::string& prefix) const
    {
        std::size_t count = 0;
        for (const std::string& request : sim->requests())
            count += request.rfind(prefix, 0) == 0;
        return count;
    }
    Quillmark::IHostServiceDirectory* context() const
    {
        return static_cast<Quillmark::IHostServiceDirectory*>(&host.context());
    }
    Quillmark::RFB::OffscreenWindow& frame() const { return *m_frame; }
    ViewManager& viewManager() const { return *m_manager; }

    hostsim::Host host;
    std::unique_ptr<HeadAmpProcess> sim;
    hostsim::HostMixerObject* channel = nullptr;

private:
    UnitCommunicationDouble m_core;
    ExtensionTest::TestClock m_clock;
    Quillmark::OPtr<Quillmark::UDesktop> m_desktop;
    Quillmark::OPtr<Quillmark::RFB::OffscreenWindow> m_frame;
    Quillmark::OPtr<Quillmark::UIntValue> m_pageValue;
    Quillmark::OPtr<Quillmark::UIntValue> m_keypadMode;
    Quillmark::OPtr<Quillmark::UIntValue> m_modifiers;
    Quillmark::OPtr<KIV_Model> m_model;
    Quillmark::OPtr<JMU::MultiFunctionDisplayManager> m_displayManager;
    Quillmark::OPtr<ViewManager> m_manager;
};
