#include "extension/masterunit/unit/JMU.h"
#include "extension/masterunit/knobs/JMU_LevelKnob.h"
#include "extension/masterunit/knobs/JMU_REncoderCtrl.h"
#include "extension/masterunit/core/JMU_SharedValues.h"
#include "extension/masterunit/framebuffer/RFBServer.h"

#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/device/controls/LevelRing.h"
#include "extension/device/encode/KIV_EncodeMonoColorRingLEDWithFlag.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/settings/HostSetupLookup.h"
#include "extension/settings/KIV_Setup.h"
#include "extension/settings/SetupAccessors.h"
#include "extension/settings/console/IKIV_Brightness.h"
#include "extension/settings/console/IKIV_dBSPL.h"
#include "extension/tests/support/MixerObject.h"
#include "extension/tests/support/SettingsFile.h"
#include "extension/tests/support/TestHost.h"

#include "base/objects/files/PlatformResource.h"
#include "base/runtime/messages/FMessenger.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "ui/graphics/UBitmap.h"
#include "ui/graphics/devices/UOffscreen.h"
#include "ui/skins/holder/UIWizard.h"
#include "ui/views/tests/GoldenPicture.h"

#include <gtest/gtest.h>

#include <optional>
#include <mutex>
#include <string>
#include <vector>

using namespace Quillmark;
using JMU::JMU_LevelKnob;
using JMU::JMU_SharedValues;

namespace {

using Packet = std::vector<uint8>;

// Where a display picture's packed bitmap begins in its packet, and its pixel rows in it.
constexpr size_t kPictureAt = 36;
constexpr size_t kPictureSize = 552;

// Every packet sent to the unit with the session it went on; the panel server's thread sends
// its tunnel data here too, so the record is locked.
class KnobCore final : public UnitCommunicationDouble {
public:
    int16 hostRole() override { return 0; }
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>& packet, uint8, uint8 useMonitor) override
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_sent.push_back({ packet, useMonitor });
        return 1;
    }
    uint8 sendToUnitChunked(int32, uint16, const uint8* bytes, int32 count, uint8, uint8 useMonitor) override
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        m_sent.push_back({ Packet(bytes, bytes + count), useMonitor });
        return 1;
    }
    // The last packet of the item class and kind, with its session; none when none came.
    std::optional<std::pair<Packet, uint8>> last(uint8 itemClass, uint8 kind) const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        for (auto at = m_sent.rbegin(); at != m_sent.rend(); ++at) {
            if (at->first.size() > 33 && at->first[32] == itemClass && at->first[33] == kind)
                return *at;
        }
        return std::nullopt;
    }
    // How many display pictures were sent.
    size_t pictures() const
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        return size_t(std::count_if(m_sent.begin(), m_sent.end(),
            [](const auto& sent) { return sent.first.size() == kPictureSize && sent.first[35] == 15; }));
    }

private:
    mutable std::mutex m_lock;
    std::vector<std::pair<Packet, uint8>> m_sent;
};

// A level from 0 to 127 whose text the test sets, as the host's formatter writes it.
class LevelValue final : public UIntValue {
public:
    LevelValue()
        : UIntValue(0, 127)
    {
        setImmediate(true);
    }
    void getText(char16 written[kTextSize]) override
    {
        const size_t count = std::min(text.size(), size_t(kTextSize - 1));
        std::copy_n(text.begin(), count, written);
        written[count] = 0;
    }
    std::u16string text { u"-10.0" };
};

