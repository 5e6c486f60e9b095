/*
 * Feeds control items to the fader unit's decoder and checks which event comes out, or that none
 * does. The decoder reads an item as a class byte at 16, then kind, area and element, with the
 * values from byte 20, and appends to the caller's event list only when it accepts the item.
 * Whether the host is modal reaches it through the unit's core, so the fixture starts a core on a
 * loopback interface. The tests at the end use units without a core, and one of them takes its
 * items from the simulated unit's own encoder.
 */
#include "extension/faderunit/unit/JLU_Decoder.h"

#include "extension/device/decode/KIV_DecodeCapSlider.h"
#include "extension/device/decode/KIV_DecodeControlEvent.h"
#include "extension/device/decode/KIV_DecodeFader.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"
#include "extension/device/decode/KIV_DecodeSwitch.h"
#include "extension/device/decode/KIV_DecodeTouchSens.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/device/tests/ControlEventExpectation.h"
#include "extension/device/tests/UnitControlItem.h"
#include "extension/faderunit/tests/FaderUnitFactories.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/FObject.h"
#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Quillmark;
using DecoderItemBytes = std::vector<uint8>;

namespace {

// A device that reports itself as a fader unit and adds nothing else. The core may be null, which
// the tests outside the fixture rely on.
class DecoderTestUnit final : public KIV_Device {
public:
    explicit DecoderTestUnit(KIV_Communication* core)
        : KIV_Device(nullptr, core, 1, 64, 0x30)
    {
    }
    int32 deviceKind() override { return kFaderUnit; }
};

class FaderUnitDecoder : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_source.addLoopback(1);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        m_host->modalMode();
        // When startup fails, the test body is skipped, but TearDown() still runs and finds m_unit
        // null.
        ASSERT_TRUE(m_core->startup(m_host.get(), &m_registry));
        m_unit = adoptRef(new DecoderTestUnit(m_core.get()));
    }
    void TearDown() override
    {
        // The unit was built on the core, so it is let go first, while the core still exists.
        m_unit = nullptr;
        m_core = nullptr;
    }

    // The one event of the item, or null when the decoder refused it (and appended nothing).
    IPtr<KIV_Decode> decoded(const DecoderItemBytes& item) const
    {
        // The list is new for each call, so its size shows exactly what this one item added.
        std::vector<IPtr<KIV_Decode>> events;
        const bool accepted = JLU::JLU_Decoder(m_unit.get()).decode(item.data(), int32(item.size()), events);
        EXPECT_EQ(events.size(), accepted ? 1U : 0U);
        return accepted ? events.front() : nullptr;
    }

    // Members are destroyed from last to first, so the interface source, the registry and the host
    // outlive the core that was given them.
    ExtensionTest::SettingsFile m_settings;
    FixedInterfaceSource m_source;
    KIV_DeviceManager m_registry { nullptr, nullptr, faderUnitFactories() };
    OPtr<ExtensionTest::TestHost> m_host = adoptRef(new ExtensionTest::TestHost);
    OPtr<KIV_Communication> m_core;
    OPtr<DecoderTestUnit> m_unit;
};

// The numbers after the item are area, element, value and modifier. A kind plus 6 is the same
// control with a modifier byte at its end: switch 0 and 6, encoder 1 and 7, fader 3 and 9, touch 4
// and 10, slider 5 and 11. Without that byte the modifier is 0. Two-byte values have the high byte
// first; an encoder's is signed, so FF FE gives -2, while a fader's 03 30 gives 816 and FF FF
// gives 1023, the largest ten-bit number.
TEST_F(FaderUnitDecoder, EachKindGivesItsEventWithValueAndModifier)
{
    expectControlEvent<KIV_DecodeSwitch>(decoded(unitControlItem(0, 12, 5, { 1, 3 })), 12, 5, 1, 0);
    expectControlEvent<KIV_DecodeSwitch>(decoded(unitControlItem(6, 12, 5, { 1, 3 })), 12, 5, 1, 3);
    expectControlEvent<KIV_DecodeRotaryEncoder>(decoded(unitControlItem(1, 10, 1, { 0xFF, 0xFE })), 10, 1, -2, 0);
    expectControlEvent<KIV_DecodeRotaryEncoder>(decoded(unitControlItem(7, 10, 1, { 0, 5, 2 })), 10, 1, 5, 2);
    expectControlEvent<KIV_DecodeFader>(decoded(unitControlItem(3, 10, 0, { 0xFF, 0xFF })), 10, 0, 1023, 0);
    expectControlEvent<KIV_DecodeFader>(decoded(unitControlItem(9, 11, 0, { 0x03, 0x30, 1 })), 11, 0, 816, 1);
    expectControlEvent<KIV_DecodeTouchSens>(decoded(unitControlItem(4, 10, 0, { 1 })), 10, 0, 1, 0);
    expectControlEvent<KIV_DecodeTouchSens>(decoded(unitControlItem(10, 10, 0, { 0, 4 })), 10, 0, 0, 4);
    EXPECT_NE(dynamic_cast<KIV_DecodeCapSlider*>(decoded(unitControlItem(5, 9, 0, { 2, 0, 10, 40, 60 })).get()), nullptr);
    // The event is kept in a variable because `slider` is used after this statement; a temporary
    // would release its event at the semicolon. The modifier 6 comes after the levels 40 and 60.
    const IPtr<KIV_Decode> sliderEvent = decoded(unitControlItem(11, 9, 0, { 2, 0, 10, 40, 60, 6 }));
    auto* slider = dynamic_cast<KIV_DecodeCapSlider*>(sliderEvent.get());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->modifier(), 6);
}

