#pragma once

#include <QByteArray>
#include <QString>

#include <array>
#include <map>

// The 16 head-amp slots and the I/O rack halves that feed them: each slot holds a rack's
// device id (0: empty) and the half of its channels (0: 1-8, 1: 9-16). Slot numbers are
// 1-based at the interface, 0 meaning none.
class HeadAmpSlotTable {
public:
    static constexpr int SlotCount = 16;
    static constexpr int FirstHalf = 0;
    static constexpr int SecondHalf = 1;

    // A slot list of the DAW host (message 17/2, the bytes after the message header):
    // the Dante receive channel each slot starts at, and the Dante device whose
    // subscriptions name the racks.
    struct SlotList {
        std::map<int, int> slotOfChannel;
        QByteArray deviceName;
    };
    static constexpr int MaxDanteChannel = 127;
    static constexpr int MaxDeviceNameBytes = 255;

    // False for a list shorter than its header or than the entries it announces, or whose
    // device name is not terminated within the payload. Entries of slot 0, of a slot past
    // 16 or of a channel past 127 are left out.
    static bool readSlotList(const QByteArray& payload, SlotList& list);

    // Id 0 empties every slot.
    void clearRackSlots(quint64 rackId);
    // Takes the rack's halves out of every slot, then puts them into the given slots
    // (1-16; 0 or a larger number: that half gets none).
    void setRackSlots(quint64 rackId, int firstHalfSlot, int secondHalfSlot);
    // The 1-based slots of the rack's halves; 0 when a half has none.
    void findRackSlots(quint64 rackId, int& firstHalfSlot, int& secondHalfSlot) const;
    // The rack at the slot index (0-15); 0 for an empty slot or a larger index.
    quint64 slotRack(int index) const;
    int slotHalf(int index) const;

private:
    struct Slot {
        quint64 rackId = 0;
        int half = FirstHalf;
    };
    std::array<Slot, SlotCount> m_slots {};
};
