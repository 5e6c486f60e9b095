/*
 * Feeds single unit items to JMU_Decoder and checks which are accepted and what event each one
 * yields. The items are built by hand or taken from a separate simulator program, and nearly all
 * go through the fixture's decoded(), which returns acceptance and event separately because an
 * item can be understood without giving an event. An item here is a 16-byte header, then class,
 * kind, area and element in one byte each, then the data of that kind. The decoder works for a
 * master unit device on a started core, and the host's modal state changes which items pass.
 */
#include "extension/masterunit/unit/JMU_Decoder.h"

#include "extension/device/decode/KIV_DecodeAttributeDisplayMode.h"
#include "extension/device/decode/KIV_DecodeAttributeNumPadMode.h"
#include "extension/device/decode/KIV_DecodeControlEvent.h"
#include "extension/device/decode/KIV_DecodeGPIOData.h"
#include "extension/device/decode/KIV_DecodeJogWheel.h"
#include "extension/device/decode/KIV_DecodeMonoColorLED.h"
#include "extension/device/decode/KIV_DecodeMonoColorRingLED.h"
#include "extension/device/decode/KIV_DecodeMultiColorLED.h"
#include "extension/device/decode/KIV_DecodeRFBProtocolData.h"
#include "extension/device/decode/KIV_DecodeRotaryEncoder.h"
#include "extension/device/decode/KIV_DecodeSwitch.h"
#include "extension/device/decode/KIV_DecodeTouchSens.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/tests/ControlEventExpectation.h"
#include "extension/device/tests/UnitControlItem.h"
#include "extension/device/KIV_DeviceManager.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/tests/support/TestHost.h"

#include "base/core/object/OPtr.h"
#include "base/objects/streams/FMemoryStream.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

using namespace Quillmark;
using MasterItemBytes = std::vector<uint8>;

namespace {

// The device the decoder is given; it reports itself as a master unit whatever numbers the base
// constructor receives.
class MasterDecoderUnit final : public KIV_Device {
public:
    explicit MasterDecoderUnit(KIV_Communication* core)
        : KIV_Device(nullptr, core, 1, 64, 0x31)
    {
    }
    int32 deviceKind() override { return kMasterUnit; }
};

// Text for failure messages, since most checks run in loops over tables and the line alone would
// not tell which item failed.
std::string described(const MasterItemBytes& item)
{
    // Bytes 16 to 19 hold class, kind, area and element. Shorter items, such as the 16- and
    // 19-byte ones among the refused, would be read past their end.
    if (item.size() < 20)
        return std::to_string(item.size()) + " bytes";
    return "class " + std::to_string(item[16]) + " kind " + std::to_string(item[17]) + " area "
        + std::to_string(item[18]) + " element " + std::to_string(item[19]) + ", " + std::to_string(item.size())
        + " bytes";
}

class MasterUnitDecoder : public ::testing::Test {
protected:
    // The order matters: the loopback interface is added before the core is built on the source,
    // and the unit comes last because it keeps to a core that has started. A failed startup ends
    // the setup before the unit is made.
    void SetUp() override
    {
        m_source.addLoopback(1);
        m_core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, m_source, false));
        m_host->modalMode();
        ASSERT_TRUE(m_core->startup(m_host.get(), &m_registry));
        m_unit = adoptRef(new MasterDecoderUnit(m_core.get()));
    }
    // The unit was built on the core, so it is released first.
    void TearDown() override
    {
        m_unit = nullptr;
        m_core = nullptr;
    }

    struct Decoded {
        bool accepted { false };
        OPtr<KIV_Decode> event;
    };
    // Builds a new decoder for each item, so no state of one item can reach the next. The stream
    // matters only for framebuffer data and may be left null.
    Decoded decoded(const MasterItemBytes& item, IByteStream* stream = nullptr) const
    {
        Decoded result;
        result.accepted = JMU::JMU_Decoder(m_unit.get(), stream).decode(item.data(), int32(item.size()), result.event);
        // Checked for each item that comes through here: a refused item must leave no event
        // behind. An accepted item without an event is allowed.
        EXPECT_TRUE(result.accepted || !result.event) << described(item);
        return result;
    }

    FixedInterfaceSource m_source;
    KIV_DeviceManager m_registry { nullptr, nullptr };
    OPtr<ExtensionTest::TestHost> m_host = adoptRef(new ExtensionTest::TestHost);
    OPtr<KIV_Communication> m_core;
    OPtr<MasterDecoderUnit> m_unit;
};

