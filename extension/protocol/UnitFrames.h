#pragma once

#include "base/core/object/Types.h"

#include <optional>
#include <vector>

// The frames of a console unit's TCP connection: VRSM session frames, and VRCP packets
// of VRCM items. Every number is big-endian.
class UnitFrames {
public:
    static constexpr Quillmark::int32 kEnvelopeLength = 8;
    static constexpr Quillmark::int32 kPacketHeaderLength = 16;
    static constexpr Quillmark::int32 kItemHeaderLength = 16;
    static constexpr Quillmark::int32 kShortSessionFrameLength = 24;
    static constexpr Quillmark::int32 kLongSessionFrameLength = 32;

    // Offsets of the fields this side reads and writes.
    static constexpr Quillmark::int32 kLengthOffset = 4;
    static constexpr Quillmark::int32 kAcknowledgedOffset = 8;
    static constexpr Quillmark::int32 kItemCountOffset = 10;
    static constexpr Quillmark::int32 kCommandOffset = 17;
    static constexpr Quillmark::int32 kSessionFieldsOffset = 20;
    static constexpr Quillmark::int32 kPortRoleOffset = 28;
    static constexpr Quillmark::int32 kCloseIndexOffset = 29;
    static constexpr Quillmark::int32 kItemTypeOffset = 9;
    static constexpr Quillmark::int32 kItemSequenceOffset = 10;

    enum SessionCommand : Quillmark::uint8 {
        kJoinRemote = 0,
        kJoinRemoteAnswer = 1,
        kCloseRemotePort = 2,
        kCloseRemotePortAnswer = 3,
        kJoinMonitor = 5,
        kJoinMonitorAnswer = 6,
        kCloseMonitorPort = 7,
        kCloseMonitorPortAnswer = 8,
        kResendRequest = 10,
    };

    enum ItemType : Quillmark::uint8 {
        // With no payload, the keep-alive item.
        kItemKeepAlive = 0,
        // Control events from the unit, LEDs, displays and data to it.
        kItemControl = 1,
        // Numbered and counted, but not handed to the unit's device.
        kItemReserved2 = 2,
        kItemReserved3 = 3,
        // A hardware-setup document sent to the unit.
        kItemHardwareSetup = 5,
        // A setup document from the unit.
        kItemSetupPayload = 7,
    };

    // Whether a received item of the type goes to the unit's device: all but the
    // keep-alive item and the reserved types.
    static constexpr bool isHandedToDevice(Quillmark::uint8 type)
    {
        return type != kItemKeepAlive && type != kItemReserved2 && type != kItemReserved3;
    }

    // The classes of a control item's payload, in its first byte.
    enum ItemClass : Quillmark::uint8 {
        // Control events from the unit; a fader's position to it.
        kClassControl = 0,
        kClassPosition = kClassControl,
        kClassLed = 1,
        kClassData = 2,
        kClassAttribute = 3,
    };

    // One item of a received packet.
    struct Item {
        Quillmark::int32 offset { 0 };
        // With the item header, without the padding.
        Quillmark::int32 length { 0 };
        Quillmark::int32 paddedLength { 0 };
        Quillmark::uint8 type { 0 };
        Quillmark::uint16 sequence { 0 };
    };

    static bool hasMagic(const Quillmark::uint8* bytes, const char* magic);
    static bool isSessionFrame(const Quillmark::uint8* bytes, Quillmark::int32 length);
    static bool isPacket(const Quillmark::uint8* bytes, Quillmark::int32 length);

    // The length rounded up to a multiple of 4.
    static Quillmark::int32 padded(Quillmark::int32 length) { return (length + 3) & ~3; }

    // The bit of the port of role 1, which carries the unit's control events both ways.
    static constexpr Quillmark::uint16 kControlPortBit = 2;

    // A port role as its port bit (0 -> 8, 1 -> 2, 2 -> 4, 3 -> 1, others all bits) and
    // back (other bits -> 0xFF).
    static Quillmark::uint16 portBitOfRole(Quillmark::uint8 portRole);
    static Quillmark::uint8 roleOfPortBit(Quillmark::uint16 portBit);

    // The VRSM frame of a command that this side sends, with code in its code field (the
    // index of the close commands); the close commands carry the unit key and the port
    // role. Empty for the commands that only a unit sends.
    static std::vector<Quillmark::uint8> sessionFrame(Quillmark::uint8 command, Quillmark::uint16 code,
        Quillmark::uint64 unitKey, Quillmark::uint8 portRole);

    // Appends the header of a packet of one item and that item's header, both numbered 0:
    // the caller appends the payload. totalLength is 16 plus the item's padded length,
    // itemLength 16 plus the payload's length.
    static void writeVrcpHeader(Quillmark::int32 totalLength, Quillmark::int32 itemLength,
        Quillmark::uint8 itemType, std::vector<Quillmark::uint8>& buffer);
    // A packet of one item of the type whose payload is written by the caller: the headers
    // with the item's length, the payload, then zero bytes up to the next multiple of 4.
    static std::vector<Quillmark::uint8> singleItemPacket(Quillmark::uint8 itemType,
        const std::vector<Quillmark::uint8>& payload);

    // The items of a packet in order, up to its item count or the first item whose magic
    // is not "VRCM". Empty when the packet is shorter than its header or one of these items
    // is shorter than its header or runs past the packet's end.
    static std::optional<std::vector<Item>> splitItems(const Quillmark::uint8* bytes, Quillmark::int32 length);
    // The same into items, whose storage is reused: false, items empty, where the other
    // gives none.
    static bool splitItems(const Quillmark::uint8* bytes, Quillmark::int32 length, std::vector<Item>& items);

    // The length an item's header gives, when it holds at least its header and lies within
    // the available bytes; 0 otherwise.
    static Quillmark::int32 itemLength(const Quillmark::uint8* item, Quillmark::int32 available);
    static Quillmark::uint16 get16(const Quillmark::uint8* bytes);
    static Quillmark::uint32 get32(const Quillmark::uint8* bytes);
    static Quillmark::uint64 get64(const Quillmark::uint8* bytes);
    static void set16(Quillmark::uint8* bytes, Quillmark::uint16 value);
    static void set32(Quillmark::uint8* bytes, Quillmark::uint32 value);
    static void set64(Quillmark::uint8* bytes, Quillmark::uint64 value);
};
