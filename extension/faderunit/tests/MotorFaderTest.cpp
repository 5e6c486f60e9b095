#include "extension/device/encode/KIV_EncodeFader.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/UnstartedCoreDouble.h"
#include "extension/faderunit/faders/JLU_Fader.h"
#include "extension/faderunit/faders/JLU_FaderCtrl.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/settings/console/IKIV_FaderMotor.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/ValueStepping.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/modules/host/IDeviceDependent.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IChannelSlotTarget.h"
#include "base/modules/trackmixer/IGainConverter.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IPluginParameterMap.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UFloatDefValue.h"
#include "base/runtime/valueobjects/UValue.h"
#include "platform/tests/support/EventLoopRun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace Quillmark;
using JLU::JLU_Fader;
using JLU::UnitValues;
using Bytes = std::vector<uint8>;

namespace {

using ExtensionTest::MixerObject;

// A fader curve over the normalised volume: gain 4.0 at the top, unity at 816 / 1023.
class MotorGainConverter final : public FObject, public TrackMixer::IGainConverter {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IGainConverter>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    double gainFromNormalized(double normalized, int32) override
    {
        return normalized > 0 ? 4.0 * std::pow(normalized, exponent()) : 0.0;
    }
    double normalizedFromGain(double gain, int32) override
    {
        return gain > 0 ? std::min(1.0, std::pow(gain / 4.0, 1.0 / exponent())) : 0.0;
    }
    double unityGain(int32 scale) override { return normalizedFromGain(1.0, scale); }

private:
    static double exponent() { return std::log(4.0) / std::log(1023.0 / 816.0); }
};

// The host's parameter maps: one parameter of one plug-in, on page 0 of the map "VORDA".
class MotorParameterMap final : public FObject, public TrackMixer::IPluginParameterMap {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IPluginParameterMap>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    IValue* getMappedParameter(TrackMixer::IMixerObject* plugin, const char8* mapId, int32 page, int32 index,
        int32* kind) override
    {
        if (plugin != this->plugin || std::string(mapId) != "VORDA" || page != 0 || index != 5)
            return nullptr;
        *kind = parameterKind;
        return parameter;
    }
    TrackMixer::IMixerObject* plugin = nullptr;
    IValue* parameter = nullptr;
    int32 parameterKind = 0;
};

// A fader unit's faders on a host with a mixer of one audio and one MIDI channel, a unit
// device whose packets the test reads, and the host role the test gives.
class MotorFader : public ::testing::Test {
protected:
    static constexpr int32 kDeviceId = 5;

