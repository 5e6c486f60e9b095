#pragma once

#include "extension/device/controls/KIV_Control.h"

// A motor fader: its input is the 10-bit position the unit reports, and the unit's motor
// moves it to the position that sendPosition sends. The device's queue keeps only its
// newest position between two idle calls.
class KIV_Fader : public KIV_Control {
    QM_CLASS(KIV_Fader, KIV_Control)
public:
    KIV_Fader(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 areaId)
        : KIV_Control(hostContext, device)
        , m_areaId(areaId)
    {
    }

    static constexpr Quillmark::uint16 kPositionMask = 0x3FF;

    Coalescing coalescing() const override { return Coalescing::kNewestPosition; }

    // Sends the position (its low 10 bits) on the remote-control session; nothing without a
    // device.
    void sendPosition(Quillmark::uint16 position);

    Quillmark::uint8 elementId() const { return m_elementId; }
    Quillmark::uint8 areaId() const { return m_areaId; }

protected:
    void setElementId(Quillmark::uint8 elementId) { m_elementId = elementId; }

private:
    Quillmark::uint8 m_elementId { 0 };
    Quillmark::uint8 m_areaId;
};