// The master unit's level knob on a control room with a control-room and a headphone channel.
class LevelKnob : public ::testing::Test {
protected:
    LevelKnob()
    {
        // The knob takes the phones sign from the module's skin.
        PlatformResource archive(PlatformResource::kRawData, u"KIV.qrf", nullptr);
        EXPECT_TRUE(UIWizard::instance().loadFromArchive(archive));
        host.offerFrameworkUpdates();
        host.offerHostValues();
        host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(m_setup.get()));
        host.modalMode();
        host.idleService();
        ExtensionTest::MixerObject* channels = room->addChild("Channels", "Channels");
        control = &channels->addChild("ControlRoomChannel", "ControlRoomChannel")
                       ->keep("volume", adoptRef(new LevelValue));
        phones = &channels->addChild("HeadphoneChannel", "HeadphoneChannel")->keep("volume", adoptRef(new LevelValue));
        host.objectTree().add("PLX Control Room", room->face());
        unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
        display = std::make_unique<KIV_SmallDisplay>(unit.get());
        knob = adoptRef(new JMU_LevelKnob(&host, unit.get(), &unit->sharedValues(), display.get()));
    }
    ~LevelKnob() override
    {
        knob = nullptr;
        unit = nullptr;
        deliver();
        UIWizard::releaseInstance();
    }
    static void deliver()
    {
        ExtensionTest::IdlePump::deliver();
        FMessenger::instance()->dispatchMessages();
    }
    void idle()
    {
        deliver();
        host.pump().idleCall();
    }
    void setShared(JMU_SharedValues::Entry entry, int32 value)
    {
        unit->sharedValues().value(entry)->setValueNotify(value, true);
        deliver();
    }
    void setSoundLevel(bool on, double offset)
    {
        const OPtr<kiv_setup::IKIV_dBSPL> meter
            = adoptRef(queryInterfaceOf<kiv_setup::IKIV_dBSPL>(findSetupItem("JMX-100", &host, "dBSPL")));
        ASSERT_TRUE(meter);
        meter->setOffset(offset);
        setdBSPLEnabled(&host, on ? 1 : 0);
        deliver();
    }
    Packet ringOf(int32 level, int32 maximum, uint8 brightness)
    {
        KIV_EncodeMonoColorRingLEDWithFlag ring(JMU_LevelKnob::kAreaId, JMU_LevelKnob::kElementId, 0);
        for (uint8 led : levelRing(level, maximum, brightness))
            ring.addLevel(led);
        return ring.packet();
    }
    // The display's last picture as the unit shows it, white on black.
    OPtr<UBitmap> shownPicture()
    {
        const auto picture = core.last(2, 1);
        if (!picture)
            return nullptr;
        EXPECT_EQ(picture->first.size(), kPictureSize);
        EXPECT_EQ(picture->second, 1) << "the picture goes on the monitor session";
        EXPECT_EQ(picture->first[35], JMU_LevelKnob::kDisplayElement);
        OPtr<UBitmap> shown = adoptRef(new UBitmap(Point(KIV_SmallDisplay::kWidth, KIV_SmallDisplay::kHeight), 0));
        UOffscreen port(shown.get());
        port.setBrushColor(kBlack);
        port.fillRect(Rect(0, 0, KIV_SmallDisplay::kWidth, KIV_SmallDisplay::kHeight));
        port.setBrushColor(kWhite);
        const uint8* rows = picture->first.data() + kPictureAt + KIV_SmallDisplay::kPixelOffset;
        for (int32 y = 0; y < KIV_SmallDisplay::kHeight; ++y) {
            const uint8* row = rows + (KIV_SmallDisplay::kHeight - 1 - y) * KIV_SmallDisplay::kRowBytes;
            for (int32 x = 0; x < KIV_SmallDisplay::kWidth; ++x) {
                if (row[x / 8] & (0x80 >> (x % 8)))
                    port.fillRect(Rect(x, y, x + 1, y + 1));
            }
        }
        return shown;
    }

    ExtensionTest::TestHost host;
    KnobCore core;
    OPtr<ExtensionTest::MixerObject> room = adoptRef(new ExtensionTest::MixerObject("PLX Control Room", "ControlRoom"));
    LevelValue* control = nullptr;
    LevelValue* phones = nullptr;
    OPtr<JMU::JMU> unit;
    std::unique_ptr<KIV_SmallDisplay> display;
    OPtr<JMU_LevelKnob> knob;

private:
    ExtensionTest::SettingsFile m_settings;
    OPtr<KIV_Setup> m_setup = adoptRef(new KIV_Setup(nullptr));
};

} // namespace

// The ring lights one LED per fourteenth of the range after the first, on the monitor
// session, after the idle pass that follows a change; at panel brightness 2 the lit LEDs are
// at half.
TEST_F(LevelKnob, TheRingFollowsTheLevel)
{
    const std::vector<std::pair<int32, int32>> lit { { 1, 1 }, { 64, 8 }, { 127, 15 }, { 0, 0 } };
    for (const auto& [level, count] : lit) {
        control->setValueNotify(level, true);
        idle();
        const auto ring = core.last(1, 5);
        ASSERT_TRUE(ring);
        EXPECT_EQ(ring->first, ringOf(level, 127, 255)) << "level " << level;
        EXPECT_EQ(ring->second, 1);
        EXPECT_EQ(size_t(std::count(ring->first.begin() + 37, ring->first.begin() + 52, 255)), size_t(count));
    }
    ASSERT_EQ(getBrightnessSetup(&host, "PanelBrightness")->setValue(2), kResultOk);
    control->setValueNotify(64, true);
    deliver();
    EXPECT_EQ(core.last(1, 5)->first, ringOf(64, 127, 127));
}