    MotorFader()
    {
        ExtensionTest::ObjectTree& tree = testHost->objectTree();
        tree.add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        tree.add(mixer->getObjectName(), mixer->face());
        tree.add(controlRoom->getObjectName(), controlRoom->face());
        testHost->offerFrameworkUpdates();
        testHost->offer<TrackMixer::IGainConverter>(m_converter.get());
        testHost->offer<TrackMixer::IPluginParameterMap>(parameterMap.get());
        testHost->offerHostValues();
        faderScale = &mixer->addFloat("faderScale", 0, 10, 2.0f);
        volumeMaximum = float(JLU_Fader::kLinearTopPlain / m_converter->normalizedFromGain(std::pow(10.0, -2.5), 0));
        volume = &audio->addFloat("volume", 0, volumeMaximum, unityVolume(), unityVolume());
        midiVolume = &midi->addFloat("volume", 0, 127, 100);
        m_core.sink = [this](int32, uint16 portBit, const uint8* bytes, int32 length, bool monitor) {
            EXPECT_EQ(portBit, KIV_Encoder::kPortBitControl) << "positions go to the control port";
            EXPECT_FALSE(monitor);
            sent.emplace_back(bytes, bytes + length);
            return uint8(1);
        };
        m_device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, &m_core, kDeviceId, 64, 0x30, host()));
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
    }
    ~MotorFader() override
    {
        controller = nullptr;
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    IHostServiceDirectory* host() { return testHost.get(); }
    // The packet that sends the motor of strip to position.
    static Bytes motor(int32 strip, int32 position)
    {
        return KIV_EncodeFader(uint8(strip + 10), 0, uint16(position)).packet();
    }
    // A value of the strip map's flip-mode sets, telling its dependents at once.
    static OPtr<UFloatDefValue> flipValue(float maximum, float initial, float fallback)
    {
        OPtr<UFloatDefValue> value = adoptRef(new UFloatDefValue(0, maximum, fallback));
        value->setImmediate(true);
        value->setFloatValue(initial, false);
        return value;
    }
    float unityVolume() const { return float(m_converter->unityGain(0)) * volumeMaximum; }

    // Makes the unit's faders with the host role given, and shows the audio channel on strip
    // 0 and the MIDI channel on strip 1.
    void setHostRole(int16 role) { m_core.role = role; }
    void makeFaders(int16 hostRole)
    {
        setHostRole(hostRole);
        controller = adoptRef(new JLU::JLU_FaderCtrl(&unit, &strips));
        ASSERT_EQ(controller->init(host(), m_device.get()), kResultOk);
        ASSERT_EQ(controller->setSlotChannel(0, audio.get(), 0), kResultOk);
        ASSERT_EQ(controller->setSlotChannel(1, midi.get(), 0), kResultOk);
        settle();
        sent.clear();
    }
    JLU_Fader& fader(int32 strip) { return *controller->fader(uint8(strip + 10)); }

    // Changes a mode value or flag of the unit as the unit's controls do, and lets the
    // dependents hear of it.
    void setMode(IValue* value, int32 number)
    {
        value->setValueNotify(number, true);
        settle();
    }
    void touch(int32 strip, bool on) { setMode(unit.stripFlag(UnitValues::faderTouched, strip), on ? 1 : 0); }
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }

    OPtr<ExtensionTest::TestHost> testHost = adoptRef(new ExtensionTest::TestHost);
    ExtensionTest::DeviceDependents& dependents = testHost->deviceDependents();
    OPtr<MixerObject> mixer = adoptRef(new MixerObject("PLX Mixer", "Mixer"));
    OPtr<MixerObject> controlRoom = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    OPtr<MixerObject> audio = adoptRef(new MixerObject("Vocals", "AudioChannel"));
    OPtr<MixerObject> midi = adoptRef(new MixerObject("Keys", "MidiChannel"));
    OPtr<MotorParameterMap> parameterMap = adoptRef(new MotorParameterMap);
    UFloatDefValue* faderScale = nullptr;
    UFloatDefValue* volume = nullptr;
    UFloatDefValue* midiVolume = nullptr;
    float volumeMaximum = 0;
    std::vector<Bytes> sent;
    UnitValues unit;
    JLU::StripMap strips;
    OPtr<JLU::JLU_FaderCtrl> controller;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
    OPtr<MotorGainConverter> m_converter = adoptRef(new MotorGainConverter);
    // Not started: the host role is the test's.
    UnstartedCoreDouble m_core;
    OPtr<TestUnitDevice> m_device;
};

} // namespace

// The decibel table both ways: its rows, the top and the bottom.
TEST(MotorFaderTable, ConvertsDecibelsAndPositionsByItsRows)
{
    const std::pair<double, int32> rows[] = { { 20.0, 1023 }, { 12.04, 1023 }, { 6.02, 929 }, { 0.0, 816 },
        { -5.0, 702 }, { -10.0, 561 }, { -15.0, 420 }, { -20.0, 308 }, { -30.0, 167 }, { -40.0, 109 },
        { -45.0, 81 }, { -49.9, 53 }, { -50.0, 0 }, { -80.0, 0 } };
    for (const auto& [decibels, position] : rows)
        EXPECT_EQ(JLU_Fader::faderPositionFromDecibels(decibels), position) << decibels << " dB";
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(816), 0.0);
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(561), -10.0);
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(1023), 12.04);
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(2000), 12.04);
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(109), -40.0);
    EXPECT_DOUBLE_EQ(JLU_Fader::decibelsFromFaderPosition(52), 0.0);
}

