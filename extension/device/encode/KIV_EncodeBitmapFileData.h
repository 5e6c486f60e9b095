#pragma once

#include "extension/device/encode/KIV_Encoder.h"

// A 96 x 39 display picture, packed to 1 bit per pixel (KIV_SmallDisplay).
// The copy is split over the item count in equal chunks, one per item.
class KIV_EncodeBitmapFileData : public KIV_Encoder {
public:
    static constexpr Quillmark::uint8 kKind = 1;

    // Keeps a copy of the bytes; without memory for it, the item carries no data.
    KIV_EncodeBitmapFileData(Quillmark::uint8 areaId, Quillmark::uint8 elementId, const Quillmark::uint8* data,
        Quillmark::uint32 length);

    bool send(IUnitCommunication* communication, Quillmark::int32 deviceId, Quillmark::uint8 useMonitor) override;
    std::vector<Quillmark::uint8> packet() const;
    Quillmark::uint32 length() const { return m_length; }

private:
    Quillmark::uint8 m_areaId;
    Quillmark::uint8 m_elementId;
    Quillmark::uint32 m_length;
    std::unique_ptr<Quillmark::uint8[]> m_data;
    Quillmark::uint16 m_itemCount { 1 };
};