TEST_F(MasterUnitDecoder, EachControlKindGivesItsEventWithValueAndModifier)
{
    // The expected numbers are area, element, value and modifier. Each kind comes in two forms,
    // the second numbered 6 higher and carrying the modifier as one extra byte at the end; without
    // it the modifier reads 0.
    expectControlEvent<KIV_DecodeSwitch>(decoded(unitControlItem(0, 13, 4, { 1 })).event, 13, 4, 1, 0);
    expectControlEvent<KIV_DecodeSwitch>(decoded(unitControlItem(6, 13, 4, { 1, 3 })).event, 13, 4, 1, 3);
    // Encoder steps are signed 16-bit values with the high byte first: 0xFF 0xFE is -2, and 0 5 is
    // 5.
    expectControlEvent<KIV_DecodeRotaryEncoder>(decoded(unitControlItem(1, 3, 0, { 0xFF, 0xFE })).event, 3, 0, -2, 0);
    expectControlEvent<KIV_DecodeRotaryEncoder>(decoded(unitControlItem(7, 3, 0, { 0, 5, 2 })).event, 3, 0, 5, 2);
    // Of the wheel's two bytes only the low ten bits count: 0xFFFF gives 1023, and 0x0401, which
    // is 1025, gives 1.
    expectControlEvent<KIV_DecodeJogWheel>(decoded(unitControlItem(2, 13, 0, { 0xFF, 0xFF })).event, 13, 0, 1023, 0);
    expectControlEvent<KIV_DecodeJogWheel>(decoded(unitControlItem(8, 13, 0, { 0x04, 0x01, 4 })).event, 13, 0, 1, 4);
    expectControlEvent<KIV_DecodeTouchSens>(decoded(unitControlItem(4, 3, 1, { 1 })).event, 3, 1, 1, 0);
    expectControlEvent<KIV_DecodeTouchSens>(decoded(unitControlItem(10, 3, 1, { 0, 2 })).event, 3, 1, 0, 2);
}