// The channel volume's position: unity at 816, the table above -50 dB, linear at and below
// it with the constant of the mixer's scale.
TEST_F(MotorFader, PositionsOfTheVolumeFollowTheDecibelLaw)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    EXPECT_EQ(strip.positionOfValue(false), 816);
    const std::pair<double, int32> levels[] = { { 0.0, 816 }, { -10.0, 561 }, { 12.04, 1023 } };
    for (const auto& [decibels, position] : levels) {
        volume->setFloatValue(
            float(MotorGainConverter().normalizedFromGain(std::pow(10.0, decibels / 20.0), 0) * volumeMaximum), false);
        EXPECT_EQ(strip.positionOfValue(false), position) << decibels << " dB";
    }
    volume->setFloatValue(float(JLU_Fader::kLinearTopPlain), false);
    EXPECT_EQ(strip.positionOfValue(false), 52) << "-50 dB takes the linear branch";
    volume->setFloatValue(float(JLU_Fader::kLinearTopPlain / 2), false);
    EXPECT_EQ(strip.positionOfValue(false), 26);
    faderScale->setFloatValue(1.0f, false);
    volume->setFloatValue(float(JLU_Fader::kLinearTopScaled / 4), false);
    EXPECT_EQ(strip.positionOfValue(false), 13) << "scale flag 1";
    EXPECT_EQ(strip.positionOfValue(true), 816) << "a reset asks the position of unity";
}

// A touched fader sets the volume: 813-820 exact unity, 52 the linear constant of the scale,
// 0 nothing, and a table position reads back as itself.
TEST_F(MotorFader, PositionsSetTheVolumeByTheDecibelLaw)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    touch(0, true);
    const std::pair<float, int32> scales[] = { { 2.0f, 0 }, { 1.0f, 1 } };
    for (const auto& [scale, flag] : scales) {
        faderScale->setFloatValue(scale, false);
        const double constant = flag ? JLU_Fader::kLinearTopScaled : JLU_Fader::kLinearTopPlain;
        for (int32 position : { 813, 816, 820 }) {
            strip.input(position, 0);
            EXPECT_FLOAT_EQ(volume->getNormalized(), float(MotorGainConverter().unityGain(flag))) << position;
        }
        strip.input(52, 0);
        EXPECT_FLOAT_EQ(volume->getFloatValue(), float(constant)) << "scale flag " << flag;
        strip.input(0, 0);
        EXPECT_FLOAT_EQ(volume->getFloatValue(), 0.0f);
    }
    faderScale->setFloatValue(2.0f, false);
    for (int32 position : { 561, 702, 929, 1023, 300 }) {
        strip.input(position, 0);
        EXPECT_EQ(strip.positionOfValue(false), position);
    }
}

// A MIDI channel's volume runs by the MIDI law both ways.
TEST_F(MotorFader, AMidiChannelTakesTheMidiLaw)
{
    makeFaders(0);
    JLU_Fader& strip = fader(1);
    midiVolume->setFloatValue(63, false);
    EXPECT_EQ(strip.positionOfValue(false), 516);
    touch(1, true);
    strip.input(1023, 0);
    EXPECT_FLOAT_EQ(midiVolume->getFloatValue(), 126.0f);
    strip.input(512, 0);
    EXPECT_FLOAT_EQ(midiVolume->getFloatValue(), float(512.0 / 1023 * 127 - 1));
}

// A touch begins an edit of the volume, the moves set it inside the edit, and the release
// ends the edit and sends the motor to the value; a host change moves the motor.
TEST_F(MotorFader, ATouchEditsTheVolumeAndTheReleaseEchoesItsPosition)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    ASSERT_TRUE(strip.motorOn());
    volume->setFloatValue(0, false);
    touch(0, true);
    EXPECT_TRUE(volume->isEditing());
    sent.clear();
    strip.input(0x0330, 0);
    EXPECT_FLOAT_EQ(volume->getFloatValue(), unityVolume());
    EXPECT_TRUE(volume->isEditing());
    EXPECT_TRUE(sent.empty()) << "a touched fader's own move is not echoed";
    touch(0, false);
    EXPECT_FALSE(volume->isEditing());
    EXPECT_EQ(sent, std::vector<Bytes> { motor(0, 816) });
    sent.clear();
    volume->setFloatValue(
        float(MotorGainConverter().normalizedFromGain(std::pow(10.0, -0.5), 0) * volumeMaximum), true);
    EXPECT_EQ(sent, std::vector<Bytes> { motor(0, 561) });
}

