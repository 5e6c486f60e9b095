// The receive path of a fader unit's connection under load: 10^6 mixed control items (keys,
// encoders, faders, touch sensors, cap sliders) in packets of 8, read as frames from a
// socket, split into items, decoded and queued on the device, which the host runs every
// 1,000 packets; beside the frame reader alone over the same bytes. Both run on the
// benchmark's thread, which stands for the connection's receive thread.
#include "extension/device/controls/KIV_Area.h"
#include "extension/device/controls/KIV_BtnCtrl.h"
#include "extension/device/controls/KIV_CapSlider.h"
#include "extension/device/controls/KIV_CapSliderCtrl.h"
#include "extension/device/controls/KIV_Command.h"
#include "extension/device/decode/KIV_Decode.h"
#include "extension/device/decode/KIV_DecodeItem.h"
#include "extension/device/KIV_Device.h"
#include "extension/device/controls/KIV_Fader.h"
#include "extension/device/controls/KIV_FaderCtrl.h"
#include "extension/device/controls/KIV_REncoder.h"
#include "extension/device/controls/KIV_REncoderCtrl.h"
#include "extension/device/controls/KIV_TouchSens.h"
#include "extension/device/controls/KIV_TouchSensCtrl.h"
#include "extension/net/CommunicationThread.h"
#include "extension/net/TCPThread2.h"
#include "extension/net/TxQueue.h"
#include "extension/protocol/UnitFrames.h"
#include "platform/network/Socket.h"

#include "base/core/object/OPtr.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

using namespace Quillmark;

