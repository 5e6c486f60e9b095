#pragma once

// The Channel page's EQ tab on the panel rig, as the unit sees it: the channel's four bands
// with the host's curves (HostEqResponse: the input filter, the EQ response, each band's own
// and the two analyser curves, whose ripple moves on each call), every band's gain knob
// touched so that each band shows its own response. idleCall() is one idle call of the shown
// tab: the graph marked and redrawn into the panel frame.
#include "Panel/ChannelTabBenchRig.h"

#include "extension/panel/pages/channel/ChannelEQView.h"
#include "extension/tests/support/ChannelStrip.h"
#include "host/mixer/sections/HostEqResponse.h"

#include <string>

namespace Quillmark {

class EqTabBenchRig : public ChannelTabBenchRig {
public:
    static constexpr int32 kBandCount = 4;

    EqTabBenchRig()
        : ChannelTabBenchRig(PanelBenchRig::kNoSkin)
    {
        ExtensionTest::MixerObject& channel = addChannel();
        for (const char* name : { "eqs:fftUseCount", "eqs:preset", "editSetting", "eqs:bypass" })
            channel.addInt(name, 0, 100, 0);
        for (int32 band = 0; band < kBandCount; ++band) {
            channel.addInt(bandName(band, "on"), 0, 1, 1);
            channel.addInt(bandName(band, "type"), 0, 3, 0);
            channel.addFloat(bandName(band, "gain"), -24, 24, kBandGains[band]);
            channel.addFloat(bandName(band, "freq"), 20, 20000, kBandFrequencies[band]);
            channel.addInt(bandName(band, "q"), 0, 12800, 1000);
        }
        channel.addFacet(static_cast<TrackMixer::IChannelStrip*>(adoptRef(new ExtensionTest::ChannelStrip(channel)).get()));
        ExtensionTest::MixerObject* slot = channel.addChild("Channel EQ Slot", "Slot");
        slot->addInt("on", 0, 1, 1);
        slot->addChild("Channel EQ", "Channel EQ")->addFacet(static_cast<TrackMixer::IEQResponse*>(adoptRef(new hostsim::HostEqResponse(channel, hostsim::HostEqResponse::kChannelEq)).get()));
        ExtensionTest::MixerObject* filter = channel.addChild("InputFilter", "InputFilter");
        filter->addInt("lowCutOn", 0, 1, 1);
        filter->addInt("lowCutFreq", 0, 20000, 80);
        filter->addFacet(static_cast<TrackMixer::IEQResponse*>(
            adoptRef(new hostsim::HostEqResponse(*filter, hostsim::HostEqResponse::kInputFilter)).get()));
        eq = static_cast<ChannelEQView*>(showTab(ChannelView::kEqTab));
        for (int32 band = 0; band < kBandCount; ++band)
            panel.displayManager->getKnobValue(2 * band)->setValueNotify(1, true);
        idle();
        if (eq)
            eq->onIdle(nullptr);
        idle();
    }

    // Whether the tab is shown with its EQ, as the benchmarks need it.
    bool shown() const { return eq && eq->isActive() && eq->eqPresent(); }

    void idleCall()
    {
        eq->onIdle(nullptr);
        panel.manager->onIdle(nullptr);
        panel.frame->onIdle(nullptr);
    }

    ChannelEQView* eq = nullptr;

private:
    static constexpr float kBandFrequencies[kBandCount] = { 100, 500, 2000, 8000 };
    static constexpr float kBandGains[kBandCount] = { 6, -4, 3, 9 };

    static std::string bandName(int32 band, const char* value)
    {
        return "eqs:band" + std::to_string(band + 1) + ":" + value;
    }
};

} // namespace Quillmark
