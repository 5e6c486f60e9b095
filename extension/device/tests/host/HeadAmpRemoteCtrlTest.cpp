/*
 * Checks how the head-amp control derives a preamp source from the input ports of a mixer channel,
 * and which parameters, texts and comparisons follow from it. A test places serial units or stage
 * boxes on the accessor, show() builds a channel and hands it to the control, and the control's
 * answers are compared with the accessor's own values. The manager is reached through static
 * calls, so the rig makes it for its own host and releases it again at the end.
 */
#include "extension/device/KIV_HeadAmpRemoteCtrl.h"
#include "extension/device/KIV_PRAMAccessorManager.h"
#include "extension/device/encode/IUnitCommunication.h"
#include "extension/device/tests/PacketRecorder.h"

#include "host/core/Host.h"
#include "host/audio/HostAudioSystem.h"
#include "host/core/HostContext.h"
#include "host/audio/HostPortList.h"
#include "host/mixer/routing/HostChannelBus.h"
#include "host/mixer/channels/HostMixer.h"
#include "host/parameters/HostMixerObject.h"
#include "host/testing/TestPramAccessor.h"

#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/headamp/PRAM_ParamId.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

using namespace Quillmark;
using KIV::KIV_HeadAmpRemoteCtrl;
using KIV::KIV_PRAMAccessorManager;

namespace {

// The simulated host with a MIDI input ahead of 24 audio inputs (so that audio input i is
// port i + 1), the network-audio driver, the head-amp module's stand-in and the manager.
class HeadAmpRig : public testing::Test {
protected:
    static constexpr int32 kAudioInputs = 24;

    HeadAmpRig()
    {
        host.ports().addPorts(1, IHostPort::kInput, "midi");
        host.ports().addPorts(kAudioInputs, IHostPort::kInput, IHostPort::kAudioKind);
        // The outputs come last, at ports 25 and 26; channelFedBy() relies on that for its
        // negative numbers.
        host.ports().addPorts(2, IHostPort::kOutput, IHostPort::kAudioKind);
        host.audioSystem().setDeviceName(u"Dante Virtual Soundcard");
        accessor->setReady(true);
        KIV_PRAMAccessorManager::getInstance(static_cast<IHostServiceDirectory*>(&host.context()), &communication);
    }
    // The body runs before the members are destroyed, so the manager is released while the host
    // context and the recorder it was given still exist.
    ~HeadAmpRig() override { KIV_PRAMAccessorManager::releaseInstance(); }

    // A channel fed by the audio inputs (or, for a negative number, output port -1 - n).
    TrackMixer::IMixerObject* channelFedBy(std::initializer_list<int32> inputs)
    {
        // The counter gives each channel of a test its own name: "Vox 1", "Vox 2" and so on.
        hostsim::HostMixerObject& channel = host.mixer().addChannel("Vox " + std::to_string(++channels), "AudioChannel", 0);
        // Input 10 becomes port 11, past the MIDI port; -1 becomes port 24 + 1 = 25, the first
        // output.
        for (int32 input : inputs)
            hostsim::HostMixer::busOf(channel).addInput(host.ports().port(input < 0 ? kAudioInputs - input : input + 1));
        return &channel;
    }
    void show(std::initializer_list<int32> inputs)
    {
        // Each call adds a new channel, so repeating show() with the same inputs makes the control
        // judge them afresh after a change of driver or accessor.
        control.setChannel(channelFedBy(inputs));
        control.update();
    }
    // Serial unit 1 on the block of inputs 8 to 15.
    void serialUnitOnBlock8()
    {
        accessor->addSerialUnit();
        accessor->setBlockUnit(1, 8);
    }
    // The id is a parameter's base plus the channel within the unit: on block 8, kParamGain + 2 is
    // the gain of input 10.
    IValue* serial(int32 paramId) { return accessor->getParamValue(1, paramId); }
    // Unlike serial(), this takes the audio input itself, not its place within the stage box.
    IValue* voa(int32 input, int32 kind) { return accessor->getVoaParamValue(input, kind); }