namespace {

// Builds one fixed stream of control items, pushes it through a local socket pair and measures how
// fast the reading end gets through it. A writer thread only feeds bytes; the benchmark's thread
// pulls frames with TCPThread2, which hands them to BenchReceiver::onFrame. Given a BenchUnit, the
// receiver splits each frame, decodes its items and dispatches them to the unit, whose onIdle runs
// what has queued up; given no device, it only counts. The stream is a shared static, built before
// timing starts and only read afterwards, so both benchmarks see the same bytes.
constexpr int kItems = 1000000;
// kItems has to stay a multiple of this, since mixedStream() fills every packet it starts:
// 1,000,000 / 8 gives 125,000 full packets.
constexpr int kItemsPerPacket = 8;
constexpr int kPacketsPerIdleCall = 1000;
constexpr uint8 kAreas = 8;

// The payload of the item of that index: the kinds in turn over areas 0 to 7, elements 0
// to 7.
std::vector<uint8> mixedPayload(int index)
{
    // The kind repeats every 5 items and the area every 8, so each kind reaches each area within
    // 40 items. Index 76, for example, is an encoder item (76 % 5 = 1) for area 4 (76 % 8) and
    // element 1 (76 / 8 = 9, 9 % 8 = 1).
    const uint8 area = uint8(index % kAreas);
    const uint8 element = uint8((index / kAreas) % 8);
    const uint8 low = uint8(index);
    switch (index % 5) {
    case 0:
        return { 0, 0, area, element, uint8(index / 5 % 2) };
    case 1:
        // Odd indices send a step of 1, even ones 0xFF, which is -1 as a signed byte.
        return { 0, 1, area, element, 0, uint8(low % 2 ? 1 : 0xFF) };
    case 2:
        // A fader is addressed by its area alone, so the element stays 0. The last two bytes carry
        // index & 0x3FF, high byte first: index 1002 gives 3 and 234, index 1027 wraps to 0 and 3.
        return { 0, 3, area, 0, uint8((index >> 8) & 3), low };
    case 3:
        return { 0, 4, area, element, uint8(index / 5 % 2) };
    default:
        return { 0, 11, area, element, 5, uint8(index >> 8), low, 0, low, uint8(low / 2), 0, 0, 0 };
    }
}

// The bytes of every packet, one after the other.
const std::vector<uint8>& mixedStream()
{
    // Initialised on the first call only; later calls return the same vector, so references to it
    // stay valid for the writer thread.
    static const std::vector<uint8> stream = [] {
        std::vector<uint8> bytes;
        for (int first = 0; first < kItems; first += kItemsPerPacket) {
            std::vector<uint8> items;
            for (int index = first; index < first + kItemsPerPacket; ++index) {
                const std::vector<uint8> payload = mixedPayload(index);
                const int32 itemLength = UnitFrames::kItemHeaderLength + int32(payload.size());
                // The buffer is rounded up and zero-filled, but the length field keeps the
                // unpadded length: a key item states kItemHeaderLength + 5, whatever padding
                // follows.
                std::vector<uint8> item(size_t(UnitFrames::padded(itemLength)), 0);
                std::copy_n("VRCM", 4, item.begin());
                UnitFrames::set32(item.data() + UnitFrames::kLengthOffset, uint32(itemLength));
                item[UnitFrames::kItemTypeOffset] = UnitFrames::kItemControl;
                std::copy(payload.begin(), payload.end(), item.begin() + UnitFrames::kItemHeaderLength);
                items.insert(items.end(), item.begin(), item.end());
            }
            std::vector<uint8> packet(UnitFrames::kPacketHeaderLength, 0);
            std::copy_n("VRCP", 4, packet.begin());
            // Has to come before the items are appended: packet.size() is still the bare header
            // here, so the sum is the length of the whole packet, item padding included.
            UnitFrames::set32(packet.data() + UnitFrames::kLengthOffset, uint32(packet.size() + items.size()));
            UnitFrames::set16(packet.data() + UnitFrames::kItemCountOffset, uint16(kItemsPerPacket));
            packet.insert(packet.end(), items.begin(), items.end());
            bytes.insert(bytes.end(), packet.begin(), packet.end());
        }
        return bytes;
    }();
    return stream;
}

class BenchEncoder : public KIV_REncoder {
public:
    using KIV_REncoder::KIV_REncoder;
    void input(int32 value, uint8) override { benchmark::DoNotOptimize(value); }
};

class BenchTouch : public KIV_TouchSens {
public:
    using KIV_TouchSens::KIV_TouchSens;
    void input(int32 value, uint8) override { benchmark::DoNotOptimize(value); }
};

class BenchFader : public KIV_Fader {
public:
    using KIV_Fader::KIV_Fader;
    void input(int32 value, uint8) override { benchmark::DoNotOptimize(value); }
};

class BenchSlider : public KIV_CapSlider {
public:
    using KIV_CapSlider::KIV_CapSlider;
    // The arguments are ignored; reading the gesture from motion() is what keeps the slider's
    // result in use.
    void input(int32, uint8) override { benchmark::DoNotOptimize(motion().gesture); }
};

class BenchKey : public KIV_Command {
public:
    void input(int32 value, uint8) override { benchmark::DoNotOptimize(value); }
};

// A fader unit whose areas 0 to 7 hold a control of each kind at elements 0 to 7.
class BenchUnit : public KIV_Device {
public:
    // Builds 8 areas with 8 keys, encoders, touch sensors and sliders each, plus one fader per
    // area: 8 * (4 * 8 + 1) = 264 controls. Every area and element that mixedPayload() produces
    // has its control here, so the two must change together.
    BenchUnit()
        : KIV_Device(nullptr, nullptr, 1, 64, 0x30)
    {
        OPtr<KIV_BtnCtrl> keys = adoptRef(new KIV_BtnCtrl);
        OPtr<KIV_REncoderCtrl> encoders = adoptRef(new KIV_REncoderCtrl);
        OPtr<KIV_TouchSensCtrl> touches = adoptRef(new KIV_TouchSensCtrl);
        OPtr<KIV_CapSliderCtrl> sliders = adoptRef(new KIV_CapSliderCtrl);
        OPtr<KIV_FaderCtrl> faders = adoptRef(new KIV_FaderCtrl);
        for (uint8 areaId = 0; areaId < kAreas; ++areaId) {
            OPtr<KIV_Area> keyArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> encoderArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> touchArea = adoptRef(new KIV_Area);
            OPtr<KIV_Area> sliderArea = adoptRef(new KIV_Area);
            for (uint8 element = 0; element < 8; ++element) {
                // The temporary OPtr gives up the creating reference at the end of the statement,
                // so the control lives on only through a reference held by its area.
                keyArea->addElement(element, adoptRef(new BenchKey).get());
                encoderArea->addElement(element, adoptRef(new BenchEncoder(nullptr, this, element)).get());
                touchArea->addElement(element, adoptRef(new BenchTouch(nullptr, element)).get());
                sliderArea->addCapSlider(element, adoptRef(new BenchSlider(nullptr, this)).get());
            }
            keys->addArea(areaId, keyArea.get());
            encoders->addArea(areaId, encoderArea.get());
            touches->addArea(areaId, touchArea.get());
            sliders->addArea(areaId, sliderArea.get());
            faders->addFader(areaId, adoptRef(new BenchFader(nullptr, this, areaId)).get());
        }
        // The local OPtrs release the controllers when the constructor returns; from then on the
        // device has to hold them.
        setButtonController(keys.get());
        setEncoderController(encoders.get());
        setTouchController(touches.get());
        setCapSliderController(sliders.get());
        setFaderController(faders.get());
    }

