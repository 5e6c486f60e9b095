#include "document/HeadAmpSlotTable.h"

namespace {

constexpr int SlotListHeader = 12;
constexpr int SlotListEntry = 12;
constexpr int EntryCountOffset = 8;
constexpr int EntrySlotOffset = 8;
constexpr int EntryChannelOffset = 9;

bool validSlot(int slot)
{
    return slot >= 1 && slot <= HeadAmpSlotTable::SlotCount;
}

}

bool HeadAmpSlotTable::readSlotList(const QByteArray& payload, SlotList& list)
{
    list = {};
    SlotList read;
    if (payload.size() < SlotListHeader)
        return false;
    const int count = quint8(payload[EntryCountOffset]) << 8 | quint8(payload[EntryCountOffset + 1]);
    const qint64 namesAt = SlotListHeader + qint64(SlotListEntry) * count;
    if (namesAt > payload.size())
        return false;
    for (int i = 0; i < count; ++i) {
        const int entry = SlotListHeader + SlotListEntry * i;
        const int slot = quint8(payload[entry + EntrySlotOffset]);
        const int channel = quint8(payload[entry + EntryChannelOffset]);
        if (validSlot(slot) && channel <= MaxDanteChannel)
            read.slotOfChannel[channel] = slot;
    }
    const int end = payload.indexOf('\0', int(namesAt));
    if (end < 0 || end - namesAt > MaxDeviceNameBytes)
        return false;
    read.deviceName = payload.mid(int(namesAt), end - int(namesAt));
    list = std::move(read);
    return true;
}

void HeadAmpSlotTable::clearRackSlots(quint64 rackId)
{
    for (Slot& slot : m_slots) {
        if (rackId == 0 || slot.rackId == rackId)
            slot = {};
    }
}

void HeadAmpSlotTable::setRackSlots(quint64 rackId, int firstHalfSlot, int secondHalfSlot)
{
    clearRackSlots(rackId);
    if (rackId == 0)
        return;
    if (validSlot(firstHalfSlot))
        m_slots[size_t(firstHalfSlot - 1)] = { rackId, FirstHalf };
    if (validSlot(secondHalfSlot))
        m_slots[size_t(secondHalfSlot - 1)] = { rackId, SecondHalf };
}

void HeadAmpSlotTable::findRackSlots(quint64 rackId, int& firstHalfSlot, int& secondHalfSlot) const
{
    firstHalfSlot = 0;
    secondHalfSlot = 0;
    for (int index = 0; index < SlotCount && rackId != 0; ++index) {
        const Slot& slot = m_slots[size_t(index)];
        if (slot.rackId != rackId)
            continue;
        int& found = slot.half == FirstHalf ? firstHalfSlot : secondHalfSlot;
        if (found == 0)
            found = index + 1;
    }
}

quint64 HeadAmpSlotTable::slotRack(int index) const
{
    return index >= 0 && index < SlotCount ? m_slots[size_t(index)].rackId : 0;
}

int HeadAmpSlotTable::slotHalf(int index) const
{
    return index >= 0 && index < SlotCount ? m_slots[size_t(index)].half : FirstHalf;
}
