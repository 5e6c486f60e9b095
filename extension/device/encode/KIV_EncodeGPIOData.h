#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// The GPIO output data of the master unit: 8 bytes, four states per byte.
class KIV_EncodeGPIOData : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kKind = 3;

    // Keeps a copy of the bytes; without memory for it, the item carries no data.
    KIV_EncodeGPIOData(const Quillmark::uint8* data, Quillmark::uint32 length);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;

private:
    Quillmark::uint32 m_length;
    std::unique_ptr<Quillmark::uint8[]> m_data;
};