    int32 deviceKind() override { return kFaderUnit; }
};

// Takes every frame; with a device, splits it into items that it decodes and queues there,
// and lets the host run the queue every kPacketsPerIdleCall packets.
class BenchReceiver : public CommunicationThread {
public:
    explicit BenchReceiver(KIV_Device* device)
        : m_device(device)
    {
    }

    bool onFrame(TCPThread2*, const uint8* frame, int32 length) override
    {
        // Counted before the device check, so that both benchmarks report their throughput from
        // the same count.
        ++frames;
        if (!m_device)
            return true;
        std::optional<std::vector<UnitFrames::Item>> items = UnitFrames::splitItems(frame, length);
        // A frame that does not split into items is refused as a whole, before any of its items is
        // decoded.
        if (!items)
            return false;
        for (const UnitFrames::Item& item : *items) {
            if (OPtr<KIV_Decode> event = KIV_DecodeItem::decode(m_device, frame + item.offset, item.length))
                event->dispatch();
        }
        // One call runs up to 8,000 items. The full stream makes 125 calls, the last of them on
        // the final packet.
        if (frames % kPacketsPerIdleCall == 0)
            m_device->onIdle();
        return true;
    }

    int64 frames = 0;

private:
    KIV_Device* m_device;
};

// Reads the whole stream from a socket that a writer thread fills.
void readWholeStream(BenchReceiver& receiver)
{
    const std::vector<uint8>& bytes = mixedStream();
    int ends[2];
    // Without a socket pair nothing is read, and the receiver's frame count stays 0.
    if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
        return;
    // send() may take only part of the bytes, so the loop goes on from what was sent. MSG_NOSIGNAL
    // turns a vanished reader into an error return instead of a SIGPIPE that would end the
    // process. Closing the peer afterwards gives the reader its end of stream; without it the read
    // loop would wait forever.
    std::thread writer([peer = ends[1], &bytes] {
        size_t sent = 0;
        while (sent < bytes.size()) {
            const ssize_t count = ::send(peer, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
            if (count <= 0)
                break;
            sent += size_t(count);
        }
        ::close(peer);
    });
    // Declared outside the block so that it outlives the reader that is built on it.
    TxQueue queue("bench");
    {
        TCPThread2 reader(std::make_shared<platform::Socket>(ends[0]), &receiver, queue);
        // The body is empty because the work happens in the receiver's onFrame; a result of 0 or
        // less ends the loop.
        while (reader.readFramedMessage() > 0) {
        }
    }
    // The reader is gone by now. A writer blocked in send() could not finish while the other end
    // stayed open and unread, so the join comes after the block.
    writer.join();
}

void runStream(benchmark::State& state, KIV_Device* device)
{
    // Builds the stream outside the timed loop; otherwise the first iteration would pay for it.
    mixedStream();
    int64 frames = 0;
    for (auto _ : state) {
        // A new receiver per iteration starts its frame count at 0, which keeps the idle calls at
        // the same packets each time.
        BenchReceiver receiver(device);
        readWholeStream(receiver);
        // Runs what was queued after the last full thousand packets, so nothing carries over into
        // the next iteration if the stream breaks off early.
        if (device)
            device->onIdle();
        frames += receiver.frames;
    }
    state.SetItemsProcessed(frames * kItemsPerPacket);
    state.SetBytesProcessed(int64(state.iterations()) * int64(mixedStream().size()));
}

void BM_DecodeAndQueueMixedItems(benchmark::State& state)
{
    OPtr<BenchUnit> unit = adoptRef(new BenchUnit);
    runStream(state, unit.get());
}
// Real time, because the thread also waits for the writer on the socket, and CPU time would leave
// that wait out of the rates.
BENCHMARK(BM_DecodeAndQueueMixedItems)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_FrameReaderAloneOverTheSameBytes(benchmark::State& state)
{
    // With no device, onFrame returns right after counting; the gap to the other benchmark is the
    // cost of splitting, decoding, queueing and running.
    runStream(state, nullptr);
}
BENCHMARK(BM_FrameReaderAloneOverTheSameBytes)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
