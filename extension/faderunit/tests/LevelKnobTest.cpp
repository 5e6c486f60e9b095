/*
 * Tests the segment ring and the turning of CRLevelKnob against a test host. The fixture builds a
 * small control-room object tree, a unit device whose core hands packets to a capturing sink, and
 * the unit's values. A test changes a value, settles the deferred updates and messages, and
 * compares the last captured packet with an expected frame. The tests make the knob themselves, so
 * they can set the host's state before it attaches. The ring arithmetic is also tested alone,
 * without the fixture.
 */
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/UnstartedCoreDouble.h"
#include "extension/faderunit/knobs/CRLevelKnob.h"
#include "extension/faderunit/core/SharedValues.h"
#include "extension/faderunit/core/UnitValues.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/core/runtime/UpdateHandler.h"
#include "base/runtime/messages/FMessage.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Quillmark;
using ExtensionTest::MixerObject;
using JLU::CRLevelKnob;
using JLU::UnitValues;

namespace {

using Bytes = std::vector<uint8>;

// The level knob on a host whose control room has a control-room and a headphone channel,
// each with a volume 0 to 127, and a unit device whose packets the test reads.
class LevelKnob : public ::testing::Test {
protected:
    static constexpr int32 kDeviceId = 4;

    // The two volumes start at different levels, 64 and 127, so the ring alone tells which one is
    // bound: 8 segments for the control room, all 15 for the phones.
    LevelKnob()
    {
        testHost->objectTree().add(controlRoom->getObjectName(), controlRoom->face());
        testHost->offerFrameworkUpdates();
        testHost->offerHostValues();
        disabled = &controlRoom->addInt("disableControlRoom", 0, 1, 0);
        MixerObject* channels = controlRoom->addChild("Channels", "Channels");
        controlRoomVolume = &channels->addChild("ControlRoomChannel", "ControlRoomChannel")->addInt("volume", 0, 127, 64);
        phonesChannel = channels->addChild("HeadphoneChannel", "HeadphoneChannel");
        phonesVolume = &phonesChannel->addInt("volume", 0, 127, 127);
        m_core.sink = [this](int32, uint16, const uint8* bytes, int32 length, bool monitor) {
            EXPECT_TRUE(monitor) << "the ring goes through the monitor session";
            sent.emplace_back(bytes, bytes + length);
            return uint8(1);
        };
        m_device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, &m_core, kDeviceId, 64, 0x30, host()));
        unit.create(host());
        JLU::SharedValues::getInstance().create(host());
    }
    // The knob goes first because it was given raw pointers to the device and the unit, and its
    // teardown still sends a dark ring. Left to member destruction it would outlive m_device,
    // which is declared later and so destroyed earlier.
    ~LevelKnob() override
    {
        knob = nullptr;
        settle();
        unit.release();
        JLU::SharedValues::destroyInstance();
    }

    IHostServiceDirectory* host() { return testHost.get(); }
    void makeKnob()
    {
        knob = adoptRef(new CRLevelKnob(host(), m_device.get(), &unit));
        knob->attach();
        settle();
    }
    // Runs the updates before the messages, so a message posted by an update is still delivered in
    // the same call.
    static void settle()
    {
        UpdateHandler::instance()->triggerDeferedUpdates(nullptr);
        FMessenger::instance()->dispatchMessages();
    }
    void set(IValue* value, int32 number)
    {
        value->setValueNotify(number, true);
        settle();
    }
    // The ring frame with the first lit segments at 255, and segment 14 when last is.
    static Bytes ring(int32 lit, bool last = false)
    {
        // Built with the device's own encoder, so a comparison checks the segment levels and the
        // area and element ids, not the byte layout. For example ring(14) leaves only segment 14
        // dark, and ring(0) is the dark ring.
        KIV_EncodeMonoColorRingLEDWithFlag frame(CRLevelKnob::kAreaId, CRLevelKnob::kElementId, 0);
        for (int32 segment = 0; segment < CRLevelKnob::kSegments; ++segment)
            frame.addLevel(segment < lit || (last && segment == CRLevelKnob::kSegments - 1) ? 255 : 0);
        return frame.packet();
    }
    // An empty result stands for "nothing sent yet", so a comparison with a frame fails instead of
    // reading back() of an empty vector.
    Bytes lastSent() const { return sent.empty() ? Bytes() : sent.back(); }

    OPtr<ExtensionTest::TestHost> testHost = adoptRef(new ExtensionTest::TestHost);
    OPtr<MixerObject> controlRoom = adoptRef(new MixerObject("PLX Control Room", "ControlRoom"));
    UIntValue* disabled = nullptr;
    UIntValue* controlRoomVolume = nullptr;
    MixerObject* phonesChannel = nullptr;
    UIntValue* phonesVolume = nullptr;
    std::vector<Bytes> sent;
    UnitValues unit;
    OPtr<CRLevelKnob> knob;

private:
    // Declared before the device, which keeps its address, and after sent, which its sink writes
    // to; destruction in reverse order keeps both valid.
    UnstartedCoreDouble m_core;
    OPtr<TestUnitDevice> m_device;
};