// Turns step the bound level, finely while the knob is pushed; a turn while the host is
// modal changes nothing; the phones selection binds the headphone channel, and without one
// falls back to the control room.
TEST_F(LevelKnob, TurnsStepTheBoundLevel)
{
    control->setValueNotify(64, true);
    knob->input(1, 0);
    const int32 coarse = control->getValue() - 64;
    EXPECT_GT(coarse, 0);
    setShared(JMU_SharedValues::kEncoderPush, 0);
    control->setValueNotify(64, true);
    knob->input(1, 0);
    const int32 fine = control->getValue() - 64;
    EXPECT_LT(fine, coarse);
    host.modalMode().set(true);
    knob->input(5, 0);
    EXPECT_EQ(control->getValue(), 64 + fine) << "a turn while modal changes nothing";
    host.modalMode().set(false);

    phones->setValueNotify(64, true);
    setShared(JMU_SharedValues::kPhonesMode, 1);
    knob->input(-3, 0);
    EXPECT_EQ(knob->level(), phones);
    EXPECT_LT(phones->getValue(), 64);
    EXPECT_EQ(control->getValue(), 64 + fine);
    room->removeChild("Channels");
    room->addChild("Channels", "Channels")->addChild("ControlRoomChannel", "ControlRoomChannel");
    setShared(JMU_SharedValues::kPhonesMode, 0);
    setShared(JMU_SharedValues::kPhonesMode, 1);
    EXPECT_EQ(unit->sharedValues().value(JMU_SharedValues::kPhonesMode)->getValue(), 0)
        << "without a headphone channel the phones fall back";
    EXPECT_EQ(core.last(1, 5)->first, ringOf(0, 127, 0));
}

// The display shows the level in dB, or with the sound-level meter on the level plus its
// offset in dB SPL (not "-oo"); the phones' raw text without the SPL box; the F box in fine
// mode. Each picture travels as a 552-byte item and matches its golden picture.
TEST_F(LevelKnob, TheDisplayShowsTheLevelInDbOrDbSpl)
{
    struct Case {
        const char* golden;
        bool phonesSelected;
        bool spl;
        std::u16string text;
        int32 coarse;
    };
    const std::vector<Case> cases {
        { "level-knob-spl", false, true, u"-10.0", 1 },
        { "level-knob-minus-infinity", false, true, u"-oo", 1 },
        { "level-knob-phones", true, true, u"-10.0", 1 },
        { "level-knob-fine", false, false, u"-3.5", 0 },
    };
    for (const Case& c : cases) {
        control->text = c.text;
        phones->text = c.text;
        setSoundLevel(c.spl, 20.0);
        setShared(JMU_SharedValues::kPhonesMode, c.phonesSelected ? 1 : 0);
        setShared(JMU_SharedValues::kEncoderPush, c.coarse);
        knob->refresh();
        const std::u16string expected = c.spl && !c.phonesSelected && c.text != u"-oo" ? u"10.00" : c.text;
        EXPECT_EQ(knob->displayText(), expected) << c.golden;
        const OPtr<UBitmap> shown = shownPicture();
        ASSERT_TRUE(shown) << c.golden;
        ViewTests::expectGoldenPicture(*shown, QM_MASTERUNIT_TEST_DIR "/golden", c.golden, 48, 20);
    }
    control->text = u"off";
    setShared(JMU_SharedValues::kPhonesMode, 0);
    setSoundLevel(true, 20.0);
    EXPECT_EQ(knob->displayText(), u"20.00") << "a text without a number gives the offset alone";
}

// The unit's encoder controller holds the level knob under area 6 and the multi-function
// knobs under area 3; after resume the knob sends its picture again, which the unit lost.
TEST(LevelKnobOfTheUnit, TheEncoderControllerFindsTheKnobsAndResumeRefreshesTheDisplay)
{
    ExtensionTest::SettingsFile settings;
    ExtensionTest::TestHost host;
    host.offerFrameworkUpdates();
    host.offerHostValues();
    const OPtr<KIV_Setup> setup = adoptRef(new KIV_Setup(nullptr));
    host.objectTree().add(KIV_Setup::kRootName, static_cast<kiv_setup::IKIV_Setup*>(setup.get()));
    KnobCore core;
    OPtr<JMU::JMU> unit = adoptRef(new JMU::JMU(&host, &core, 5, 32, 0x10));
    JMU::RFBServer::setPortCounter(63000);
    ASSERT_TRUE(unit->initialize());
    JMU::JMU_REncoderCtrl* encoders = unit->encoderController();
    ASSERT_NE(encoders, nullptr);
    EXPECT_NE(dynamic_cast<JMU_LevelKnob*>(encoders->findArea(6)->findElement(14)), nullptr);
    EXPECT_NE(encoders->findArea(3)->findElement(3), nullptr) << "the second multi-function knob";
    EXPECT_EQ(encoders->findArea(3)->findElement(4), nullptr);
    EXPECT_EQ(core.pictures(), 1u);
    unit->resume();
    EXPECT_EQ(core.pictures(), 2u);
    unit = nullptr;
    FMessenger::instance()->dispatchMessages();
}