    // Declared first, and so built first and destroyed last: the accessor is made from the host's
    // classes and updates, the control from its context.
    hostsim::Host host;
    OPtr<hostsim::TestPramAccessor> accessor = hostsim::TestPramAccessor::offer(host.classes(), host.updates());
    PacketRecorder communication;
    KIV_HeadAmpRemoteCtrl control { static_cast<IHostServiceDirectory*>(&host.context()) };
    int channels = 0;
};

TEST_F(HeadAmpRig, TheSourceFollowsTheChannelsInputs)
{
    serialUnitOnBlock8();
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kNoSource);

    show({ 10, 11 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kSerialSource);
    EXPECT_EQ(control.serialUnit(), 1);
    // Channels count from the start of the block: 10 - 8 = 2 and 11 - 8 = 3.
    EXPECT_EQ(control.serialChannels(), (std::vector<uint8> { 2, 3 }));
    // Only audio inputs are counted, so port 11 is index 10, and the MIDI port has no index.
    EXPECT_EQ(control.audioPortIndex(host.ports().port(11)), 10);
    EXPECT_EQ(control.audioPortIndex(host.ports().port(0)), -1);
    EXPECT_EQ(control.audioPortIndex(nullptr), -1);

    // Two blocks, an output port, no inputs at all: no serial unit.
    for (std::initializer_list<int32> inputs : { std::initializer_list<int32> { 7, 8 }, { -1 }, {} }) {
        // Inputs 7 and 8 are neighbours, but 7 lies before the block that starts at 8.
        show(inputs);
        EXPECT_EQ(control.serialUnit(), 0);
        EXPECT_TRUE(control.serialChannels().empty());
        EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kNoSource);
    }

