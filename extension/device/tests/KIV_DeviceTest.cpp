#include "extension/device/controls/KIV_Button.h"
#include "extension/device/controls/KIV_Command.h"
#include "extension/device/encode/KIV_EncodeBitmapFileData.h"
#include "extension/device/controls/KIV_Fader.h"
#include "extension/device/controls/KIV_REncoder.h"
#include "extension/device/controls/KIV_SmallDisplay.h"
#include "extension/device/controls/KIV_WheelCtrl.h"
#include "extension/device/tests/LoggingControl.h"
#include "extension/device/tests/TestUnitDevice.h"
#include "extension/device/tests/UnitCommunicationDouble.h"
#include "extension/net/KIV_Communication.h"
#include "extension/net/NetworkSetup.h"
#include "extension/protocol/UnitFrames.h"
#include "extension/net/tests/FixedInterfaceSource.h"
#include "extension/settings/unit/SetupDevice.h"
#include "extension/tests/support/TestHost.h"
#include "base/objects/streams/FMemoryStream.h"
#include "base/runtime/messages/FMessenger.h"
#include "platform/tests/support/ScopedVariable.h"

#include "base/core/object/OPtr.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "ui/graphics/UBitmap.h"
#include "platform/tests/support/ChildProcess.h"
#include "platform/tests/support/FileContents.h"
#include "platform/tests/support/TemporaryFolder.h"
#include "ui/graphics/bitmaps/BitmapPixelAccess.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <random>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

using namespace Quillmark;

namespace {

// One executed event: the control's tag, the value and the modifier.
using Executed = std::tuple<char, int32, uint8>;

// A control that records what it executes and folds its events as it is told (as a jog
// wheel or a motor fader, as an encoder, or not at all).
class RecordingControl : public KIV_Command {
public:
    RecordingControl(char tag, Coalescing coalescing, std::vector<Executed>& log)
        : m_tag(tag)
        , m_coalescing(coalescing)
        , m_log(log)
    {
    }

    Coalescing coalescing() const override { return m_coalescing; }
    void input(int32 value, uint8 modifier) override { m_log.emplace_back(m_tag, value, modifier); }

private:
    char m_tag;
    Coalescing m_coalescing;
    std::vector<Executed>& m_log;
};

// A host with idle calls under the application's name and version (not copied).
void offerIdleAndApplication(ExtensionTest::TestHost& host, const char8* name, const char8* version)
{
    host.idleService();
    host.applicationInfo().name = name;
    host.applicationInfo().version = version;
}

OPtr<TestUnitDevice> makeDevice(IHostServiceDirectory* host = nullptr)
{
    return adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, nullptr, 1, 64, 0x30, host));
}

} // namespace