TEST_F(FaderUnitDecoder, RefusesWhatIsNoControlItemOfTheUnitOrEndsTooEarly)
{
    // This item and the next are complete switch presses with one wrong byte each, the item type
    // here and the class byte in `led`, so nothing else can be the reason for the refusal.
    DecoderItemBytes setup = unitControlItem(0, 12, 5, { 1 });
    setup[UnitFrames::kItemTypeOffset] = 7;
    DecoderItemBytes led = unitControlItem(0, 12, 5, { 1 });
    led[16] = 1;
    DecoderItemBytes headerOnly(16, 0);
    headerOnly[UnitFrames::kItemTypeOffset] = 1;
    // Type and length field are valid for a bare 16-byte header, so the refusal has to come from
    // the missing class byte at 16.
    UnitFrames::set32(headerOnly.data() + UnitFrames::kLengthOffset, 16);
    DecoderItemBytes classOnly(17, 0); // the kind would be read past the item
    classOnly[UnitFrames::kItemTypeOffset] = 1;
    UnitFrames::set32(classOnly.data() + UnitFrames::kLengthOffset, 17);
    const DecoderItemBytes refused[] = {
        setup,
        led,
        headerOnly,
        classOnly,
        unitControlItem(2, 10, 0, { 0, 1 }), // no jog wheel on this unit
        unitControlItem(8, 10, 0, { 0, 1, 0 }),
        unitControlItem(12, 10, 0, { 0, 1, 0 }),
        unitControlItem(0, 10, 0, {}), // byte 20 missing
        unitControlItem(4, 10, 0, {}),
        unitControlItem(1, 10, 0, { 1 }), // byte 21 missing
        unitControlItem(3, 10, 0, { 1 }),
        unitControlItem(6, 10, 0, { 1 }),
        unitControlItem(10, 10, 0, { 1 }),
        unitControlItem(7, 10, 0, { 0, 1 }), // byte 22 missing
        unitControlItem(9, 10, 0, { 0, 1 }),
        unitControlItem(11, 9, 0, { 2, 0, 10, 40, 60 }), // the modifier after the levels missing
        unitControlItem(11, 9, 0, {}),
    };
    // The two shortest items have no byte 17, hence the size check before the kind is printed;
    // they show -1.
    for (const DecoderItemBytes& item : refused)
        EXPECT_EQ(decoded(item), nullptr) << "kind " << (item.size() > 17 ? int(item[17]) : -1) << ", " << item.size() << " bytes";

    // The item's own length bounds the reads, whatever follows it.
    DecoderItemBytes cut = unitControlItem(3, 10, 0, { 0x03, 0x30 });
    // The buffer still holds 22 bytes, but the field now says 21. The fader position needs bytes
    // 20 and 21, so its second byte lies outside the item and must not be used.
    UnitFrames::set32(cut.data() + UnitFrames::kLengthOffset, 21);
    EXPECT_EQ(decoded(cut), nullptr);
}

