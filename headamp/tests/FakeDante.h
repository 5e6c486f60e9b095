/*
 * Stands in for the Dante handler with a plain list that a test fills: the index in the list is
 * the receive channel, so its size is the channel count. The count and the two subscription
 * queries read that list, and the other methods give fixed empty answers and keep no state. A test
 * changes a subscription by editing the list itself, and listeners are not told of it.
 */
#pragma once
#include "base/modules/headamp/IHandler.h"

#include <cstring>
#include <string>
#include <utility>
#include <vector>

// A Dante handler for the device finder: the receive channels of the PC's Dante interface
// "PC" and what each is subscribed to (device and channel; empty for none).
class FakeDante final : public Dante::IHandler {
public:
    void addListener(Dante::INotification*) override { }
    void removeListener(Dante::INotification*) override { }
    void requestStatusCheck() override { }
    Quillmark::int32 getDeviceCount() override { return 0; }
    const char* getDeviceName(Quillmark::int32) override { return nullptr; }
    bool isDeviceActive(const char*) override { return false; }
    Quillmark::int32 getDeviceKind(const char*) override { return 0; }
    const char* getDeviceModelId(const char*) override { return nullptr; }
    Quillmark::uint16 getChannelCount(const char* device, bool receive) override
    {
        // A transmit query or another device name gives 0. The name is compared only when receive
        // is true, and must not be null then.
        return receive && std::strcmp(device, "PC") == 0 ? static_cast<Quillmark::uint16>(subscriptions.size()) : 0;
    }
    const char* getChannelConnectedTo(const char*, Quillmark::int32) override { return nullptr; }
    const char* getSubscribedDevice(const char*, Quillmark::int32 channel) override
    {
        // The device name is not looked at here. A channel outside the list throws
        // std::out_of_range, a negative one too, since the cast makes it a huge index.
        const auto& [device, unitChannel] = subscriptions.at(static_cast<std::size_t>(channel));
        // The pointer is into the stored string, so it holds only until that entry changes or the
        // list grows.
        return device.empty() ? nullptr : device.c_str();
    }
    const char* getSubscribedChannel(const char*, Quillmark::int32 channel) override
    {
        const auto& [device, unitChannel] = subscriptions.at(static_cast<std::size_t>(channel));
        return unitChannel.empty() ? nullptr : unitChannel.c_str();
    }
    Quillmark::uint8 getChannelStatus(const char*, Quillmark::int32) override { return 0; }
    Quillmark::uint8 getChannelAvail(const char*, Quillmark::int32) override { return 0; }
    Quillmark::uint8 getChannelActive(const char*, Quillmark::int32) override { return 0; }
    const char* getRxChannelName(const char*, Quillmark::int32) override { return nullptr; }
    // Reports 0 but leaves the list as it is.
    Quillmark::int32 setSubscription(const char*, Quillmark::int32, const char*, const char*) override { return 0; }
    Quillmark::int32 setChannelName(const char*, Quillmark::int32, const char*) override { return 0; }
    Quillmark::int32 identifyDevice(const char*) override { return 0; }

    // With { "StageA", "05" } and { "", "" } the count is 2, channel 0 gives both names and
    // channel 1 gives null for both.
    std::vector<std::pair<std::string, std::string>> subscriptions;
};