// What runs at the next idle call after events were queued in between.
TEST(DeviceEventQueue, KeepsTheNewestFaderAndWheelPositionsAndSumsEncoderSteps)
{
    struct Queued {
        int control;
        int32 value;
        uint8 modifier;
    };
    struct Case {
        const char* name;
        std::vector<Queued> queued;
        std::vector<Executed> executed;
    };
    // Controls: 0 fader 'F', 1 second fader 'G', 2 wheel 'W', 3 encoder 'E', 4 button 'B'.
    const Case cases[] = {
        { "fader positions of one modifier", { { 0, 100, 0 }, { 0, 200, 0 }, { 0, 300, 0 } }, { { 'F', 300, 0 } } },
        { "fader positions of two modifiers", { { 0, 100, 0 }, { 0, 200, 1 } }, { { 'F', 100, 0 }, { 'F', 200, 1 } } },
        { "two faders", { { 0, 1, 0 }, { 1, 2, 0 }, { 0, 3, 0 } }, { { 'G', 2, 0 }, { 'F', 3, 0 } } },
        { "only the first queued event of a fader is looked at",
            { { 0, 1, 1 }, { 0, 2, 0 }, { 0, 3, 0 } }, { { 'F', 1, 1 }, { 'F', 2, 0 }, { 'F', 3, 0 } } },
        { "a fader's next event becomes its first once the first was folded",
            { { 0, 1, 1 }, { 0, 2, 0 }, { 0, 3, 1 }, { 0, 4, 0 } }, { { 'F', 3, 1 }, { 'F', 4, 0 } } },
        { "wheel positions", { { 2, 5, 0 }, { 2, -7, 0 } }, { { 'W', -7, 0 } } },
        { "encoder steps of one direction", { { 3, 1, 0 }, { 3, 2, 0 } }, { { 'E', 3, 0 } } },
        { "encoder steps of two directions", { { 3, 1, 0 }, { 3, -1, 0 } }, { { 'E', 1, 0 }, { 'E', -1, 0 } } },
        { "encoder steps of two modifiers", { { 3, -2, 0 }, { 3, -2, 4 } }, { { 'E', -2, 0 }, { 'E', -2, 4 } } },
        { "encoder steps after a change of direction",
            { { 3, 1, 0 }, { 3, -1, 0 }, { 3, 2, 0 }, { 3, -3, 0 } }, { { 'E', 3, 0 }, { 'E', -4, 0 } } },
        { "no encoder step", { { 3, 0, 0 } }, {} },
        { "a merged event moves to the end", { { 3, 1, 0 }, { 4, 1, 0 }, { 3, 1, 0 } },
            { { 'B', 1, 0 }, { 'E', 2, 0 } } },
        { "button press and release", { { 4, 1, 0 }, { 4, 0, 0 } }, { { 'B', 1, 0 }, { 'B', 0, 0 } } },
    };
    for (const Case& testCase : cases) {
        std::vector<Executed> log;
        using Coalescing = KIV_Command::Coalescing;
        OPtr<RecordingControl> controls[] = {
            adoptRef(new RecordingControl('F', Coalescing::kNewestPosition, log)),
            adoptRef(new RecordingControl('G', Coalescing::kNewestPosition, log)),
            adoptRef(new RecordingControl('W', Coalescing::kNewestPosition, log)),
            adoptRef(new RecordingControl('E', Coalescing::kSummedSteps, log)),
            adoptRef(new RecordingControl('B', Coalescing::kNone, log)),
        };
        OPtr<TestUnitDevice> device = makeDevice();
        for (const Queued& event : testCase.queued)
            device->queueControlEvent(controls[event.control].get(), event.value, event.modifier);
        device->onIdle();
        EXPECT_EQ(log, testCase.executed) << testCase.name;
        // The queue is empty afterwards.
        device->onIdle();
        EXPECT_EQ(log.size(), testCase.executed.size()) << testCase.name;
    }
}

// The control classes say how their events fold: a fader and the jog wheel keep their
// newest position, an encoder sums its steps, a button runs every event.
TEST(DeviceEventQueue, EachControlClassFoldsItsEventsByItsKind)
{
    std::vector<ControlInput> log;
    OPtr<KIV_Command> fader = adoptRef(new LoggingControl<KIV_Fader>('F', log, nullptr, nullptr, uint8(3)));
    OPtr<KIV_Command> wheel = adoptRef(new LoggingControl<KIV_WheelCtrl>('W', log));
    OPtr<KIV_Command> encoder = adoptRef(new LoggingControl<KIV_REncoder>('E', log, nullptr, nullptr, uint8(1)));
    OPtr<KIV_Command> button = adoptRef(new LoggingControl<KIV_Button>('B', log, nullptr, nullptr, uint8(1), uint8(2),
        uint8(1), uint8(2), uint8(3), nullptr, nullptr));
    EXPECT_EQ(fader->coalescing(), KIV_Command::Coalescing::kNewestPosition);
    EXPECT_EQ(wheel->coalescing(), KIV_Command::Coalescing::kNewestPosition);
    EXPECT_EQ(encoder->coalescing(), KIV_Command::Coalescing::kSummedSteps);
    EXPECT_EQ(button->coalescing(), KIV_Command::Coalescing::kNone);

    OPtr<TestUnitDevice> device = makeDevice();
    for (KIV_Command* control : { fader.get(), wheel.get(), encoder.get(), button.get() }) {
        device->queueControlEvent(control, 1, 0);
        device->queueControlEvent(control, 2, 0);
    }
    device->onIdle();
    EXPECT_EQ(log, (std::vector<ControlInput> { { 'F', 2, 0 }, { 'W', 2, 0 }, { 'E', 3, 0 }, { 'B', 1, 0 }, { 'B', 2, 0 } }));
}

