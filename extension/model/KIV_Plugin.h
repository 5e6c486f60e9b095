#pragma once

#include "extension/model/KIV_PluginParameters.h"
#include "extension/model/KIV_SubDevice.h"

#include "base/core/object/OPtr.h"

#include <array>

// A plug-in slot (an insert, a send plug-in, the instrument or the sampler): its switches
// and effect type by position, and the full parameter list of the loaded plug-in, which the
// pages make when they first need it and leave here.
class KIV_Plugin : public KIV_SubDevice {
    QM_CLASS(KIV_Plugin, KIV_SubDevice)
public:
    static constexpr std::array<const Quillmark::char8*, 7> kNames { "on", "bypass", "effectType", "edit", "preset",
        "readEnable", "writeEnable" };

    // The slot is the current object.
    KIV_Plugin(Quillmark::TrackMixer::IMixerObject* slot, Quillmark::FUnknown* hostContext);
    // object's child named childName is the current object.
    KIV_Plugin(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext,
        const Quillmark::char8* childName);

    KIV_PluginParameters* parameters() const { return m_parameters.get(); }
    void setParameters(Quillmark::OPtr<KIV_PluginParameters> parameters) { m_parameters = std::move(parameters); }

protected:
    // Binds the seven names on the current object, when there is one.
    void bindSlot();

private:
    Quillmark::OPtr<KIV_PluginParameters> m_parameters;
};
