#pragma once

#include "base/core/object/FUnknown.h"
#include "base/core/string/String.h"
#include "extension/protocol/IUnitPacketSender.h"

#include <vector>

// The communication core as the devices, their controls and encoders reach it: the packets
// for the units, the host role and the workgroup identity that the management session
// gave, the host's modal state and whether a unit's ports are all joined to a session. The core
// implements it; a device keeps a reference to it.
class IUnitCommunication : public Quillmark::FUnknown, public IUnitPacketSender {
public:
    static constexpr Quillmark::FUID iid { 0x3A94C1D7, 0x52E84B06, 0xA1F3D95C, 0x7E0B2468 };

    // The host products that the core and the devices tell apart.
    enum HostProductKind : Quillmark::int16 {
        kTessly = 1,
        kLumbra = 3,
    };
    // The role of a host that holds no management session.
    static constexpr Quillmark::int16 kNoHostRole = -1;

    // The device role that the open management session gave this host; kNoHostRole while
    // none, or before the network side started.
    virtual Quillmark::int16 hostRole() = 0;
    // The workgroup id of this host's current setting; 0 without one.
    virtual Quillmark::uint64 workgroupId() = 0;
    // Sends a workgroup message on the management connection of the current workgroup
    // session while that session keeps it; false when there is none or it was not sent.
    virtual bool sendManagementMessage(Quillmark::uint8 category, Quillmark::uint8 command,
        const std::vector<Quillmark::uint8>& payload)
        = 0;
    // Whether the host shows a modal dialog now; read by the decoders on receive threads.
    virtual bool isModal() const = 0;
    // Whether the remote-control session holds every port of the unit with the key; false
    // without that session.
    virtual bool isUnitReady(Quillmark::uint64 unitKey) = 0;
    // The same for the monitor session; false without that session.
    virtual bool isUnitReadyOnMonitor(Quillmark::uint64 unitKey) = 0;
    // The name the unit with the key announced itself with (for an I/O unit its Dante
    // name); empty when unknown, and for a core without the units' names.
    virtual Quillmark::String unitName(Quillmark::uint64) { return Quillmark::String(); }
    // The address text of the network interface the network setup has selected; empty
    // without a network setup or such an interface, and for a core without one.
    virtual Quillmark::String currentInterfaceAddress() { return Quillmark::String(); }
    // The host product (HostProductKind) of the network setup; 0 without a network setup,
    // and for a core without one.
    virtual Quillmark::uint16 hostProduct() { return 0; }
    // The 16-bit version word the session keeps for the unit with the key (low byte and
    // high byte); kCurrentVersionWord when unknown, and for a core without the units'
    // versions.
    static constexpr Quillmark::uint16 kCurrentVersionWord = 0xFFFF;
    virtual Quillmark::uint16 unitVersionWord(Quillmark::uint64) { return kCurrentVersionWord; }
    // A send batch of the calling thread (UnitSendBatch): while it is open, the packets the
    // thread queues wake their connections' send threads only when it ends, each once, so
    // that a pass that queues many packets has them written together, by the send thread;
    // the bytes and their order stay as queued. beginSendBatch answers whether it opened one
    // (or nested in this core's open one); only then does endSendBatch follow, and the
    // outermost end wakes.
    // A core without send threads opens none.
    virtual bool beginSendBatch() { return false; }
    virtual void endSendBatch() { }
    // Whether the remote-control session, or else the monitor session, holds a connection of
    // a unit of the kind (48 a linked fader unit); false for a core without unit sessions.
    virtual bool hasConnectionKind(Quillmark::int32) { return false; }
    // The name that the I/O units' device list offers for the host's audio driver; empty
    // when none offers one, and for a core without a device registry.
    virtual Quillmark::String ioUnitDriverName() { return Quillmark::String(); }

protected:
    ~IUnitCommunication() = default;
};