TEST(DeviceEventQueue, EncoderStepsStopAtTheLimitsOfTheValue)
{
    std::vector<Executed> log;
    OPtr<RecordingControl> encoder = adoptRef(new RecordingControl('E', KIV_Command::Coalescing::kSummedSteps, log));
    OPtr<TestUnitDevice> device = makeDevice();
    device->queueControlEvent(nullptr, 1, 0);
    device->queueControlEvent(encoder.get(), 0x7FFFFFF0, 0);
    device->queueControlEvent(encoder.get(), 0x100, 0);
    device->onIdle();
    EXPECT_EQ(log, (std::vector<Executed> { { 'E', 0x7FFFFFFF, 0 } }));
}

TEST(DeviceEventQueue, HoldsABoundedNumberOfEvents)
{
    std::vector<Executed> log;
    OPtr<RecordingControl> button = adoptRef(new RecordingControl('B', KIV_Command::Coalescing::kNone, log));
    OPtr<RecordingControl> fader = adoptRef(new RecordingControl('F', KIV_Command::Coalescing::kNewestPosition, log));
    OPtr<TestUnitDevice> device = makeDevice();
    for (size_t index = 0; index < KIV_Device::kMaxPendingEvents; ++index)
        device->queueControlEvent(button.get(), int32(index % 2), 0);
    device->queueControlEvent(button.get(), 7, 0);
    device->queueControlEvent(fader.get(), 8, 0);
    device->onIdle();
    ASSERT_EQ(log.size(), KIV_Device::kMaxPendingEvents);
    EXPECT_EQ(log.back(), (Executed { 'B', 1, 0 }));
    // The queue takes events again once it ran.
    device->queueControlEvent(fader.get(), 9, 0);
    device->onIdle();
    EXPECT_EQ(log.back(), (Executed { 'F', 9, 0 }));
}

// The host's idle calls run the queue; the service's reference does not keep the device.
TEST(DeviceIdle, TheHostsIdleCallsRunTheQueueUntilTheDeviceGoes)
{
    ExtensionTest::TestHost host;
    offerIdleAndApplication(host, "Lumbra", "Lumbra 10.0.1");
    std::vector<Executed> log;
    OPtr<RecordingControl> button = adoptRef(new RecordingControl('B', KIV_Command::Coalescing::kNone, log));
    const int alive = TestUnitDevice::s_alive;
    OPtr<TestUnitDevice> device = makeDevice(&host);
    ASSERT_EQ(host.idleService().count(), 1u);
    device->queueControlEvent(button.get(), 1, 2);
    host.pump().idleCall();
    EXPECT_EQ(log, (std::vector<Executed> { { 'B', 1, 2 } }));
    device = nullptr;
    EXPECT_EQ(TestUnitDevice::s_alive, alive);
    EXPECT_EQ(host.idleService().count(), 0u);
}

TEST(DeviceHost, ChannelSlotsByHostProductAndVersion)
{
    struct Case {
        const char* name;
        const char* version;
        int16 kind;
        KIV_Device::HostVersion parsed;
        uint8 slots;
    };
    const Case cases[] = {
        { "Lumbra", "Lumbra 9.5.49", 3, { 9, 5, 49 }, 8 },
        { "Lumbra", "Lumbra 9.5.50", 3, { 9, 5, 50 }, 16 },
        { "Lumbra", "Lumbra Pro 9.6", 3, { 9, 6, 0 }, 16 },
        { "Lumbra", "9", 3, { 9, 0, 0 }, 8 },
        { "Lumbra", "10", 3, { 10, 0, 0 }, 16 },
        { "Tessly", "Tessly 8.3.19", 1, { 8, 3, 19 }, 8 },
        { "Tessly", "Tessly 8.3.20", 1, { 8, 3, 20 }, 16 },
        { "Tessly", "Tessly 8.x.25", 1, { 8, 0, 25 }, 8 },
        { "Tessly", "Tessly 9.0.0", 1, { 9, 0, 0 }, 16 },
        { "lumbra", "lumbra 12.0.0", 0, { 12, 0, 0 }, 8 },
        { "Other", "Other 20.1.1", 0, { 20, 1, 1 }, 8 },
        { "Lumbra", "Lumbra", 3, { 0, 0, 0 }, 8 },
    };
    for (const Case& testCase : cases) {
        ExtensionTest::TestHost host;
        offerIdleAndApplication(host, testCase.name, testCase.version);
        OPtr<TestUnitDevice> device = makeDevice(&host);
        const KIV_Device::HostVersion& version = device->hostVersion();
        EXPECT_EQ(device->hostProductKind(), testCase.kind) << testCase.version;
        EXPECT_EQ(std::tie(version.major, version.minor, version.patch),
            std::tie(testCase.parsed.major, testCase.parsed.minor, testCase.parsed.patch))
            << testCase.version;
        EXPECT_EQ(device->hostSlotCount(), testCase.slots) << testCase.version;
    }
    // Without a host: 8 slots.
    EXPECT_EQ(makeDevice()->hostSlotCount(), 8);
}