// With the motors off a touched fader below the value moves nothing until it comes within
// ten positions of it, then follows.
TEST_F(MotorFader, WithMotorsOffTheFaderPicksTheValueUpNearIt)
{
    makeFaders(-1);
    JLU_Fader& strip = fader(0);
    ASSERT_FALSE(strip.motorOn());
    touch(0, true);
    for (int32 position : { 786, 795, 805 }) {
        strip.input(position, 0);
        EXPECT_FLOAT_EQ(volume->getFloatValue(), unityVolume()) << position;
    }
    strip.input(806, 0);
    EXPECT_EQ(strip.positionOfValue(false), 806);
    strip.input(700, 0);
    EXPECT_EQ(strip.positionOfValue(false), 700) << "caught, it follows";
    touch(0, false);
    EXPECT_TRUE(sent.empty()) << "no motor echo";
}

// Another host holds the management role: the motors stay off for the session, and the
// stored setting keeps the user's choice.
TEST_F(MotorFader, WithoutTheManagementRoleTheMotorsStayOffButTheSettingIsKept)
{
    makeFaders(-1);
    kiv_setup::IKIV_FaderMotor* setting = getFaderMotorSetup(host());
    ASSERT_NE(setting, nullptr);
    EXPECT_EQ(setting->getValue(), 1);
    EXPECT_FALSE(fader(0).motorOn());
    OPtr<FMessage> message = adoptRef(new FMessage("FaderMotor"));
    EXPECT_EQ(fader(0).handleMessage(*message), 1);
    EXPECT_FALSE(fader(0).motorOn());
    EXPECT_EQ(setting->getValue(), 1);
    EXPECT_EQ(controller->sendAllPositions(), kResultOk);
    EXPECT_TRUE(sent.empty()) << "sendAllPositions with the motors off sends nothing";

    setHostRole(0);
    EXPECT_EQ(fader(0).handleMessage(*message), 1);
    EXPECT_TRUE(fader(0).motorOn());
    EXPECT_EQ(sent, std::vector<Bytes> { motor(0, 816) });
}

// Shift held alone steps the value once per input in the direction of travel.
TEST_F(MotorFader, ShiftStepsTheValueOncePerInput)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    setMode(unit.value(UnitValues::modifierKeys), 1);
    OPtr<UFloatDefValue> twin = adoptRef(new UFloatDefValue(0, volumeMaximum));
    twin->setFloatValue(volume->getFloatValue(), false);
    touch(0, true);
    for (int32 position : { 830, 840, 835 }) {
        strip.input(position, 0);
        Quillmark::stepValue(twin.get(), position == 835 ? -1 : 1, false, false);
        EXPECT_FLOAT_EQ(volume->getFloatValue(), twin->getFloatValue()) << position;
    }
    strip.input(835, 0);
    EXPECT_FLOAT_EQ(volume->getFloatValue(), twin->getFloatValue()) << "no travel, no step";
}

// A strip without channel sends 0 to its motor; a slot without fader is refused; clearing
// the slots keeps the channels.
TEST_F(MotorFader, TheControllerAssignsChannelsByStrip)
{
    makeFaders(0);
    midiVolume->setFloatValue(63, false);
    sent.clear();
    EXPECT_EQ(controller->getSlotCount(), 16);
    EXPECT_EQ(controller->setSlotChannel(16, audio.get(), 0), kInvalidArgument);
    EXPECT_EQ(controller->clearSlots(), 1);
    EXPECT_EQ(controller->setSlotChannel(0, nullptr, 0), kResultOk);
    ASSERT_FALSE(sent.empty());
    for (const Bytes& packet : sent)
        EXPECT_EQ(packet, motor(0, 0));
    EXPECT_EQ(fader(0).boundValue(), nullptr);
    sent.clear();
    EXPECT_EQ(controller->sendAllPositions(), kResultOk);
    EXPECT_EQ(sent.size(), 16u);
    EXPECT_EQ(sent[1], motor(1, 516));
    EXPECT_EQ(dependents.dependents.size(), 16u);
    OPtr<TrackMixer::IChannelSlotTarget> target
        = adoptRef(queryInterfaceOf<TrackMixer::IChannelSlotTarget>(static_cast<KIV_FaderCtrl*>(controller.get())));
    EXPECT_NE(target, nullptr);
    target = nullptr;
    fader(1).notify(static_cast<TrackMixer::IMixerObject*>(midi.get()), IDeviceDependent::kRemoved);
    EXPECT_EQ(fader(1).positionOfValue(false), 0) << "a removed channel is let go";
    controller = nullptr;
    EXPECT_TRUE(dependents.dependents.empty());
}