    // Another driver, or an accessor that is not ready.
    host.audioSystem().setDeviceName(u"Dante Virtual Soundcard (x65)");
    // The extended device name does not count as the driver, although it begins with the accepted
    // one.
    show({ 10, 11 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kNoSource);
    // This name is accepted too, so the accessor's state alone decides the next two results.
    host.audioSystem().setDeviceName(u"Ulmero NCX-D");
    accessor->setReady(false);
    show({ 10, 11 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kNoSource);
    accessor->setReady(true);
    show({ 10, 11 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kSerialSource);
}

TEST_F(HeadAmpRig, StageBoxesServeInputsOverTwoBlocksWhenEveryInputIsTheirs)
{
    // The box covers inputs 0 to 15, so 7 and 8 are both its own; the block border matters only to
    // serial units.
    accessor->addStageBox(hostsim::TestPramAccessor::kQvmFamily, 0, 16);
    show({ 7, 8 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kQvmSource);
    accessor->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 4, 4);
    // The second box covers inputs 4 to 7 and so lacks input 8; the first family still serves the
    // pair.
    show({ 7, 8 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kQvmSource);
    // Both families cover inputs 6 and 7, and here the VOA box takes precedence.
    show({ 6, 7 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kVoaSource);
    EXPECT_EQ(control.getParameter(KIV_HeadAmpRemoteCtrl::kGain), voa(6, PRAM::kVoaGain));
    EXPECT_EQ(control.getParameter(KIV_HeadAmpRemoteCtrl::kTrim), nullptr);
    show({ 20 });
    EXPECT_EQ(control.source(), KIV_HeadAmpRemoteCtrl::kNoSource);
}

TEST_F(HeadAmpRig, TextsAndParameterIdsDependOnTheSource)
{
    // The number in a text field's name is the value passed in: gain70 is the text for
    // gainText(70). An id of 0 means that the source lacks the parameter.
    struct Case {
        int32 source;
        const char8* gain70;
        const char8* trim20;
        const char8* hpf0;
        const char8* hpf8;
        int32 trimId;
        int32 highPassFrequencyId;
    };
    const Case cases[] = {
        { KIV_HeadAmpRemoteCtrl::kSerialSource, "8 dB", "0.5 dB", "20 Hz", "31.5 Hz", PRAM::kParamTrim,
            PRAM::kParamHighPassFrequency },
        { KIV_HeadAmpRemoteCtrl::kVoaSource, "64 dB", "", "20.0 Hz", "31.5 Hz", 0, PRAM::kVoaHighPassFrequency },
        { KIV_HeadAmpRemoteCtrl::kQvmSource, "+70 dB", "", "", "", 0, 0 },
        { KIV_HeadAmpRemoteCtrl::kNoSource, "", "", "", "", 0, 0 },
    };
    serialUnitOnBlock8();
    accessor->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 0, 4);
    accessor->addStageBox(hostsim::TestPramAccessor::kQvmFamily, 4, 4);
    // Indexed by the source constant, so the order must match the constants' values: input 10 is
    // on the serial block, 1 on the VOA box, 5 on the QVM box and 20 on none.
    const std::initializer_list<int32> inputsOf[] = { { 10 }, { 1 }, { 5 }, { 20 } };
    for (const Case& expected : cases) {
        show(inputsOf[expected.source]);
        ASSERT_EQ(control.source(), expected.source);
        EXPECT_TRUE(control.gainText(70) == expected.gain70) << expected.source;
        EXPECT_TRUE(control.trimText(20) == expected.trim20) << expected.source;
        EXPECT_TRUE(control.hpfText(0) == expected.hpf0) << expected.source;
        EXPECT_TRUE(control.hpfText(8) == expected.hpf8) << expected.source;
        EXPECT_TRUE(control.hpfText(60).isEmpty()) << expected.source;
        EXPECT_TRUE(control.hpfText(-1).isEmpty()) << expected.source;
        EXPECT_EQ(control.parameterId(KIV_HeadAmpRemoteCtrl::kTrim), expected.trimId);
        EXPECT_EQ(control.parameterId(KIV_HeadAmpRemoteCtrl::kHighPassFrequency), expected.highPassFrequencyId);
        // 7 stands for a parameter the control does not know, which gives 0 with every source.
        EXPECT_EQ(control.parameterId(7), 0);
    }
    // The loop ended without a source, so the serial one is shown again; 59 is the last index with
    // a text, as 60 gave an empty one.
    show({ 10 });
    EXPECT_TRUE(control.hpfText(59) == "600 Hz");
    EXPECT_TRUE(control.hpfText(1) == "21.2 Hz");
}

TEST_F(HeadAmpRig, ALinkedStereoInputFollowsAndTheChannelsPreampsAreCompared)
{
    serialUnitOnBlock8();
    show({ 10, 11 });
    IValue* gain = control.getParameter(KIV_HeadAmpRemoteCtrl::kGain);
    // The control hands out the parameter of the channel's first input, here serial channel 2.
    ASSERT_EQ(gain, serial(PRAM::kParamGain + 2));
    EXPECT_EQ(control.parameterBase(serial(PRAM::kParamGain + 3)), PRAM::kParamGain);
    // Serial channel 4 is input 12, which does not feed this channel, so its id has no base here.
    EXPECT_EQ(control.parameterBase(serial(PRAM::kParamGain + 4)), 0);

    // Only channel 2 gets 40; channel 3 stays at 0 until attach() carries the value over, and
    // channel 4 must stay untouched.
    accessor->change(gain, 40);
    EXPECT_FALSE(control.valuesAgree(gain));
    control.attach(gain);
    EXPECT_EQ(serial(PRAM::kParamGain + 3)->getValue(), 40);
    EXPECT_EQ(serial(PRAM::kParamGain + 4)->getValue(), 0);
    EXPECT_TRUE(control.valuesAgree(gain));

    // The high-pass frequency agrees only with the same high-pass switch on both inputs.
    IValue* frequency = control.getParameter(KIV_HeadAmpRemoteCtrl::kHighPassFrequency);
    ASSERT_EQ(frequency, serial(PRAM::kParamHighPassFrequency + 2));
    EXPECT_TRUE(control.valuesAgree(frequency));
    // The two frequencies remain equal; the differing switch alone ends the agreement.
    accessor->change(serial(PRAM::kParamHighPassOn + 3), 1);
    EXPECT_FALSE(control.valuesAgree(frequency));

    // Which changes concern a shown parameter.
    IValue* highPassOn = serial(PRAM::kParamHighPassOn + 3);
    // A switch change concerns the shown frequency, whose agreement depends on it, but not the
    // shown switch of the other input.
    EXPECT_TRUE(control.isLinkedParameter(frequency, highPassOn));
    EXPECT_FALSE(control.isLinkedParameter(serial(PRAM::kParamHighPassOn + 2), highPassOn));
    EXPECT_TRUE(control.isLinkedParameter(gain, serial(PRAM::kParamGain + 3)));
    EXPECT_FALSE(control.isLinkedParameter(gain, serial(PRAM::kParamGain + 4)));
    EXPECT_FALSE(control.isLinkedParameter(gain, serial(PRAM::kParamTrim + 2)));
    EXPECT_FALSE(control.isLinkedParameter(gain, nullptr));

    // Without the manager nothing reaches a preamp.
    KIV_PRAMAccessorManager::releaseInstance();
    EXPECT_EQ(control.getParameter(KIV_HeadAmpRemoteCtrl::kGain), nullptr);
    EXPECT_FALSE(control.valuesAgree(gain));
    // No check follows: the call only has to return with the manager gone. The rig's destructor
    // then calls releaseInstance() once more.
    control.attach(serial(PRAM::kParamGain + 3));
}

TEST_F(HeadAmpRig, AStageBoxCompensationGainAgreesWhileTheCompensationIsOff)
{
    accessor->addStageBox(hostsim::TestPramAccessor::kVoaFamily, 0, 8);
    show({ 2, 3 });
    IValue* compensation = control.getParameter(KIV_HeadAmpRemoteCtrl::kCompensationGain);
    ASSERT_EQ(compensation, voa(2, PRAM::kVoaCompensationGain));
    // Only input 2 gets 12, yet the pair agrees, because the compensation is off on both inputs.
    accessor->change(compensation, 12);
    EXPECT_TRUE(control.valuesAgree(compensation));
    accessor->change(voa(2, PRAM::kVoaGainCompensationOn), 1);
    EXPECT_FALSE(control.valuesAgree(compensation));
    // With both switches on, the gains themselves count, and 12 still differs from input 3's value
    // until attach() copies it.
    accessor->change(voa(3, PRAM::kVoaGainCompensationOn), 1);
    EXPECT_FALSE(control.valuesAgree(compensation));
    control.attach(compensation);
    EXPECT_EQ(voa(3, PRAM::kVoaCompensationGain)->getValue(), 12);
    EXPECT_TRUE(control.valuesAgree(compensation));

    IValue* frequency = control.getParameter(KIV_HeadAmpRemoteCtrl::kHighPassFrequency);
    EXPECT_TRUE(control.valuesAgree(frequency));
    accessor->change(voa(3, PRAM::kVoaHighPassOn), 1);
    EXPECT_FALSE(control.valuesAgree(frequency));
    EXPECT_TRUE(control.isLinkedParameter(frequency, voa(3, PRAM::kVoaHighPassFrequency)));
    // With a serial unit the high-pass switch is linked to the frequency; with this stage box it
    // is not, though it still affects valuesAgree().
    EXPECT_FALSE(control.isLinkedParameter(frequency, voa(3, PRAM::kVoaHighPassOn)));
}

} // namespace