// A setup document is the payload of an item of type 7, by the item's own length.
TEST(DeviceSetupPayload, OnlyWholeType7ItemsGiveTheirPayload)
{
    struct Case {
        const char* name;
        uint8 type;
        uint32 statedLength;
        int32 received;
        int32 payloadLength;
    };
    const Case cases[] = {
        { "whole item", 7, 40, 40, 24 },
        { "item followed by padding", 7, 41, 44, 25 },
        { "stated longer than received", 7, 41, 40, -1 },
        { "header only", 7, 16, 16, -1 },
        { "stated shorter than a header", 7, 8, 40, -1 },
        { "empty payload in a longer item", 7, 16, 20, 0 },
        { "another type", 1, 40, 40, -1 },
    };
    for (const Case& testCase : cases) {
        std::vector<uint8> item(size_t(testCase.received), 0xAB);
        std::memcpy(item.data(), "VRCM", 4);
        item[4] = uint8(testCase.statedLength >> 24);
        item[5] = uint8(testCase.statedLength >> 16);
        item[6] = uint8(testCase.statedLength >> 8);
        item[7] = uint8(testCase.statedLength);
        item[9] = testCase.type;
        const uint8* payload = nullptr;
        int32 payloadLength = -1;
        const bool found = KIV_Device::findSetupPayload(item.data(), testCase.received, payload, payloadLength);
        EXPECT_EQ(found, testCase.payloadLength >= 0) << testCase.name;
        if (!found)
            continue;
        EXPECT_EQ(payload, item.data() + 16) << testCase.name;
        EXPECT_EQ(payloadLength, testCase.payloadLength) << testCase.name;
    }
    // Before the unit class made its setup data, a document is refused.
    OPtr<TestUnitDevice> device = makeDevice();
    std::vector<uint8> item(40, 0);
    item[7] = 40;
    item[9] = 7;
    EXPECT_FALSE(device->KIV_Device::onMessage(item.data(), 40, false));
    EXPECT_FALSE(device->KIV_Device::onMessage(nullptr, 0, false));
}

namespace {

// Setup data without items that counts the documents it sends.
class CountingSetupDevice : public SetupDevice {
public:
    explicit CountingSetupDevice(KIV_Communication* communication)
        : SetupDevice(nullptr, communication, 1, kConsoleSelector)
    {
        setModelId("JLX-100");
    }

    int sentDocuments = 0;

protected:
    bool sendDocument(FMemoryStream*, bool console) override
    {
        sentDocuments += console ? 1 : 0;
        return true;
    }
};

} // namespace

