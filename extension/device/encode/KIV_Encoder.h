#pragma once

#include "base/core/object/Types.h"
#include "extension/protocol/UnitFrames.h"

#include <memory>
#include <vector>

class IUnitCommunication;

// A command to a console unit: made by its sender with the command's fields, sent once as
// a VRCP packet on one of the unit's connections, then dropped. The packet's sequence
// numbers and acknowledgement are left 0: the connection writes them when it queues the
// packet.
class KIV_Encoder {
public:
    // The connections of a unit by port bit.
    static constexpr Quillmark::uint16 kPortBitControl = 2;
    static constexpr Quillmark::uint16 kPortBitFramebuffer = 1;
    static constexpr Quillmark::uint16 kPortBitDisplay = 4;
    // The I/O units' connection: their setup documents and direct-monitoring commands.
    static constexpr Quillmark::uint16 kPortBitIoUnit = 8;

    // Item payload classes.
    using ItemClass = UnitFrames::ItemClass;
    using enum UnitFrames::ItemClass;

    virtual ~KIV_Encoder() = default;

    // Builds the packet and queues it on the unit with the device id, on the monitor session
    // when useMonitor is set and else on the remote-control session. True when it was queued;
    // false at once without a core.
    virtual bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) = 0;

protected:
    KIV_Encoder() = default;
    KIV_Encoder(const KIV_Encoder&) = default;
    KIV_Encoder& operator=(const KIV_Encoder&) = default;

    // Writes a packet header of total bytes and count items at destination.
    static void writeVrcpHeaderCounted(Quillmark::int32 totalLength, Quillmark::uint16 itemCount,
        Quillmark::uint8* destination);
    // Writes a data item's header (type 1) and its first four payload bytes: the data class,
    // kind, byte2 and byte3.
    static void writeDataItemHeader(Quillmark::int32 itemLength, Quillmark::uint8 kind, Quillmark::uint8 byte2,
        Quillmark::uint8 byte3, Quillmark::uint8* destination);
    // A packet of count data items that share the bytes in equal chunks, each item padded to
    // 4 bytes; the bytes after count equal chunks are left out.
    static std::vector<Quillmark::uint8> dataItemsPacket(Quillmark::uint8 kind, Quillmark::uint8 areaId,
        Quillmark::uint8 elementId, const Quillmark::uint8* data, Quillmark::uint32 length, Quillmark::uint16 count);

    // A copy of length bytes, or null and a length of 0 when the memory cannot be
    // had.
    static std::unique_ptr<Quillmark::uint8[]> copyData(const Quillmark::uint8* data, Quillmark::uint32& length);

    // Queue a built packet through the core's send helpers (single item and data items).
    static bool queuePacket(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint16 portBit,
        const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 useMonitor);
    static bool queueDataItems(IUnitCommunication* communication, Quillmark::int32 deviceId,
        Quillmark::uint16 portBit, const std::vector<Quillmark::uint8>& packet, Quillmark::uint8 useMonitor);
};
