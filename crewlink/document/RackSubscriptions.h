#pragma once

#include <QByteArray>
#include <QtGlobal>

#include <climits>
#include <map>

// The head-amp slots that the receive subscriptions of one Dante device give the I/O
// rack halves. Each slot starts at a receive channel c (the slot list's map from channel
// to slot number) and takes the channels c to c+7; a channel subscribed to a rack's
// transmit channel k feeds the rack's first half for k below 9, else its second half.
// A half keeps the first slot found. Only a device of kind 1 to 3 that is active counts;
// channels from channelLimit on are not read. Interface is the Dante interface object
// (or a stand-in with its queries); the caller holds the lock that serialises it.
struct RackHalfSlots {
    int firstHalf = 0;
    int secondHalf = 0;
};

template<class Interface>
std::map<quint64, RackHalfSlots> rackSlotsFromSubscriptions(const Interface& dante, const QByteArray& deviceName,
    const std::map<int, int>& slotOfChannel, const std::map<QByteArray, quint64>& racksByName,
    int channelLimit = INT_MAX)
{
    constexpr int ChannelsPerSlot = 8;
    constexpr int FirstChannelOfSecondHalf = 9;
    std::map<quint64, RackHalfSlots> found;
    for (int index = 0; index < dante.getDeviceCount(); ++index) {
        const char* name = dante.getDeviceName(index);
        if (name == nullptr || deviceName != name)
            continue;
        const int kind = dante.getDeviceKind(name);
        if (kind < 1 || kind > 3 || !dante.isDeviceActive(name))
            return found;
        for (const auto& [firstChannel, slot] : slotOfChannel) {
            for (int channel = firstChannel; channel < firstChannel + ChannelsPerSlot && channel < channelLimit; ++channel) {
                const char* txDevice = dante.getSubscribedDevice(name, channel);
                const auto rack = txDevice != nullptr ? racksByName.find(QByteArray(txDevice)) : racksByName.end();
                if (rack == racksByName.end())
                    continue;
                const char* txChannel = dante.getSubscribedChannel(name, channel);
                bool number = false;
                const int k = QByteArray(txChannel != nullptr ? txChannel : "").toInt(&number);
                if (!number)
                    continue;
                RackHalfSlots& halves = found[rack->second];
                int& kept = k < FirstChannelOfSecondHalf ? halves.firstHalf : halves.secondHalf;
                if (kept == 0)
                    kept = slot;
            }
        }
        return found;
    }
    return found;
}