TEST(LevelRing, SegmentsFollowTheVolumeAndItsMaximum)
{
    struct Case {
        int32 v;
        int32 maximum;
        int32 lit;
        bool last;
    };
    // The last segment is kept for the maximum: 126 of 127 lights 14 segments, 127 lights 15. The
    // flag matters only when lit is below 15, as for 1 of 1, which lights segment 0 and segment 14
    // with a gap between.
    const Case cases[] = {
        { 0, 127, 0, false },
        { 1, 127, 1, false },
        { 64, 127, 8, false },
        { 126, 127, 14, false },
        { 127, 127, 15, true },
        { 7, 15, 7, false },
        { 15, 15, 15, true },
        // Outside the range, and maxima of 1 and 0: never more than 15 nor fewer than 0.
        { 300, 127, 15, false },
        { -40, 127, 0, false },
        { 1, 1, 1, true },
        { 40, 1, 15, false },
        { 3, 0, 3, false },
        { 20, 0, 15, false },
        { -2, 0, 0, false },
    };
    for (const Case& expected : cases) {
        // The third argument is the level given to lit segments; unlit ones stay 0.
        CRLevelKnob::Ring ring = CRLevelKnob::ringFor(expected.v, expected.maximum, 127);
        for (int32 segment = 0; segment < CRLevelKnob::kSegments; ++segment) {
            const bool lit = segment < expected.lit || (expected.last && segment == CRLevelKnob::kSegments - 1);
            EXPECT_EQ(ring[size_t(segment)], lit ? 127 : 0)
                << expected.v << " of " << expected.maximum << ", segment " << segment;
        }
    }
}

TEST_F(LevelKnob, TheRingShowsTheBoundVolumeAndFollowsThePhonesSelection)
{
    makeKnob();
    EXPECT_EQ(knob->volume(), static_cast<IValue*>(controlRoomVolume));
    EXPECT_EQ(lastSent(), ring(8));
    set(controlRoomVolume, 126);
    EXPECT_EQ(lastSent(), ring(14));

    set(unit.value(UnitValues::phonesSelect), 1);
    EXPECT_EQ(knob->volume(), static_cast<IValue*>(phonesVolume));
    EXPECT_EQ(lastSent(), ring(15, true));
    set(unit.value(UnitValues::phonesSelect), 0);
    EXPECT_EQ(knob->volume(), static_cast<IValue*>(controlRoomVolume));

    // Without a headphone channel the control room's stays bound.
    phonesChannel->rename("Other");
    set(unit.value(UnitValues::phonesSelect), 1);
    EXPECT_EQ(knob->volume(), static_cast<IValue*>(controlRoomVolume));

    // The ring in the panel's brightness again on request; dark when the knob goes.
    sent.clear();
    // Handed straight to the knob, so no settling is needed. Exactly one frame is expected, and it
    // has 14 segments because the control room's volume is still 126 from above.
    FMessage brightness("PanelBrightness");
    EXPECT_EQ(knob->handleMessage(brightness), 1);
    EXPECT_EQ(sent, std::vector<Bytes> { ring(14) });
    knob = nullptr;
    EXPECT_EQ(lastSent(), ring(0));
}

TEST_F(LevelKnob, TurnsStepByTheRangeFinerWhileTheLevelButtonIsHeld)
{
    makeKnob();
    knob->input(1, 0);
    const int32 coarse = controlRoomVolume->getValue();
    // The integer division gives 5, so 69 and 70 both pass: one step is about 5.3, and the test
    // leaves the rounding open.
    EXPECT_GE(coarse, 64 + 127 / 24) << "a step of 1/24 of the range";
    EXPECT_LE(coarse, 64 + 127 / 24 + 1);
    set(JLU::SharedValues::getInstance().levelFine(), 1);
    knob->input(-2, 0);
    // Two fine steps are 2 * 127 / 240, about 1.06, so the value must drop by 1 or 2; a coarse
    // step would drop it by more.
    EXPECT_GE(controlRoomVolume->getValue(), coarse - 2) << "steps of 1/240 of the range";
    EXPECT_LT(controlRoomVolume->getValue(), coarse);
    EXPECT_EQ(lastSent(), ring(8));
}

TEST_F(LevelKnob, ADisabledControlRoomLeavesTheKnobDarkUntilItReportsAChange)
{
    // Set before the knob exists, so the knob meets the disabled state when it attaches.
    disabled->setValueNotify(1, false);
    makeKnob();
    EXPECT_EQ(knob->volume(), nullptr);
    EXPECT_EQ(lastSent(), ring(0));
    // With no volume bound, a turn has nothing to set and the channel keeps its initial 64.
    knob->input(3, 0);
    EXPECT_EQ(controlRoomVolume->getValue(), 64);

    disabled->setValueNotify(0, false);
    EXPECT_EQ(knob->volume(), nullptr);
    // Clearing the flag above did not rebind the knob; the change report from the control room
    // does, and the ring is sent within this call, without settling.
    knob->update(controlRoom->face(), UValue::kChanged);
    EXPECT_EQ(knob->volume(), static_cast<IValue*>(controlRoomVolume));
    EXPECT_EQ(lastSent(), ring(8));
}

} // namespace
