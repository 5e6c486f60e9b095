#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/string/String.h"
#include "extension/iounit/ITQ16D_Device.h"

#include <map>

class KIV_Device;

namespace VAMO {

// The MADI and Dante interface as the direct-monitoring companion of the audio driver and
// the hardware-setup dialogs reach it from the device registry (device keys 96 to 103). The
// operations keep this order. Main thread only.
class ITQ64D_MADI_Device : public Quillmark::FUnknown {
public:
    static constexpr Quillmark::FUID iid { 0x9331375C, 0x37894966, 0x92F96201, 0x10E30551 };

    // The direct-monitoring route batch and the close command, through the sound-card gate.
    virtual bool sendDirectMonitorCommand(const Quillmark::uint8* bytes, Quillmark::uint32 length) = 0;
    virtual bool sendDirectMonitorClose() = 0;
    // A setup item with its value and unit texts, sent with send; setSetupValue is gated.
    virtual bool setSetupValue(const Quillmark::char8* item, const Quillmark::String& value,
        const Quillmark::String& unit, bool send)
        = 0;
    virtual bool forceSetupValue(const Quillmark::char8* item, const Quillmark::String& value,
        const Quillmark::String& unit, bool send)
        = 0;
    virtual void getSelectedCardName(Quillmark::String& name) = 0;
    virtual void setSelectedCardName(const Quillmark::String& name) = 0;
    virtual bool danteChannelForPort(Quillmark::int32 port, Quillmark::int32* channel) = 0;
    virtual void collectDanteChannels(Quillmark::int32 transmitChannel, RUX::TxPortList& list) = 0;
    virtual KIV_Device* getDevice() = 0;
    // What the I/O units' routing reads and changes: this unit's receive channel -> its
    // subscribed transmit channel (-1 for none), as the first rebuild of its Dante devices
    // found it and as the last one did; the current mapping becoming the previous one once
    // its changes were muted; whether every route is to be sent again.
    virtual const std::map<Quillmark::int32, Quillmark::int32>& previousMapping() const = 0;
    virtual const std::map<Quillmark::int32, Quillmark::int32>& currentMapping() const = 0;
    virtual void adoptCurrentMapping() = 0;
    virtual bool isFullResendPending() const = 0;
    virtual void clearFullResend() = 0;

protected:
    ~ITQ64D_MADI_Device() = default;
};

} // namespace VAMO
