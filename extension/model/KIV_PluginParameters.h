#pragma once

#include "extension/model/KIV_SubDevice.h"

// Every parameter of a loaded plug-in: the values of the plug-in object's descendants
// (and of the object itself with includeOwn), depth first; positions have no fixed meaning.
class KIV_PluginParameters : public KIV_SubDevice {
    QM_CLASS(KIV_PluginParameters, KIV_SubDevice)
public:
    KIV_PluginParameters(Quillmark::TrackMixer::IMixerObject* plugin, Quillmark::FUnknown* hostContext);

    bool includeOwn() const { return m_includeOwn; }
    void setIncludeOwn(bool includeOwn) { m_includeOwn = includeOwn; }

    // Binds everything again.
    void rebind() override;

private:
    bool m_includeOwn = false;
};