// In flip mode the fader binds the strip map's value: linear, reversed for a front-rear
// panner parameter, switched at the middle for an on/off value, and by decibels where the
// pane shows levels.
TEST_F(MotorFader, InFlipModeTheStripMapValueTakesItsLaw)
{
    makeFaders(0);
    OPtr<UFloatDefValue> level = flipValue(100, 25, 50);
    strips.valueSet1[0] = level.get();
    OPtr<UValue> onOff = adoptRef(new UValue);
    onOff->setImmediate(true);
    strips.valueSet1[1] = onOff.get();
    setMode(unit.value(UnitValues::flipMode), 1);
    ASSERT_EQ(fader(0).boundValue(), level.get());
    EXPECT_EQ(fader(0).positionOfValue(false), 256);
    EXPECT_EQ(fader(0).positionOfValue(true), 512) << "a reset asks the position of the default";
    touch(1, true);
    fader(1).input(600, 0);
    EXPECT_EQ(onOff->getValue(), 1);
    fader(1).input(100, 0);
    EXPECT_EQ(onOff->getValue(), 0);

    MixerObject& panner = *audio->addChild("Panner", "Plain Placer");
    panner.addFloat("pannerType", 0, 4, 0);
    OPtr<UFloatDefValue> frontRear = flipValue(100, 25, 50);
    strips.valueSet1[0] = frontRear.get();
    setMode(unit.value(UnitValues::flipMode), 0);
    setMode(unit.value(UnitValues::flipMode), 1);
    EXPECT_EQ(fader(0).positionOfValue(false), 256) << "not a panner value of the channel";
    strips.valueSet1[0] = nullptr;
    frontRear = nullptr;
    UFloatDefValue& reversed = panner.addFloat("Front-Rear Pan", 0, 100, 25, 50);
    strips.valueSet1[0] = &reversed;
    setMode(unit.value(UnitValues::flipMode), 0);
    setMode(unit.value(UnitValues::flipMode), 1);
    EXPECT_EQ(fader(0).positionOfValue(false), 767);
    touch(0, true);
    fader(0).input(1023, 0);
    EXPECT_FLOAT_EQ(reversed.getFloatValue(), 0.0f);

    OPtr<UFloatDefValue> send = flipValue(volumeMaximum, unityVolume(), 0);
    strips.valueSet2[3] = send.get();
    setMode(unit.value(UnitValues::paneSection), 4);
    setMode(unit.value(UnitValues::flipMode), 2);
    EXPECT_EQ(fader(3).positionOfValue(false), 0) << "a strip without channel has no target";
    ASSERT_EQ(controller->setSlotChannel(3, audio.get(), 0), kResultOk);
    EXPECT_EQ(fader(3).positionOfValue(false), 816) << "levels of the pane take the decibel law";
    setMode(unit.value(UnitValues::paneSection), 6);
    EXPECT_EQ(fader(3).positionOfValue(false), int32(double(unityVolume()) / volumeMaximum * 1023 + 0.5));
}

// A value that the fader lets go while touched (a flip-mode change) leaves its edit.
TEST_F(MotorFader, AValueLetGoWhileTouchedLeavesItsEdit)
{
    makeFaders(0);
    OPtr<UFloatDefValue> level = flipValue(100, 25, 50);
    strips.valueSet1[0] = level.get();
    setMode(unit.value(UnitValues::flipMode), 1);
    touch(0, true);
    fader(0).input(600, 0);
    ASSERT_TRUE(level->isEditing());
    setMode(unit.value(UnitValues::flipMode), 0);
    EXPECT_FALSE(level->isEditing());
    touch(0, false);
    EXPECT_FALSE(level->isEditing());
    EXPECT_FALSE(volume->isEditing());
}

