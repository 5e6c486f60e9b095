#pragma once

#include "extension/model/KIV_SubDevice.h"

// The channel strip's saturator slot (part kind 6): "on" and "effectType" of "Channel Saturator Slot", and, when
// the loaded effect is one the console knows, its parameters from the module "Channel Saturator"
// followed by "preset" and "bypass". The effect kind is 0 for any other effect.
class KIV_Saturator : public KIV_SubDevice {
    QM_CLASS(KIV_Saturator, KIV_SubDevice)
public:
    KIV_Saturator(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    Quillmark::int32 effectKind() const { return m_effectKind; }

    // Binds the parameters of the effect that "effectType" names now, from the slot.
    void rebind() override;

private:
    Quillmark::int32 m_effectKind = 0;
};
