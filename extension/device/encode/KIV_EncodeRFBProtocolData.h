#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// The bytes of the master unit's framebuffer server, carried to the unit's touch screen
// through the tunnel.
// The copy is split over the item count in equal chunks, one per item.
class KIV_EncodeRFBProtocolData : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kKind = 0;

    // Keeps a copy of the bytes; without memory for it, the item carries no data.
    KIV_EncodeRFBProtocolData(const Quillmark::uint8* data, Quillmark::uint32 length);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;
    Quillmark::uint32 length() const { return m_length; }

private:
    Quillmark::uint8 m_areaId { 1 };
    Quillmark::uint8 m_elementId { 0 };
    Quillmark::uint32 m_length;
    std::unique_ptr<Quillmark::uint8[]> m_data;
    Quillmark::uint16 m_itemCount { 1 };
};