// A device hands a received setup document to its setup data, which takes it for the main
// thread; a unit that connects again gets the whole setup only while this host holds the
// management role.
TEST(DeviceSetupPayload, TheSetupDataTakesDocumentsAndResendsTheWholeSetupOnResume)
{
    TestSupport::TemporaryFolder temporary;
    TestSupport::ScopedVariable configHome { "XDG_CONFIG_HOME", temporary.path() };
    std::filesystem::create_directories(temporary.at("quillmark"));
    FixedInterfaceSource source;
    source.add(0x021122334455, 1);
    OPtr<KIV_Communication> core = adoptRef(new KIV_Communication(NetworkSetup::kLumbra, source, false));
    ASSERT_TRUE(core->startup(nullptr, nullptr));
    OPtr<TestUnitDevice> device = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, core.get(), 1, 64, 0x30));
    OPtr<CountingSetupDevice> setup = adoptRef(new CountingSetupDevice(core.get()));
    device->useSetupDevice(setup.get());
    EXPECT_EQ(device->setupDevice().get(), setup.get());

    const std::string document = "<jlx-100/>";
    std::vector<uint8> item(16 + document.size(), 0);
    item[7] = uint8(item.size());
    item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemSetupPayload;
    std::memcpy(item.data() + 16, document.data(), document.size());
    EXPECT_TRUE(device->KIV_Device::onMessage(item.data(), int32(item.size()), false));
    EXPECT_TRUE(FMessenger::instance()->isPending(static_cast<FObject*>(setup.get()), SetupDevice::kReceivedMessage));
    FMessenger::instance()->dispatchMessages();

    device->resume();
    EXPECT_EQ(setup->sentDocuments, 0) << "no management role";
    core->networkSetup()->setHostRole(0);
    device->resume();
    EXPECT_EQ(setup->sentDocuments, 1);
}

namespace {

// The test picture, different upside down and mirrored: pixel (x, y) lit when x is a
// multiple of 3 and y even, and in the top five rows' right end.
bool pictureLit(int32 x, int32 y)
{
    return (x % 3 == 0 && y % 2 == 0) || (y < 5 && x > 90);
}

// A bitmap of 100 x 40 with the test picture in lit components of 128 and unlit ones of
// 127; every fifth column has a red of 127, and the top-left pixel is (200, 0, 0).
OPtr<UBitmap> pictureBitmap()
{
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(100, 40), 0));
    BitmapPixelAccess access(bitmap->getImage(), 0);
    for (int32 y = 0; y < 40; ++y) {
        for (int32 x = 0; x < 100; ++x) {
            const uint32 grey = pictureLit(x, y) ? 0x80 : 0x7F;
            const uint32 colour = (x == 0 && y == 0) ? 0xFFC80000 : 0xFF000000 | grey << 16 | grey << 8 | grey;
            access.setArgb(access.row(y) + 4 * x, (x % 5 == 4) ? (colour & 0xFF00FFFF) | 0x7F0000 : colour);
        }
    }
    return bitmap;
}

} // namespace

TEST(DevicePicture, A96x39PicturePacksInto516BytesBottomRowFirst)
{
    KIV_SmallDisplay display;
    convertToMonoBitmap(display, *pictureBitmap());
    const uint8* packed = display.packedBitmap();
    const uint8 headers[48] = { 0x28, 0, 0, 0, 96, 0, 0, 0, 39, 0, 0, 0, 1, 0, 1, 0, 0, 0, 0, 0, 0xD4, 1, 0, 0, 0xC4,
        0x0E, 0, 0, 0xC4, 0x0E, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0 };
    EXPECT_EQ(std::memcmp(packed, headers, sizeof(headers)), 0);
    EXPECT_EQ(std::memcmp(display.file.data(), "BM\x12\x02\0\0\0\0\0\0\x3E\0\0\0", 14), 0);
    for (int32 row = 0; row < 39; ++row) {
        for (int32 x = 0; x < 96; ++x) {
            const bool bit = packed[48 + row * 12 + x / 8] & (0x80 >> (x % 8));
            ASSERT_EQ(bit, pictureLit(x, 38 - row)) << "row " << row << " x " << x;
        }
    }
    // The top-left pixel is the top bit of the first byte of the last row.
    EXPECT_EQ(packed[48 + 38 * 12] & 0x80, 0x80);
}

