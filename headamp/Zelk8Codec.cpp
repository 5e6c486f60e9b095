/*
 * Builds request frames and reads reply frames of a byte protocol. A frame is a length byte,
 * command, unit id, data and checksum, and the length counts all bytes after itself. Encoding
 * looks up the layout by message kind; decoding collects bytes until one frame is complete, finds
 * its command among the known replies and fills the packet. The collected bytes are held once for
 * the whole process, so only one byte stream can be read at a time, and resetZelk8Deframer belongs
 * between two streams.
 */
#include "headamp/Zelk8Codec.h"

#include <algorithm>
#include <cstring>
#include <vector>

using namespace Quillmark;

namespace PRAM {

namespace {

constexpr int32 kMaxGain = 72;
constexpr int32 kTrimCentre = 15;
constexpr int32 kHighPassFrequencyOffset = 4;
// Length, command and unit id come before the data.
constexpr std::size_t kHeaderSize = 3;
// The bytes after the length, checksum included, add up to this value modulo 256.
constexpr uint8 kChecksumSum = 0xFF;

// Names what follows the unit id: nothing, one value, start and count for an array read, or start
// and the values themselves for an array write. The search has a fixed frame.
enum Layout { kSearchLayout,
    kNoData,
    kOneByte,
    kArrayRead,
    kArrayWrite };

// The row's position in kRequests is the message kind, so the rows must stay in the order of the
// kinds.
struct RequestForm {
    uint8 command;
    Layout layout;
};

// By kind; entry 0 is no message.
constexpr RequestForm kRequests[kZelk8Kinds] = {
    { 0x00, kSearchLayout },
    { 0x00, kSearchLayout },
    { 0x01, kOneByte },
    { 0x41, kNoData },
    { 0x10, kOneByte },
    { 0x50, kNoData },
    { 0x20, kArrayWrite },
    { 0x60, kArrayRead },
    { 0x21, kArrayWrite },
    { 0x61, kArrayRead },
    { 0x22, kArrayWrite },
    { 0x62, kArrayRead },
    { 0x23, kOneByte },
    { 0x24, kArrayWrite },
    { 0x64, kArrayRead },
    { 0x25, kOneByte },
    { 0x65, kNoData },
    { 0x26, kOneByte },
    { 0x66, kNoData },
    { 0x67, kNoData },
    { 0x28, kArrayWrite },
    { 0x68, kArrayRead },
};

// The pointers lead into the packet passed to arrayOf and are valid only as long as it is.
struct ArrayField {
    uint8* raw;
    uint8* start;
    uint8* count;
};

// The array of an array kind; null members for another kind.
ArrayField arrayOf(Zelk8Packet& packet, int32 kind)
{
    switch (kind) {
    case kZelk8WriteGain:
    case kZelk8ReadGain:
        return { packet.gainRaw, &packet.gainStart, &packet.gainCount };
    case kZelk8WritePhantom:
    case kZelk8ReadPhantom:
        return { packet.phantomRaw, &packet.phantomStart, &packet.phantomCount };
    case kZelk8WriteHighPassOn:
    case kZelk8ReadHighPassOn:
        return { packet.hpfOnRaw, &packet.hpfOnStart, &packet.hpfOnCount };
    case kZelk8WriteTrim:
    case kZelk8ReadTrim:
        return { packet.trimRaw, &packet.trimStart, &packet.trimCount };
    case kZelk8WriteHighPassFrequency:
    case kZelk8ReadHighPassFrequency:
        return { packet.hpfFreqRaw, &packet.hpfFreqStart, &packet.hpfFreqCount };
    default:
        return { nullptr, nullptr, nullptr };
    }
}

uint8 oneByteOf(const Zelk8Packet& packet, int32 kind)
{
    switch (kind) {
    case kZelk8WriteSetting01:
        return static_cast<uint8>(packet.setting01);
    case kZelk8WriteSetting10:
        return static_cast<uint8>(packet.setting10);
    case kZelk8WriteSetting23:
        return packet.setting23;
    case kZelk8WriteSetting25:
        return packet.setting25;
    // Takes the one remaining kind with the kOneByte layout.
    default:
        return packet.setting26;
    }
}

uint8 sumOf(const uint8* bytes, std::size_t count)
{
    uint8 sum = 0;
    for (std::size_t i = 0; i < count; ++i)
        sum = static_cast<uint8>(sum + bytes[i]);
    return sum;
}

// Writes the checksum after the bytes 1 to size - 1 and answers the frame's length.
int32 finish(uint8* frame, std::size_t size)
{
    // The complement brings the sum to 0xFF: command 0x10, unit 1 and value 2 add up to 0x13, so
    // the checksum is 0xEC and the frame is 04 10 01 02 EC.
    frame[size] = static_cast<uint8>(~sumOf(frame + 1, size - 1));
    return static_cast<int32>(size + 1);
}

std::vector<uint8>& accumulator()
{
    // Kept between calls, so a frame split over several reads is completed later. No lock guards
    // it; callers have to take turns.
    static std::vector<uint8> bytes;
    return bytes;
}

struct ReplyForm {
    uint8 command;
    int32 kind;
    // The shortest frame; 0 for an array reply, whose length byte is 4 to 12.
    std::size_t minimum;
};

constexpr ReplyForm kReplies[] = {
    { 0x80, kZelk8Search, 4 },
    { 0x81, kZelk8ReadUnitStatus, 13 },
    { 0x90, kZelk8ReadSetting10, 5 },
    { 0xA0, kZelk8ReadGain, 0 },
    { 0xA1, kZelk8ReadPhantom, 0 },
    { 0xA2, kZelk8ReadHighPassOn, 0 },
    { 0xA3, kZelk8WriteSetting23, 12 },
    { 0xA4, kZelk8ReadTrim, 0 },
    { 0xA5, kZelk8ReadSetting25, 5 },
    { 0xA6, kZelk8ReadSetting26, 5 },
    { 0xA7, kZelk8ReadStatus27, 5 },
    { 0xA8, kZelk8ReadHighPassFrequency, 0 },
};

// Command, unit id, start and checksum make 4, so a length of 4 carries no values and one of 12
// carries 8.
constexpr uint8 kArrayReplyLengthMin = 4;
constexpr uint8 kArrayReplyLengthMax = 12;

bool frameHolds(const uint8* frame, std::size_t size, const ReplyForm& form)
{
    uint8 length = frame[0];
    // The length byte must agree with the size handed in, and zero is refused because such a frame
    // has no command.
    if (length == 0 || size != std::size_t(length) + 1)
        return false;
    bool longEnough = form.minimum ? size >= form.minimum
                                   : length >= kArrayReplyLengthMin && length <= kArrayReplyLengthMax;
    return longEnough && sumOf(frame + 1, length) == kChecksumSum;
}

void readReply(const uint8* frame, const ReplyForm& form, Zelk8Packet* packet)
{
    const uint8* data = frame + kHeaderSize;
    ArrayField array = arrayOf(*packet, form.kind);
    // An array reply carries no count; it follows from the length byte. With start 2 and length 7
    // there are 3 values, which go to entries 2 to 4 while the others keep what they had.
    if (array.raw) {
        *array.start = data[0];
        *array.count = static_cast<uint8>(frame[0] - 4);
        // A range beyond the last channel is refused before the copy; kind and unitId then keep
        // their former values.
        if (*array.start + *array.count > Zelk8Packet::kChannels)
            return;
        std::memcpy(array.raw + *array.start, data + 1, *array.count);
        packet->kind = form.kind;
        packet->unitId = frame[2];
        return;
    }
    packet->kind = form.kind;
    packet->unitId = frame[2];
    switch (form.kind) {
    case kZelk8ReadUnitStatus:
        packet->setting01 = data[0];
        std::memcpy(packet->unitText, data + 1, Zelk8Packet::kTextSize);
        break;
    case kZelk8ReadSetting10:
        packet->setting10 = data[0];
        break;
    case kZelk8WriteSetting23:
        std::memcpy(packet->reportA3, data, Zelk8Packet::kChannels);
        break;
    case kZelk8ReadSetting25:
        packet->setting25 = data[0];
        break;
    case kZelk8ReadSetting26:
        packet->setting26 = data[0];
        break;
    case kZelk8ReadStatus27:
        packet->status27 = data[0];
        break;
    default:
        break;
    }
}

} // namespace

int32 encodeZelk8Packet(const Zelk8Packet& packet, uint8* buffer, std::size_t capacity, int32, int32 messageNumber)
{
    // Message numbers start at 0 and kinds at 1, so number 0 is the search. A result of 0 means
    // that no frame was written.
    int32 kind = messageNumber + 1;
    if (!buffer || kind < kZelk8Search || kind >= kZelk8Kinds)
        return 0;
    const RequestForm& form = kRequests[kind];
    switch (form.layout) {
    case kSearchLayout: {
        // The same bytes go out whatever the packet holds; command and unit id are 0, so the
        // checksum is 0xFF.
        static constexpr uint8 kSearchFrame[] = { 0x03, 0x00, 0x00, 0xFF };
        if (capacity < sizeof kSearchFrame)
            return 0;
        std::memcpy(buffer, kSearchFrame, sizeof kSearchFrame);
        return sizeof kSearchFrame;
    }
    case kNoData:
        if (capacity < 4)
            return 0;
        buffer[0] = 3;
        buffer[1] = form.command;
        buffer[2] = packet.unitId;
        return finish(buffer, 3);
    case kOneByte:
        if (capacity < 5)
            return 0;
        buffer[0] = 4;
        buffer[1] = form.command;
        buffer[2] = packet.unitId;
        buffer[3] = oneByteOf(packet, kind);
        return finish(buffer, 4);
    case kArrayRead:
    case kArrayWrite: {
        // arrayOf hands out writable pointers, so it works on a copy of the constant packet.
        Zelk8Packet copy = packet;
        ArrayField array = arrayOf(copy, kind);
        // The sum is formed as int and cannot wrap at 8 bits: 250 and 10 give 260, which is
        // refused.
        if (*array.start + *array.count > Zelk8Packet::kChannels)
            return 0;
        bool write = form.layout == kArrayWrite;
        // A write has 5 bytes besides its values, so 3 values make 8 bytes with a length byte of
        // 7. A read is always 6 bytes long, because it sends the count instead of values.
        std::size_t size = write ? std::size_t(*array.count) + 5 : 6;
        if (capacity < size)
            return 0;
        buffer[0] = static_cast<uint8>(size - 1);
        buffer[1] = form.command;
        buffer[2] = packet.unitId;
        buffer[3] = *array.start;
        if (write)
            std::memcpy(buffer + 4, array.raw + *array.start, *array.count);
        else
            buffer[4] = *array.count;
        return finish(buffer, size - 1);
    }
    }
    return 0;
}

// Answers one frame per call and keeps the rest; a call with null or a count of 0 takes the next
// frame already held. The buffer must have room for kZelk8LengthMax + 1 bytes.
int32 deframeZelk8Bytes(const uint8* bytes, int32 count, uint8* frame)
{
    std::vector<uint8>& held = accumulator();
    if (bytes && count > 0)
        held.insert(held.end(), bytes, bytes + count);
    // The oldest bytes go first when the limit is passed, which can cut a frame; the checksum test
    // below then finds the next one.
    if (held.size() > kZelk8AccumulatorLimit)
        held.erase(held.begin(), held.end() - static_cast<std::ptrdiff_t>(kZelk8AccumulatorLimit));
    while (!held.empty()) {
        std::size_t size = std::size_t(held[0]) + 1;
        // A plausible length with too few bytes means waiting: everything stays held for the next
        // call.
        if (held[0] <= kZelk8LengthMax && held.size() < size)
            return 0;
        if (held[0] > kZelk8LengthMax || (size > 1 && sumOf(held.data() + 1, size - 1) != kChecksumSum)) {
            // Not a frame: its first byte goes, and the next one is tried as a length.
            held.erase(held.begin());
            continue;
        }
        std::memcpy(frame, held.data(), size);
        held.erase(held.begin(), held.begin() + static_cast<std::ptrdiff_t>(size));
        return static_cast<int32>(size);
    }
    return 0;
}

void resetZelk8Deframer()
{
    accumulator().clear();
}

// The result is the size of the frame taken, 0 for none. It does not tell whether the packet was
// filled.
int32 decodeZelk8Packet(const uint8* bytes, int32 count, Zelk8Packet* packet)
{
    uint8 frame[kZelk8FrameBufferSize] {};
    int32 size = deframeZelk8Bytes(bytes, count, frame);
    // A frame of size 1 is a lone zero length byte and has no command to look up.
    if (size < 2)
        return size;
    const ReplyForm* form = std::find_if(std::begin(kReplies), std::end(kReplies),
        [&](const ReplyForm& reply) { return reply.command == frame[1]; });
    if (form == std::end(kReplies)) {
        // An unknown command is marked with kZelk8None, whereas a known one that fails frameHolds
        // leaves the packet untouched.
        packet->kind = kZelk8None;
        return size;
    }
    if (frameHolds(frame, std::size_t(size), *form))
        readReply(frame, *form, packet);
    return size;
}

uint8 zelk8GainToWire(int32 gain)
{
    // The scale is reversed: gain 72 becomes 0 and gain 0 becomes 72.
    return static_cast<uint8>(kMaxGain - gain);
}

int32 zelk8GainFromWire(uint8 byte)
{
    // Bytes above 72 give negative gains: 100 becomes -28.
    return kMaxGain - byte;
}

uint8 zelk8TrimToWire(int32 trim)
{
    // Trims below the centre wrap into the upper byte range: 10 becomes 251.
    return static_cast<uint8>(trim - kTrimCentre);
}

int32 zelk8TrimFromWire(uint8 byte)
{
    // The modulo undoes that wrap: 251 + 15 is 266, which gives 10 again.
    return (byte + kTrimCentre) % 256;
}

uint8 zelk8HighPassFrequencyToWire(int32 step)
{
    return static_cast<uint8>(step + kHighPassFrequencyOffset);
}

int32 zelk8HighPassFrequencyFromWire(uint8 byte)
{
    // Step 0 travels as 4, so a byte below 4 gives a negative step.
    return byte - kHighPassFrequencyOffset;
}

} // namespace PRAM