TEST_F(MasterUnitDecoder, ReportsDataAndModesGiveTheirEvents)
{
    // Kept in a local, because it owns the event that the cast pointer below refers to.
    const Decoded monoLed = decoded(unitItemOfClass(1, 0, 4, 7, { 9 }));
    auto* mono = dynamic_cast<KIV_DecodeMonoColorLED*>(monoLed.event.get());
    ASSERT_NE(mono, nullptr);
    EXPECT_EQ(mono->ledId(), 7);
    const Decoded multi = decoded(unitItemOfClass(1, 1, 4, 7, { 1, 2, 3 }));
    EXPECT_NE(dynamic_cast<KIV_DecodeMultiColorLED*>(multi.event.get()), nullptr);
    // The first data byte is the number of levels that follow, here two: 5 and 6. A count of 0 is
    // valid and gives an event with no levels.
    const Decoded ring = decoded(unitItemOfClass(1, 2, 3, 0, { 2, 5, 6 }));
    auto* ringEvent = dynamic_cast<KIV_DecodeMonoColorRingLED*>(ring.event.get());
    ASSERT_NE(ringEvent, nullptr);
    EXPECT_EQ(ringEvent->levels(), (MasterItemBytes { 5, 6 }));
    const Decoded emptyRing = decoded(unitItemOfClass(1, 2, 3, 0, { 0 }));
    ASSERT_NE(dynamic_cast<KIV_DecodeMonoColorRingLED*>(emptyRing.event.get()), nullptr);
    EXPECT_TRUE(dynamic_cast<KIV_DecodeMonoColorRingLED*>(emptyRing.event.get())->levels().empty());

    // Framebuffer bytes go to the panel link's stream as the item carries them.
    OPtr<FMemoryStream> link = adoptRef(new FMemoryStream);
    const Decoded framebuffer = decoded(unitItemOfClass(2, 0, 0, 0, { 'R', 'F', 'B' }), link.get());
    ASSERT_NE(dynamic_cast<KIV_DecodeRFBProtocolData*>(framebuffer.event.get()), nullptr);
    // The bytes are checked in the stream after dispatch(), which is the step that has to deliver
    // them.
    framebuffer.event->dispatch();
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(link->getData()), size_t(link->getSize())), "RFB");
    // Neither data nor a stream is given, yet an event with empty data must result. GPIO data
    // below may be empty as well, unlike control items, which are refused without their value.
    const Decoded empty = decoded(unitItemOfClass(2, 0, 0, 0, {}));
    auto* noBytes = dynamic_cast<KIV_DecodeRFBProtocolData*>(empty.event.get());
    ASSERT_NE(noBytes, nullptr);
    EXPECT_TRUE(noBytes->data().empty());

    // The GPIO bytes come out unchanged; splitting them into states is not the decoder's part.
    const Decoded gpioData = decoded(unitItemOfClass(2, 3, 0, 0, { 0x13, 0x25 }));
    auto* gpio = dynamic_cast<KIV_DecodeGPIOData*>(gpioData.event.get());
    ASSERT_NE(gpio, nullptr);
    EXPECT_EQ(gpio->data(), (MasterItemBytes { 0x13, 0x25 }));
    EXPECT_NE(dynamic_cast<KIV_DecodeGPIOData*>(decoded(unitItemOfClass(2, 3, 0, 0, {})).event.get()), nullptr);

    const Decoded displayMode = decoded(unitItemOfClass(3, 0, 0, 0, { 4 }));
    auto* display = dynamic_cast<KIV_DecodeAttributeDisplayMode*>(displayMode.event.get());
    ASSERT_NE(display, nullptr);
    EXPECT_EQ(display->mode(), 4);
    // The second of the two data bytes is the flag, so 2, 1 reads as 1.
    const Decoded numPadMode = decoded(unitItemOfClass(3, 1, 0, 0, { 2, 1 }));
    auto* numPad = dynamic_cast<KIV_DecodeAttributeNumPadMode*>(numPadMode.event.get());
    ASSERT_NE(numPad, nullptr);
    EXPECT_EQ(numPad->flag(), 1);

    // A later attribute kind is understood without an event, and empties the out pointer.
    Decoded silent;
    // Filled beforehand, so that a null pointer afterwards proves the decoder cleared it.
    // decoded() always starts with an empty event and could not show this.
    silent.event = adoptRef<KIV_Decode>(new KIV_DecodeAttributeDisplayMode(nullptr, 1));
    // The length 20 is the 16-byte header plus the four id bytes, with no data.
    silent.accepted = JMU::JMU_Decoder(m_unit.get(), nullptr)
                          .decode(unitItemOfClass(3, 2, 0, 0, {}).data(), 20, silent.event);
    EXPECT_TRUE(silent.accepted);
    EXPECT_EQ(silent.event, nullptr);
}