// The display's bitmap file read by netpbm's reader, which shares nothing with the packing:
// lit pixels are white, which plain PBM writes as 0.
TEST(DevicePicture, NetpbmReadsTheDisplaysBitmapFile)
{
    if (!std::filesystem::exists("/usr/bin/bmptopnm") || !std::filesystem::exists("/usr/bin/pnmnoraw"))
        GTEST_SKIP() << "netpbm is not installed";
    KIV_SmallDisplay display;
    convertToMonoBitmap(display, *pictureBitmap());
    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.at("display.bmp"), std::string(display.file.begin(), display.file.end()));
    ASSERT_EQ(TestSupport::runProgram("/bin/sh", { "-c", "bmptopnm display.bmp | pnmnoraw > display.pbm" }, {},
                  folder.path()),
        0);
    std::istringstream pbm(TestSupport::readFile(folder.at("display.pbm")));
    std::string magic;
    int32 width = 0;
    int32 height = 0;
    pbm >> magic >> width >> height;
    ASSERT_EQ(magic, "P1");
    ASSERT_EQ(width, 96);
    ASSERT_EQ(height, 39);
    for (int32 y = 0; y < 39; ++y) {
        for (int32 x = 0; x < 96; ++x) {
            char digit = 0;
            ASSERT_TRUE(pbm >> digit);
            ASSERT_EQ(digit, pictureLit(x, y) ? '0' : '1') << "x " << x << " y " << y;
        }
    }
}

// The picture item read by the simulated fader unit, whose reader shares nothing with the
// packing: its text has the picture's rows top first, '#' for a lit pixel.
TEST(DevicePicture, TheSimulatedFaderUnitReadsThePictureItem)
{
    KIV_SmallDisplay display;
    convertToMonoBitmap(display, *pictureBitmap());
    const std::vector<uint8> packet
        = KIV_EncodeBitmapFileData(12, 2, display.packedBitmap(), KIV_SmallDisplay::kPackedSize).packet();
    TestSupport::TemporaryFolder folder;
    TestSupport::writeFile(folder.at("picture.bin"), std::string(packet.begin(), packet.end()));
    ASSERT_EQ(TestSupport::runProgram(SIM_FADERUNIT, { "decode", "picture.bin", "picture.txt" }, {}, folder.path()), 0);
    std::istringstream text(TestSupport::readFile(folder.at("picture.txt")));
    std::string line;
    ASSERT_TRUE(std::getline(text, line));
    EXPECT_EQ(line.rfind("picture strip 2 element 2, ", 0), 0u) << line;
    for (int32 y = 0; y < 39; ++y) {
        std::string expected;
        for (int32 x = 0; x < 96; ++x)
            expected += pictureLit(x, y) ? '#' : '.';
        ASSERT_TRUE(std::getline(text, line));
        EXPECT_EQ(line, expected) << "row " << y;
    }
}

// A display of a device without a unit session still keeps the converted picture.
TEST(DevicePicture, SendingConvertsThePictureOfTheDisplay)
{
    OPtr<TestUnitDevice> device = makeDevice();
    KIV_SmallDisplay display(device.get());
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(96, 39), 0));
    {
        BitmapPixelAccess access(bitmap->getImage(), 0);
        for (int32 y = 0; y < 39; ++y)
            std::memset(access.row(y), 0xFF, 4 * 96);
    }
    sendSmallDisplayBitmap(display, 3, 4, *bitmap, 1);
    const uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    EXPECT_TRUE(std::all_of(pixels, pixels + 468, [](uint8 byte) { return byte == 0xFF; }));
}

// A core that counts the packets queued for the units, by session.
class CountingCommunication : public UnitCommunicationDouble {
public:
    uint8 sendToUnit(int32, uint16, const std::vector<uint8>&, uint8, uint8 useMonitor) override
    {
        ++sent[useMonitor ? 1 : 0];
        return 1;
    }
    uint8 sendToUnitChunked(int32, uint16, const uint8*, int32, uint8, uint8 useMonitor) override
    {
        ++sent[useMonitor ? 1 : 0];
        return 1;
    }
    int sent[2] {};
};

