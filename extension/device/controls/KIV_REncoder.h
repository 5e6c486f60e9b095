#pragma once

#include "extension/device/controls/KIV_Control.h"

// A rotary encoder with a ring or an LED. Its input is a number of signed steps, which the
// device's queue sums per direction. The units' knob classes derive from it and set the
// area id and the colour.
class KIV_REncoder : public KIV_Control {
    QM_CLASS(KIV_REncoder, KIV_Control)
public:
    // The element id is also the id of the encoder's LED.
    KIV_REncoder(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device, Quillmark::uint8 elementId);

    Coalescing coalescing() const override { return Coalescing::kSummedSteps; }
    // "PanelBrightness": re-reads the brightness factor. Others are not handled (0).
    Quillmark::int32 handleMessage(Quillmark::FMessage& message) override;
    // Sends the LED in the encoder's colour times the level (0.0 to 1.0, each component
    // truncated), not dimmed, on the remote-control session, and keeps the level; the send
    // result.
    Quillmark::uint8 sendLedLevel(Quillmark::uint8 areaId, float level);

    Quillmark::uint8 elementId() const { return m_elementId; }
    Quillmark::uint8 areaId() const { return m_areaId; }
    float ledLevel() const { return m_ledLevel; }
    float brightness() const { return m_brightness; }

protected:
    void setAreaId(Quillmark::uint8 areaId) { m_areaId = areaId; }
    void setLedColour(Quillmark::uint8 red, Quillmark::uint8 green, Quillmark::uint8 blue);

private:
    Quillmark::uint8 m_elementId;
    Quillmark::uint8 m_areaId { 0 };
    float m_ledLevel { 0.0f };
    Quillmark::uint8 m_red { 0 };
    Quillmark::uint8 m_green { 0 };
    Quillmark::uint8 m_blue { 0 };
    float m_brightness { 1.0f };
};
