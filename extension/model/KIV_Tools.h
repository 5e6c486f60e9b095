#pragma once

#include "extension/model/KIV_SubDevice.h"

// The channel strip's envelope tools slot (part kind 5): "on" and "effectType" of "Channel EnvShaper Slot", and, when
// the loaded effect is one the console knows, its parameters from the module "Channel EnvShaper"
// followed by "preset" and "bypass". The effect kind is 0 for any other effect.
class KIV_Tools : public KIV_SubDevice {
    QM_CLASS(KIV_Tools, KIV_SubDevice)
public:
    KIV_Tools(Quillmark::TrackMixer::IMixerObject* channel, Quillmark::FUnknown* hostContext);

    Quillmark::int32 effectKind() const { return m_effectKind; }

    // Binds the parameters of the effect that "effectType" names now, from the slot.
    void rebind() override;

private:
    Quillmark::int32 m_effectKind = 0;
};
