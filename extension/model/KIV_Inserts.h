#pragma once

#include "extension/model/KIV_ChParameters.h"
#include "extension/model/KIV_Plugin.h"

#include "base/core/object/IPtr.h"
#include "base/core/templates/TArray.h"

// A channel's insert slots (part kind 12): "inserts:bypass" of the channel, and one
// KIV_Plugin per child "Slot" of its "Inserts", in the host's order.
class KIV_Inserts : public KIV_ChParameters {
    QM_CLASS(KIV_Inserts, KIV_ChParameters)
public:
    KIV_Inserts(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext);

    Quillmark::int32 countPlugins() const { return m_plugins.count(); }
    // The plug-in at index, or null.
    KIV_Plugin* plugin(Quillmark::int32 index);

protected:
    // The constructor of the MIDI inserts: the plug-ins are the children of "Inserts" whose
    // identifier is pluginIdentifier, and ids are bound after "inserts:bypass".
    KIV_Inserts(Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext,
        const Quillmark::char8* pluginIdentifier, const Quillmark::int32* ids, Quillmark::int32 idCount);

private:
    void bind(Quillmark::TrackMixer::IMixerObject* object, const Quillmark::char8* pluginIdentifier,
        const Quillmark::int32* ids, Quillmark::int32 idCount);

    Quillmark::TArray<Quillmark::IPtr<KIV_Plugin>> m_plugins { 0, 10 };
};
