#pragma once

#include "base/core/object/Types.h"

namespace Dante {
class INotification;

// The Dante module's server as its listeners reach it: registration and the questions about
// the Dante devices and their receive channels. Each query forwards to the Dante interface
// object and answers its "none" value (0, false, null, -1) while there is none. Texts
// answered live until the next call of the same thread. The operations keep this order;
// other modules call them by place. A listener calls nothing after the announcement
// kModuleTerminated.
class IHandler {
public:
    // Adding a listener twice keeps one entry; the first listener starts the interface
    // object and its threads, the removal of the last stops them.
    virtual void addListener(INotification* listener) = 0;
    virtual void removeListener(INotification* listener) = 0;
    virtual void requestStatusCheck() = 0;
    virtual Quillmark::int32 getDeviceCount() = 0;
    virtual const char* getDeviceName(Quillmark::int32 index) = 0;
    virtual bool isDeviceActive(const char* deviceName) = 0;
    // 0 unknown, 1 to 4 the kind of the device.
    virtual Quillmark::int32 getDeviceKind(const char* deviceName) = 0;
    virtual const char* getDeviceModelId(const char* deviceName) = 0;
    virtual Quillmark::uint16 getChannelCount(const char* deviceName, bool receive) = 0;
    // The subscription of a receive channel as "channel@device".
    virtual const char* getChannelConnectedTo(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual const char* getSubscribedDevice(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual const char* getSubscribedChannel(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual Quillmark::uint8 getChannelStatus(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual Quillmark::uint8 getChannelAvail(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual Quillmark::uint8 getChannelActive(const char* deviceName, Quillmark::int32 channel) = 0;
    virtual const char* getRxChannelName(const char* deviceName, Quillmark::int32 channel) = 0;
    // These three answer 0, -1, or 0xFFFE0002 for an unknown device.
    virtual Quillmark::int32 setSubscription(const char* rxDevice, Quillmark::int32 rxChannel, const char* txDevice,
        const char* txChannel)
        = 0;
    virtual Quillmark::int32 setChannelName(const char* deviceName, Quillmark::int32 channel, const char* name) = 0;
    virtual Quillmark::int32 identifyDevice(const char* deviceName) = 0;

protected:
    ~IHandler() = default;
};

} // namespace Dante
