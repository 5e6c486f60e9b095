#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// Asks the workgroup program to open the property page of an I/O rack: a workgroup
// message on the management connection that carries the rack's unit key.
class TQ16D_EncodeOpenProperty final : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kCategory = 17;
    static constexpr Quillmark::uint8 kCommand = 0;

    explicit TQ16D_EncodeOpenProperty(Quillmark::uint64 unitKey)
        : m_unitKey(unitKey)
    {
    }

    // Queues the message while the workgroup program holds a management connection; the
    // device id and the session flag are not used. False at once without a core.
    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    // The message's payload after its header: the unit key, most significant byte first.
    std::vector<Quillmark::uint8> payload() const;

private:
    Quillmark::uint64 m_unitKey;
};