// The unit keeps the picture it was sent: the same one again is not sent, on the same
// session, until the display forgets what it sent.
TEST(DevicePicture, OnlyAChangedPictureIsSentAgain)
{
    CountingCommunication communication;
    OPtr<TestUnitDevice> device
        = adoptRef(new TestUnitDevice(KIV_Device::kFaderUnit, &communication, 1, 64, 0x30, nullptr));
    KIV_SmallDisplay display(device.get());
    OPtr<UBitmap> picture = pictureBitmap();
    OPtr<UBitmap> blank = adoptRef(new UBitmap(Point(96, 39), 0));
    struct Step {
        const char* what;
        UBitmap* bitmap;
        uint8 useMonitor;
        bool forget;
        int remote;
        int monitor;
    };
    const Step steps[] = { { "the first", picture.get(), 0, false, 1, 0 }, { "the same", picture.get(), 0, false, 1, 0 },
        { "another", blank.get(), 0, false, 2, 0 }, { "back to the first", picture.get(), 0, false, 3, 0 },
        { "the same on the monitor", picture.get(), 1, false, 3, 1 },
        { "the same on the monitor again", picture.get(), 1, false, 3, 1 },
        { "the same after forgetting", picture.get(), 1, true, 3, 2 } };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        if (step.forget)
            display.forgetSent();
        sendSmallDisplayBitmap(display, 10, 2, *step.bitmap, step.useMonitor);
        EXPECT_EQ(communication.sent[0], step.remote);
        EXPECT_EQ(communication.sent[1], step.monitor);
    }
    sendSmallDisplayPicture(display, 10, 2, *picture, 1, 1);
    EXPECT_EQ(communication.sent[1], 2) << "a new drawing of the same pixels is no change";
}

// A picture sent by its count of drawings is converted when the display does not hold that
// drawing of it: at its first sending, after a new drawing, and after the display showed
// something else. The same drawing again is sent as the display holds it.
TEST(DevicePicture, APictureIsConvertedAgainOnlyForANewDrawing)
{
    KIV_SmallDisplay display;
    OPtr<UBitmap> picture = pictureBitmap();
    OPtr<UBitmap> blank = adoptRef(new UBitmap(Point(96, 39), 0));
    KIV_SmallDisplay expected;
    convertToMonoBitmap(expected, *picture);
    const auto holds = [&display](const KIV_SmallDisplay& other) { return display.file == other.file; };

    sendSmallDisplayPicture(display, 1, 2, *picture, 7, 0);
    EXPECT_TRUE(holds(expected));
    {
        BitmapPixelAccess access(picture->getImage(), 0);
        for (int32 y = 0; y < 40; ++y)
            std::memset(access.row(y), 0, 4 * 100);
    }
    sendSmallDisplayPicture(display, 1, 2, *picture, 7, 0);
    EXPECT_TRUE(holds(expected)) << "the same drawing is not converted again";
    sendSmallDisplayPicture(display, 1, 2, *picture, 8, 0);
    KIV_SmallDisplay dark;
    convertToMonoBitmap(dark, *blank);
    EXPECT_TRUE(holds(dark)) << "a new drawing";

    OPtr<UBitmap> lit = pictureBitmap();
    sendSmallDisplayPicture(display, 1, 2, *lit, 8, 0);
    EXPECT_TRUE(holds(expected)) << "another picture of the same count";
    convertToMonoBitmap(display, *blank);
    sendSmallDisplayPicture(display, 1, 2, *lit, 8, 0);
    EXPECT_TRUE(holds(expected)) << "after another conversion";

    // The drawing after the one held converts the rows it changed alone; another one all.
    sendSmallDisplayPicture(display, 1, 2, *blank, 1, 0);
    {
        BitmapPixelAccess access(blank->getImage(), 0);
        for (int32 y = 0; y < 39; ++y)
            std::memset(access.row(y), 0xFF, 4 * 96);
    }
    sendSmallDisplayPicture(display, 1, 2, *blank, 2, 0, SmallDisplayRows { 10, 12 });
    const uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    for (int32 y = 0; y < 39; ++y) {
        const uint8* row = pixels + (38 - y) * KIV_SmallDisplay::kRowBytes;
        const uint8 shown = y == 10 || y == 11 ? 0xFF : 0;
        EXPECT_TRUE(std::all_of(row, row + KIV_SmallDisplay::kRowBytes, [shown](uint8 byte) { return byte == shown; }))
            << y;
    }
    sendSmallDisplayPicture(display, 1, 2, *blank, 4, 0, SmallDisplayRows { 10, 12 });
    EXPECT_TRUE(std::all_of(pixels, pixels + 468, [](uint8 byte) { return byte == 0xFF; })) << "not the next drawing";
}

