#include "extension/model/KIV_Channel.h"

#include "extension/model/KIV_BasicParameters.h"
#include "extension/model/KIV_Compressor.h"
#include "extension/model/KIV_Cues.h"
#include "extension/model/KIV_DirectRouting.h"
#include "extension/model/KIV_EQ.h"
#include "extension/model/KIV_Gate.h"
#include "extension/model/KIV_Inserts.h"
#include "extension/model/KIV_Instrument.h"
#include "extension/model/KIV_Limiter.h"
#include "extension/model/KIV_MidiInserts.h"
#include "extension/model/KIV_Model.h"
#include "extension/model/KIV_Pan.h"
#include "extension/model/KIV_Sampler.h"
#include "extension/model/KIV_Saturator.h"
#include "extension/model/KIV_Sends.h"
#include "extension/model/KIV_Strips.h"
#include "extension/model/KIV_Tools.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Channel::KIV_Channel(FUnknown* hostContext, int32 kind, int32 index, IMixerObject* hostObject)
    : m_hostContext(hostContext)
    , m_kind(kind)
    , m_index(index)
    , m_hostObject(hostObject)
{
}

KIV_Channel::~KIV_Channel() = default;

KIV_ChParameters* KIV_Channel::getParameters(int32 kind, bool recreate)
{
    const auto kept = m_parts.find(kind);
    if (kept != m_parts.end()) {
        if (!recreate)
            return kept->second.get();
        m_parts.erase(kept);
    }
    IMixerObject* object = m_hostObject.get();
    if (kind == KIV_ChParameters::kMidiInserts && (m_kind == KIV_Model::kSynth || m_kind == KIV_Model::kSamplerChannel))
        object = JLU::findChildByName(object, "MidiChannel");
    OPtr<KIV_ChParameters> part = createChannelParameters(kind, object, m_hostContext);
    if (!part)
        return nullptr;
    KIV_ChParameters* made = part.get();
    m_parts[kind] = std::move(part);
    return made;
}

OPtr<KIV_ChParameters> createChannelParameters(int32 kind, IMixerObject* object, FUnknown* hostContext)
{
    switch (kind) {
    case KIV_ChParameters::kBasicParameters:
        return adoptRef<KIV_ChParameters>(new KIV_BasicParameters(object, hostContext));
    case KIV_ChParameters::kEQ:
        return adoptRef<KIV_ChParameters>(new KIV_EQ(object, hostContext));
    case KIV_ChParameters::kStrips:
        return adoptRef<KIV_ChParameters>(new KIV_Strips(object, hostContext));
    case KIV_ChParameters::kGate:
        return adoptRef<KIV_ChParameters>(new KIV_Gate(object, hostContext));
    case KIV_ChParameters::kCompressor:
        return adoptRef<KIV_ChParameters>(new KIV_Compressor(object, hostContext));
    case KIV_ChParameters::kTools:
        return adoptRef<KIV_ChParameters>(new KIV_Tools(object, hostContext));
    case KIV_ChParameters::kSaturator:
        return adoptRef<KIV_ChParameters>(new KIV_Saturator(object, hostContext));
    case KIV_ChParameters::kLimiter:
        return adoptRef<KIV_ChParameters>(new KIV_Limiter(object, hostContext));
    case KIV_ChParameters::kSends:
        return adoptRef<KIV_ChParameters>(new KIV_Sends(object, hostContext));
    case KIV_ChParameters::kCues:
        return adoptRef<KIV_ChParameters>(new KIV_Cues(object, hostContext));
    case KIV_ChParameters::kPan:
        return adoptRef<KIV_ChParameters>(new KIV_Pan(object, hostContext, true));
    case KIV_ChParameters::kDirectRouting:
        return adoptRef<KIV_ChParameters>(new KIV_DirectRouting(object, hostContext));
    case KIV_ChParameters::kInserts:
        return adoptRef<KIV_ChParameters>(new KIV_Inserts(object, hostContext));
    case KIV_ChParameters::kMidiInserts:
        return adoptRef<KIV_ChParameters>(new KIV_MidiInserts(object, hostContext));
    case KIV_ChParameters::kInstrument:
        return adoptRef<KIV_ChParameters>(new KIV_Instrument(object, hostContext));
    case KIV_ChParameters::kSampler:
        return adoptRef<KIV_ChParameters>(new KIV_Sampler(object, hostContext));
    default:
        return nullptr;
    }
}
