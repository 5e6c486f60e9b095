#pragma once

#include "extension/tests/support/MixerObject.h"

#include "base/modules/trackmixer/IChannelStrip.h"

#include <cstring>

namespace ExtensionTest {

// The channel strip of a test channel (a facet, MixerObject::addFacet): its slots and
// modules are the channel's parts of that name at any depth. The channel outlives it.
class ChannelStrip final : public FObject, public TrackMixer::IChannelStrip {
    QM_REFCOUNT_METHODS(FObject)
public:
    explicit ChannelStrip(MixerObject& channel)
        : m_channel(channel)
    {
    }
    tresult queryInterface(const FUID& iid, void** obj) override
    {
        if (answerInterface<TrackMixer::IChannelStrip>(iid, this, obj))
            return kResultOk;
        return FObject::queryInterface(iid, obj);
    }
    TrackMixer::IMixerObject* getStripChild(const char8* name) override { return name ? find(m_channel, name) : nullptr; }

private:
    static TrackMixer::IMixerObject* find(TrackMixer::IMixerObject& object, const char8* name)
    {
        for (int32 index = 0; index < object.countChildren(); ++index) {
            TrackMixer::IMixerObject* child = object.getChild(index);
            if (std::strcmp(child->getObjectName(), name) == 0)
                return child;
            if (TrackMixer::IMixerObject* found = find(*child, name))
                return found;
        }
        return nullptr;
    }

    MixerObject& m_channel;
};

} // namespace ExtensionTest