// A window of a wider bitmap whose pixels are opaque, translucent or clear, stored with
// premultiplied alpha: a pixel is lit by its colour without the alpha, as the back end's
// unpremultiplying lock presents it, and the bitmap is left as it was. A window that does
// not fit leaves the picture alone.
TEST(DevicePicture, AWindowIsLitByItsColoursWithoutPremultipliedAlpha)
{
    constexpr int32 kLeft = 37;
    OPtr<UBitmap> bitmap = adoptRef(new UBitmap(Point(kLeft + 100, 39), 0));
    std::mt19937 random(46);
    {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockWrite | Graphics::kLockPremultiplied);
        for (int32 y = 0; y < 39; ++y) {
            for (int32 x = 0; x < bitmap->getWidth(); ++x) {
                // Rows of opaque pixels, rows of any alpha, and rows of both.
                const uint32 kind = y % 3 == 2 ? random() % 2 : uint32(y % 3);
                const uint32 alpha = kind == 0 ? 255 : random() % 256;
                const auto component = [&random, alpha] { return alpha == 0 ? 0 : uint32(random() % (alpha + 1)); };
                access.setArgb(access.row(y) + 4 * x, alpha << 24 | component() << 16 | component() << 8 | component());
            }
        }
    }
    std::vector<bool> expected;
    std::vector<uint8> stored;
    {
        BitmapPixelAccess straight(bitmap->getImage(), 0);
        for (int32 y = 0; y < 39; ++y) {
            for (int32 x = 0; x < 96; ++x) {
                const uint8* pixel = straight.row(y) + 4 * (kLeft + x);
                expected.push_back((pixel[straight.red()] | pixel[straight.green()] | pixel[straight.blue()]) & 0x80);
            }
        }
    }
    const auto storedPixels = [&bitmap] {
        BitmapPixelAccess access(bitmap->getImage(), Graphics::kLockPremultiplied);
        std::vector<uint8> bytes;
        for (int32 y = 0; y < 39; ++y)
            bytes.insert(bytes.end(), access.row(y), access.row(y) + access.rowBytes());
        return bytes;
    };
    stored = storedPixels();
    ASSERT_GT(std::count(expected.begin(), expected.end(), true), 96 * 39 / 10);
    ASSERT_GT(std::count(expected.begin(), expected.end(), false), 96 * 39 / 10);

    KIV_SmallDisplay display;
    convertToMonoBitmap(display, *bitmap, kLeft);
    const uint8* pixels = display.packedBitmap() + KIV_SmallDisplay::kPixelOffset;
    for (int32 y = 0; y < 39; ++y) {
        for (int32 x = 0; x < 96; ++x) {
            const bool bit = pixels[(38 - y) * 12 + x / 8] & (0x80 >> (x % 8));
            ASSERT_EQ(bit, expected[size_t(y * 96 + x)]) << "x " << x << " y " << y;
        }
    }
    EXPECT_EQ(storedPixels(), stored);

    const auto before = display.file;
    for (int32 left : { -1, kLeft + 5 }) {
        SCOPED_TRACE(left);
        convertToMonoBitmap(display, *bitmap, left);
        sendSmallDisplayBitmap(display, 1, 2, *bitmap, 0, left);
        EXPECT_EQ(display.file, before);
    }
}

TEST(DevicePicture, ASmallerBitmapLeavesThePictureAlone)
{
    KIV_SmallDisplay display;
    const auto before = display.file;
    for (const Point& size : { Point(95, 39), Point(96, 38) }) {
        OPtr<UBitmap> bitmap = adoptRef(new UBitmap(size, 0));
        {
            BitmapPixelAccess access(bitmap->getImage(), 0);
            for (int32 y = 0; y < size.y; ++y)
                std::memset(access.row(y), 0xFF, size_t(4 * size.x));
        }
        convertToMonoBitmap(display, *bitmap);
        sendSmallDisplayBitmap(display, 1, 2, *bitmap, 0);
        EXPECT_EQ(display.file, before);
    }
}