TEST_F(MasterUnitDecoder, RefusesOtherItemsUnknownKindsAndItemsTooShortForTheirKind)
{
    // A valid switch item apart from its type, so the type is the only reason to refuse it.
    MasterItemBytes setup = unitControlItem(0, 13, 4, { 1 });
    setup[UnitFrames::kItemTypeOffset] = 7;
    MasterItemBytes headerOnly(16, 0);
    headerOnly[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
    // The length field matches the 16 bytes present, so the refusal must come from the missing
    // class and kind, not from a wrong length.
    UnitFrames::set32(headerOnly.data() + UnitFrames::kLengthOffset, 16);
    // One byte short of the item's element id.
    MasterItemBytes noElement = unitItemOfClass(1, 0, 4, 7, {});
    noElement.pop_back();
    // Set to the new size for the same reason: 19 bytes are declared and present, but the element
    // is not among them.
    UnitFrames::set32(noElement.data() + UnitFrames::kLengthOffset, 19);
    // An item length beyond what was received.
    MasterItemBytes overlong = unitItemOfClass(2, 0, 0, 0, { 1, 2 });
    UnitFrames::set32(overlong.data() + UnitFrames::kLengthOffset, 4096);

    // Apart from the four above, the items cover kinds this decoder does not take and data shorter
    // than the kind needs. Kind 6 with one byte lacks its modifier, and a ring count of 3 with two
    // levels promises more than it holds. GPIO data is tried one byte above the limit and with
    // 65536 bytes, a count that would turn into 0 if cut to 16 bits.
    const MasterItemBytes refused[] = {
        setup,
        headerOnly,
        noElement,
        overlong,
        unitControlItem(3, 1, 0, { 0, 1 }), // the fader unit's kinds
        unitControlItem(5, 1, 0, { 1, 0, 0, 9 }),
        unitControlItem(9, 1, 0, { 0, 1, 0 }),
        unitControlItem(11, 1, 0, { 1, 0, 0, 9, 0 }),
        unitControlItem(12, 1, 0, { 0, 1, 0 }),
        unitControlItem(0, 13, 4, {}), // the kind's data missing
        unitControlItem(4, 3, 1, {}),
        unitControlItem(1, 3, 0, { 1 }),
        unitControlItem(2, 13, 0, { 1 }),
        unitControlItem(6, 13, 4, { 1 }),
        unitControlItem(10, 3, 1, { 1 }),
        unitControlItem(7, 3, 0, { 0, 1 }),
        unitControlItem(8, 13, 0, { 0, 1 }),
        unitItemOfClass(1, 0, 4, 7, {}),
        unitItemOfClass(1, 1, 4, 7, { 1, 2 }),
        unitItemOfClass(1, 2, 3, 0, {}),
        unitItemOfClass(1, 2, 3, 0, { 3, 1, 2 }),
        unitItemOfClass(1, 3, 4, 7, { 1, 2, 3 }),
        unitItemOfClass(2, 1, 0, 0, { 1 }),
        unitItemOfClass(2, 2, 0, 0, { 1 }),
        unitItemOfClass(2, 4, 0, 0, { 1 }),
        unitItemOfClass(2, 3, 0, 0, MasterItemBytes(JMU::JMU_Decoder::kMaxGPIOBytes + 1, 0x01)),
        unitItemOfClass(2, 3, 0, 0, MasterItemBytes(65536, 0x01)),
        unitItemOfClass(3, 0, 0, 0, {}),
        unitItemOfClass(3, 1, 0, 0, { 2 }),
        unitItemOfClass(4, 0, 0, 0, { 1 }),
        unitItemOfClass(255, 0, 0, 0, { 1 }),
    };
    for (const MasterItemBytes& item : refused) {
        const Decoded result = decoded(item);
        EXPECT_FALSE(result.accepted) << described(item);
    }
    // The limit itself is still accepted, so together with the refused item one byte longer this
    // fixes the exact boundary.
    EXPECT_TRUE(decoded(unitItemOfClass(2, 3, 0, 0, MasterItemBytes(JMU::JMU_Decoder::kMaxGPIOBytes, 0x01))).accepted);
}

TEST_F(MasterUnitDecoder, WhileModalOnlyReleasesTouchesAndTheNumericKeysPass)
{
    // Set on the host the core was started with; the unit and its decoder are not told separately.
    m_host->modalMode().set(true);
    struct ModalCase {
        MasterItemBytes item;
        bool passes;
    };
    // The first data byte decides for switches: 0 is a release and passes for any key here, also
    // when a modifier follows, as in 0, 1. A press passes for element 5 of area 12 but not for
    // element 26 of the same area, so the area alone is not enough. Encoders and the wheel are
    // held back, while touches, LED reports, modes and GPIO data go through.
    const ModalCase cases[] = {
        { unitControlItem(0, 12, 5, { 1 }), true },
        { unitControlItem(6, 12, 5, { 1, 2 }), true },
        { unitControlItem(0, 12, 26, { 1 }), false },
        { unitControlItem(0, 13, 4, { 1 }), false },
        { unitControlItem(6, 13, 4, { 1, 1 }), false },
        { unitControlItem(0, 13, 4, { 0 }), true },
        { unitControlItem(0, 12, 26, { 0 }), true },
        { unitControlItem(6, 13, 4, { 0, 1 }), true },
        { unitControlItem(4, 3, 1, { 1 }), true },
        { unitControlItem(10, 3, 1, { 1, 0 }), true },
        { unitControlItem(1, 3, 0, { 0, 1 }), false },
        { unitControlItem(7, 3, 0, { 0, 1, 0 }), false },
        { unitControlItem(2, 13, 0, { 0, 1 }), false },
        { unitControlItem(8, 13, 0, { 0, 1, 0 }), false },
        { unitItemOfClass(1, 0, 4, 7, { 9 }), true },
        { unitItemOfClass(3, 0, 0, 0, { 1 }), true },
        { unitItemOfClass(2, 3, 0, 0, { 1 }), true },
    };
    for (const ModalCase& modal : cases)
        EXPECT_EQ(decoded(modal.item).accepted, modal.passes) << described(modal.item);

    // Two items refused above are accepted again, which shows that the modal state and not their
    // content held them back.
    m_host->modalMode().set(false);
    EXPECT_TRUE(decoded(unitControlItem(1, 3, 0, { 0, 1 })).accepted);
    EXPECT_TRUE(decoded(unitControlItem(0, 12, 26, { 1 })).accepted);
}

// The simulated unit's payloads of the master unit's reports, which share no code with
// the extension, decode into the events of their kinds.
TEST_F(MasterUnitDecoder, ThePayloadsOfTheSimulatedUnitDecode)
{
    // The value is compared only for control events; the LED, data and mode reports carry -1 to
    // fill the column.
    struct Case {
        const char* report;
        const char* eventClass;
        int32 value;
    };
    // A switch, encoder, wheel or touch report names area, element and value, with an optional
    // modifier last, so "switch 13 4 0 3" is a release with modifier 3.
    const Case cases[] = {
        { "switch 12 5 1", "KIV_DecodeSwitch", 1 },
        { "switch 13 4 0 3", "KIV_DecodeSwitch", 0 },
        { "encoder 3 0 -2", "KIV_DecodeRotaryEncoder", -2 },
        { "encoder 3 0 5 1", "KIV_DecodeRotaryEncoder", 5 },
        { "jog 13 0 1023", "KIV_DecodeJogWheel", 1023 },
        { "jog 13 0 1 4", "KIV_DecodeJogWheel", 1 },
        { "touch 3 1 1", "KIV_DecodeTouchSens", 1 },
        { "touch 3 1 0 2", "KIV_DecodeTouchSens", 0 },
        { "led 4 7 9", "KIV_DecodeMonoColorLED", -1 },
        { "multiled 4 7 1 2 3", "KIV_DecodeMultiColorLED", -1 },
        { "ring 3 0 5 6 7", "KIV_DecodeMonoColorRingLED", -1 },
        { "gpio 0x13 0x25", "KIV_DecodeGPIOData", -1 },
        { "display 4", "KIV_DecodeAttributeDisplayMode", -1 },
        { "numpad 2 1", "KIV_DecodeAttributeNumPadMode", -1 },
    };
    TestSupport::TemporaryFolder folder;
    std::string lines;
    // One report per line. The results are matched to the cases by position, so both loops must go
    // through the table in the same order.
    for (const Case& c : cases)
        lines += std::string(c.report) + "\n";
    TestSupport::writeFile(folder.path() + "/reports.txt", lines);
    // The exit code must be 0 before the output is read. The program gets its input and output as
    // file paths in the temporary folder.
    ASSERT_EQ(TestSupport::runProgram(SIM_UNITFRAMES,
                  { "master", folder.path() + "/reports.txt", folder.path() + "/payloads.txt" }, {}, folder.path()),
        0);
    std::istringstream payloads(TestSupport::readFile(folder.path() + "/payloads.txt"));
    for (const Case& c : cases) {
        std::string hex;
        // Stops at the first missing line, since without it the remaining cases would have nothing
        // to decode.
        ASSERT_TRUE(std::getline(payloads, hex)) << c.report;
        // The payload starts at the class byte, so the 16-byte header is put in front here, with
        // only its type and length filled in.
        MasterItemBytes item(16, 0);
        item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
        // Two hex digits make one byte, so "0d" becomes 13. The condition leaves out a single
        // character remaining at the end.
        for (size_t i = 0; i + 1 < hex.size(); i += 2)
            item.push_back(uint8(std::stoul(hex.substr(i, 2), nullptr, 16)));
        // Written after the payload is appended, because the length covers header and payload
        // together.
        UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(item.size()));
        const Decoded result = decoded(item);
        // Both are required: an item accepted without an event would make the calls below use a
        // null pointer.
        ASSERT_TRUE(result.accepted && result.event) << c.report;
        EXPECT_STREQ(result.event->getClassName(), c.eventClass) << c.report;
        if (auto* control = dynamic_cast<KIV_DecodeControlEvent*>(result.event.get())) {
            EXPECT_EQ(control->value(), c.value) << c.report;
        }
    }
}

} // namespace
