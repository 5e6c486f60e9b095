#pragma once

#include "extension/device/controls/CapSliderMotion.h"
#include "extension/device/controls/KIV_Control.h"

#include <mutex>

// A capacitive slider. Each of its events first updates its slide-tracking record on the
// receive thread and is then queued with value 0; its input reads the gesture, the
// positions and the velocity from the record. The record has a lock of its own: the
// receive thread writes it while the main thread may be reading it.
class KIV_CapSlider : public KIV_Control {
    QM_CLASS(KIV_CapSlider, KIV_Control)
public:
    KIV_CapSlider(Quillmark::IHostServiceDirectory* hostContext, IControlDevice* device)
        : KIV_Control(hostContext, device)
    {
    }

    // Applies the event to the record; false only for a null event.
    bool updateMotion(const KIV_DecodeCapSlider* event);
    // A copy of the record as it is now.
    CapSliderMotion motion() const;

    Quillmark::uint8 elementId() const { return m_elementId; }

protected:
    void setElementId(Quillmark::uint8 elementId) { m_elementId = elementId; }

private:
    Quillmark::uint8 m_elementId { 0 };
    mutable std::mutex m_motionLock;
    CapSliderMotion m_motion;
};