// With Control held alone, a release far from where the touch began resets the value and
// the motor follows it; a release near it sends nothing.
TEST_F(MotorFader, AReleaseWithControlFarFromTheStartResetsTheValue)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    setMode(unit.value(UnitValues::modifierKeys), 2);
    touch(0, true);
    strip.input(816, 0);
    strip.input(700, 0);
    sent.clear();
    touch(0, false);
    EXPECT_EQ(strip.positionOfValue(false), 700);
    EXPECT_TRUE(sent.empty());
    touch(0, true);
    strip.input(700, 0);
    strip.input(300, 0);
    sent.clear();
    touch(0, false);
    EXPECT_FLOAT_EQ(volume->getFloatValue(), unityVolume());
    EXPECT_EQ(sent, std::vector<Bytes> { motor(0, 816) });
}

// The pan-pair rule: while a touched fader moves a "Plain Placer" width, both pan values
// shift by the same amount; half a second after the release the width returns to its
// default.
TEST_F(MotorFader, ThePanPairShiftsBothPansAndTheWidthReturns)
{
    makeFaders(0);
    MixerObject& panner = *audio->addChild("Panner", "Plain Placer");
    UFloatDefValue& panX = panner.addFloat("panX", 0, 1, 0.25f);
    UFloatDefValue& panX2 = panner.addFloat("panX2", 0, 1, 0.5f);
    panner.addFloat("stereoPanType", 0, 4, 0);
    OPtr<UFloatDefValue> width = flipValue(1, 0.5f, 0.5f);
    strips.valueSet1[0] = width.get();
    setMode(unit.value(UnitValues::paneSection), 3);
    setMode(unit.value(UnitValues::paneSlot), 1);
    setMode(unit.value(UnitValues::flipMode), 1);
    touch(0, true);
    EXPECT_TRUE(panX.isEditing());
    fader(0).input(512, 0);
    fader(0).input(767, 0);
    const float shift = width->getFloatValue() - 0.5f;
    EXPECT_NEAR(shift, 0.25f, 0.001f);
    EXPECT_FLOAT_EQ(panX.getFloatValue(), 0.25f + shift);
    EXPECT_FLOAT_EQ(panX2.getFloatValue(), 0.5f + shift);
    touch(0, false);
    EXPECT_FALSE(panX2.isEditing());
    EXPECT_TRUE(TestSupport::runLoopUntil([&] { return width->getFloatValue() == 0.5f; }));
}

// A plug-in parameter that the host maps as a switch (kinds 7 and 12) is set off below the
// middle of the travel and on above it; another kind is set linearly.
TEST_F(MotorFader, AMappedSwitchParameterIsSetOnOrOff)
{
    makeFaders(0);
    MixerObject& plugin = *audio->addChild("Inserts", "Inserts")->addChild("Gate", "Plugin");
    OPtr<UFloatDefValue> parameter = flipValue(10, 5, 0);
    parameterMap->plugin = &plugin;
    parameterMap->parameter = parameter.get();
    strips.valueSet1[0] = parameter.get();
    setMode(unit.value(UnitValues::flipMode), 1);
    touch(0, true);
    const std::tuple<int32, int32, float> cases[] = { { 7, 600, 1.0f }, { 12, 100, 0.0f }, { 3, 600, 600.0f / 1023 * 10 },
        { 12, 511, 1.0f } };
    for (const auto& [kind, position, expected] : cases) {
        parameterMap->parameterKind = kind;
        fader(0).input(position, 0);
        EXPECT_FLOAT_EQ(parameter->getFloatValue(), expected) << "kind " << kind << " at " << position;
    }
}

// While the cap slider scrolls, or the host is modal, a touched fader sets nothing, and a
// strip left without channel keeps its motor where it is.
TEST_F(MotorFader, WhileScrollingOrModalTheFaderSetsNothing)
{
    makeFaders(0);
    JLU_Fader& strip = fader(0);
    touch(0, true);
    setMode(unit.value(UnitValues::scrolling), 1);
    strip.input(300, 0);
    EXPECT_FLOAT_EQ(volume->getFloatValue(), unityVolume());
    sent.clear();
    EXPECT_EQ(controller->setSlotChannel(2, nullptr, 0), kResultOk);
    EXPECT_TRUE(sent.empty());
    setMode(unit.value(UnitValues::scrolling), 0);
    strip.enterModalMode();
    strip.input(300, 0);
    EXPECT_FLOAT_EQ(volume->getFloatValue(), unityVolume());
    strip.leaveModalMode();
    strip.input(300, 0);
    EXPECT_EQ(strip.positionOfValue(false), 300);
}
