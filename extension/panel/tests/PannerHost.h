#pragma once

// The host panners of the panel's panner tests: a panner object whose values also answer
// the host's parameter ids, the host's speaker arrangement and a channel bus of one layout,
// and the makers of the panners the pages know, each below an owner (a channel, or a send's
// slot). Main thread only.
#include "extension/panel/pages/channel/ChannelPanStereoPanView.h"
#include "extension/tests/support/MixerObject.h"

#include "base/core/object/FObject.h"
#include "base/modules/trackmixer/ISpeakerArrangement.h"
#include "base/runtime/valueobjects/IValue.h"

#include <initializer_list>
#include <map>
#include <string>

namespace PanelTest {

using namespace Quillmark;

// A host panner whose values also answer the host's parameter ids.
class PannerObject final : public ExtensionTest::MixerObject {
public:
    PannerObject(std::u16string title)
        : MixerObject("Panner", "Panner")
    {
        setTitle(std::move(title));
    }
    void tag(int32 id, const std::string& name) { m_ids[id] = name; }
    const char8* getValueNameOfId(int32 id) override
    {
        auto found = m_ids.find(id);
        return found == m_ids.end() ? nullptr : found->second.c_str();
    }
    IValue* findValueById(int32 id) override
    {
        const char8* name = getValueNameOfId(id);
        return name ? findValue(name) : nullptr;
    }

private:
    std::map<int32, std::string> m_ids;
};

// The host's speaker arrangement and a channel bus of one layout.
class Arrangement final : public FObject, public TrackMixer::ISpeakerArrangement {
    QM_REFCOUNT_METHODS(FObject)
public:
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::ISpeakerArrangement>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    int32 countEntries() override { return bits ? 1 : 0; }
    uint64 getEntryBits(int32) override { return bits; }
    int32 countSubArrangements() override { return 0; }
    TrackMixer::ISpeakerArrangement* getSubArrangement(int32) override { return nullptr; }
    tresult addEntry(uint64 entry) override
    {
        bits = entry;
        return kResultOk;
    }
    TrackMixer::ISpeakerArrangement* addSubArrangement() override { return nullptr; }
    uint64 bits = 0;
};

class Bus final : public FObject, public TrackMixer::IChannelBus {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit Bus(uint64 layout)
        : m_layout(layout)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IChannelBus>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    tresult getSpeakerArrangement(TrackMixer::ISpeakerArrangement* arrangement) override
    {
        arrangement->addEntry(m_layout);
        return kResultOk;
    }

private:
    uint64 m_layout;
};

inline PannerObject* addPanner(ExtensionTest::MixerObject& owner, std::u16string title)
{
    auto* made = static_cast<PannerObject*>(owner.adoptChild(adoptRef(new PannerObject(std::move(title)))));
    made->addInt("pannerType", 0, 8, 1);
    return made;
}
inline void setLayout(ExtensionTest::MixerObject& owner, uint64 layout)
{
    owner.addFacet(static_cast<TrackMixer::IChannelBus*>(adoptRef(new Bus(layout)).get()));
}
// The stereo panner: balance mode, both positions at the centre.
inline PannerObject* addStereoPanner(ExtensionTest::MixerObject& owner)
{
    PannerObject* made = addPanner(owner, u"Plain Placer");
    made->addFloat("panX", 0, 1, 0.5f, 0.5f);
    made->addFloat("panX2", 0, 1, 0.5f, 0.5f);
    made->addInt("stereoPanType", 0, 3, ChannelPanStereoPanView::kBalance);
    made->addInt("bypass", 0, 1, 0);
    made->addInt("preset", 0, 100, 0);
    return made;
}
// A panner whose values go by the host's ids.
inline PannerObject* addTaggedPanner(ExtensionTest::MixerObject& owner, std::u16string title,
    std::initializer_list<int32> ids, float start = 0.5f)
{
    PannerObject* made = addPanner(owner, std::move(title));
    for (int32 id : ids) {
        const std::string name = "p" + std::to_string(id);
        made->addFloat(name, 0, 1, start, 0.5f);
        made->tag(id, name);
    }
    made->addInt("bypass", 0, 1, 0);
    made->addInt("preset", 0, 100, 0);
    return made;
}
inline PannerObject* addRoundPlacerV5(ExtensionTest::MixerObject& owner, bool objectMode)
{
    PannerObject* made = addPanner(owner, u"RoundPlacer V5");
    const char* floats[] = { "PanPosCenterX", "PanPosCenterY", "PanPosCenterZ", "PanLfeGain", "PanRotation",
        "SignalTiltY", "SignalTiltX", "PanOrbit", "PanCounterShot", "PanRadius", "PanScaleX", "PanScaleY",
        "centerDistribution", "frontDivergence", "rearDivergence", "frontRearDivergence", "bottomTopDivergence" };
    for (const char* name : floats)
        made->addFloat(name, 0, 1, 0, 0);
    made->value("PanPosCenterX")->setNormalized(0.4f, false);
    made->value("PanPosCenterY")->setNormalized(0.45f, false);
    made->value("PanPosCenterZ")->setNormalized(0.3f, false);
    made->value("PanScaleX")->setNormalized(0.25f, false);
    made->value("PanScaleY")->setNormalized(0.2f, false);
    made->value("PanRotation")->setNormalized(0.05f, false);
    made->value("frontDivergence")->setNormalized(0.6f, false);
    made->value("rearDivergence")->setNormalized(0.4f, false);
    made->addInt("ElevationOn", 0, 1, 1);
    made->addInt("ElevationMode", 0, 7, 0);
    if (objectMode)
        made->addInt("ObjectMode", 0, 1, 0);
    made->addFloat("ObjectSize", 0, 1, 0.1f, 0);
    made->addInt("ObjectSpeakerSnap", 0, 1, 0);
    made->addInt("ZoneMode", 0, 1, 0);
    made->addFloat("DistanceScale", 0, 1, 0.5f, 0);
    made->addInt("bypass", 0, 1, 0);
    made->addInt("preset", 0, 100, 0);
    return made;
}

} // namespace PanelTest