TEST_F(FaderUnitDecoder, WhileModalOnlyReleasesTouchesAndTheModifierAndMasterPaneKeysPass)
{
    // The mode is switched on after startup, so the decoder has to see the current state and not
    // the one from when the core started.
    m_host->modalMode().set(true);
    struct ModalCase {
        DecoderItemBytes item;
        bool passes;
    };
    // The first value byte decides for switches: 0 is a release and passes from any area, as in {
    // 0, 1 }, where the 1 is just the modifier. A press passes from area 5 and from element 0 of
    // area 8, but not from element 1. Touches pass with either value, while fader, encoder and
    // slider movements are refused, with or without a modifier.
    const ModalCase cases[] = {
        { unitControlItem(0, 8, 0, { 1 }), true },
        { unitControlItem(0, 8, 1, { 1 }), false },
        { unitControlItem(6, 8, 1, { 1, 1 }), false },
        { unitControlItem(0, 5, 7, { 1 }), true },
        { unitControlItem(6, 5, 2, { 1, 2 }), true },
        { unitControlItem(0, 12, 5, { 0 }), true },
        { unitControlItem(6, 8, 1, { 0, 1 }), true },
        { unitControlItem(4, 10, 0, { 1 }), true },
        { unitControlItem(10, 10, 0, { 0, 1 }), true },
        { unitControlItem(3, 10, 0, { 0x03, 0x30 }), false },
        { unitControlItem(9, 10, 0, { 0x03, 0x30, 0 }), false },
        { unitControlItem(1, 10, 1, { 0, 1 }), false },
        { unitControlItem(7, 10, 1, { 0, 1, 0 }), false },
        { unitControlItem(5, 9, 0, { 1, 0, 1, 40 }), false },
        { unitControlItem(11, 9, 0, { 1, 0, 1, 40, 0 }), false },
    };
    for (const ModalCase& modal : cases)
        EXPECT_EQ(decoded(modal.item) != nullptr, modal.passes)
            << "kind " << int(modal.item[17]) << " area " << int(modal.item[18]) << " element " << int(modal.item[19]);

    // A fader move and a key press that were refused above decode again, so modal mode leaves
    // nothing blocked behind.
    m_host->modalMode().set(false);
    EXPECT_NE(decoded(unitControlItem(3, 10, 0, { 0x03, 0x30 })), nullptr);
    EXPECT_NE(decoded(unitControlItem(0, 8, 1, { 1 })), nullptr);
}

// The simulated unit's codec, which shares no code with the extension, frames the items
// that the unit sends: a touch, a position and a release of strip 1's fader.
TEST(FaderUnitDecoderAlone, ItemsFramedByTheSimulatedUnitDecode)
{
    TestSupport::TemporaryFolder folder;
    // The hex after the second colon is the item from its class byte on. 00030a000330 reads as
    // class 0, kind 3 (fader), area 10, element 0 and position 0x0330, which is 816.
    TestSupport::writeFile(folder.path() + "/in.txt", "vrcp 0 1:1:00040a0001 1:2:00030a000330 1:3:00040a0000\n");
    ASSERT_EQ(TestSupport::runProgram(SIM_UNITFRAMES, { "encode", folder.path() + "/in.txt", folder.path() + "/out.bin" },
                  {}, folder.path()),
        0);
    const std::string frame = TestSupport::readFile(folder.path() + "/out.bin");
    // The item offsets count from this pointer into `frame`, so the string has to stay unchanged
    // until the last item is decoded.
    const auto* bytes = reinterpret_cast<const uint8*>(frame.data());
    const auto items = UnitFrames::splitItems(bytes, int32(frame.size()));
    ASSERT_TRUE(items.has_value());
    ASSERT_EQ(items->size(), 3U);
    OPtr<DecoderTestUnit> unit = adoptRef(new DecoderTestUnit(nullptr));
    // One list takes the events of all three items. The decoder appends, so the order must stay
    // touch, position, release.
    std::vector<IPtr<KIV_Decode>> events;
    for (const UnitFrames::Item& item : *items)
        EXPECT_TRUE(JLU::JLU_Decoder(unit.get()).decode(bytes + item.offset, item.length, events));
    ASSERT_EQ(events.size(), 3U);
    expectControlEvent<KIV_DecodeTouchSens>(events[0], 10, 0, 1, 0);
    expectControlEvent<KIV_DecodeFader>(events[1], 10, 0, 0x330, 0);
    expectControlEvent<KIV_DecodeTouchSens>(events[2], 10, 0, 0, 0);
}

TEST(FaderUnitDecoderAlone, AUnitWithoutACoreIsNeverModal)
{
    OPtr<DecoderTestUnit> unit = adoptRef(new DecoderTestUnit(nullptr));
    std::vector<IPtr<KIV_Decode>> events;
    // A fader move is one of the items refused in modal mode, so its passing shows that a missing
    // core, or a missing unit, counts as not modal.
    const DecoderItemBytes item = unitControlItem(3, 10, 0, { 0x03, 0x30 });
    EXPECT_TRUE(JLU::JLU_Decoder(unit.get()).decode(item.data(), int32(item.size()), events));
    EXPECT_TRUE(JLU::JLU_Decoder(nullptr).decode(item.data(), int32(item.size()), events));
    EXPECT_EQ(events.size(), 2U);
}

} // namespace
