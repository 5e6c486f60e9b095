#pragma once

#include "extension/model/KIV_ChParameters.h"

#include "base/core/object/IPtr.h"
#include "base/core/object/OPtr.h"
#include "base/objects/object/CmObject.h"

#include <map>

namespace Quillmark::TrackMixer {
class IMixerObject;
}

// One mixer channel that KIV_Model::collectChannels found: its kind (KIV_Model's channel
// kinds), its index among the channels counted with it, its host object (held) and its
// parts, each made on first request and kept until the channel goes or a request with
// recreate replaces it. A part lives as long as the channel; callers do not release it.
class KIV_Channel : public Quillmark::CmObject {
    QM_CLASS(KIV_Channel, CmObject)
public:
    KIV_Channel(Quillmark::FUnknown* hostContext, Quillmark::int32 kind, Quillmark::int32 index,
        Quillmark::TrackMixer::IMixerObject* hostObject);
    ~KIV_Channel() override;

    Quillmark::FUnknown* hostContext() const { return m_hostContext; }
    Quillmark::int32 kind() const { return m_kind; }
    Quillmark::int32 index() const { return m_index; }
    Quillmark::TrackMixer::IMixerObject* hostObject() const { return m_hostObject.get(); }

    // The part of kind (KIV_ChParameters::CH_PARAMETER): the one kept, or, first or with
    // recreate, a new one (the one kept before is released); null for an unknown kind.
    KIV_ChParameters* getParameters(Quillmark::int32 kind, bool recreate);

private:
    Quillmark::FUnknown* m_hostContext;
    Quillmark::int32 m_kind;
    Quillmark::int32 m_index;
    Quillmark::IPtr<Quillmark::TrackMixer::IMixerObject> m_hostObject;
    std::map<Quillmark::int32, Quillmark::OPtr<KIV_ChParameters>> m_parts;
};

// A new part of kind for object, with one reference for the caller; null for a kind of
// KIV_ChParameters::kPartKindCount or more (or below 0).
Quillmark::OPtr<KIV_ChParameters> createChannelParameters(
    Quillmark::int32 kind, Quillmark::TrackMixer::IMixerObject* object, Quillmark::FUnknown* hostContext);
