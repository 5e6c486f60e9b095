#pragma once

#include "extension/device/controls/KIV_Control.h"

// A touch sensor: its input is 1 when touched and 0 when let go. It belongs to no device.
class KIV_TouchSens : public KIV_Control {
    QM_CLASS(KIV_TouchSens, KIV_Control)
public:
    KIV_TouchSens(Quillmark::IHostServiceDirectory* hostContext, Quillmark::uint8 elementId)
        : KIV_Control(hostContext, nullptr)
        , m_elementId(elementId)
    {
    }

    Quillmark::uint8 elementId() const { return m_elementId; }
    Quillmark::uint8 areaId() const { return m_areaId; }

protected:
    void setAreaId(Quillmark::uint8 areaId) { m_areaId = areaId; }

private:
    Quillmark::uint8 m_elementId;
    Quillmark::uint8 m_areaId { 0 };
};
