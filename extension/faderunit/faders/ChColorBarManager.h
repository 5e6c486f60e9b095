#pragma once

#include "extension/faderunit/base/StripSlotTarget.h"

#include "base/core/object/FObject.h"
#include "base/core/object/IPtr.h"

#include <map>

namespace Quillmark {
class IHostServiceDirectory;
}

class KIV_Device;

namespace JLU {

class ChColorBar;

// The sixteen colour bars of a fader unit by area id (10-25), and a channel-slot target of
// the unit's console device that gives each bar its strip's channel. Main thread only.
class ChColorBarManager : public Quillmark::FObject, public StripSlotTarget {
    QM_CLASS(ChColorBarManager, FObject)
    QM_REFCOUNT_METHODS(FObject)
public:
    // Made out of line, so that its users need not know the bars.
    ChColorBarManager();
    // Lets the bars go in the order of their area ids.
    ~ChColorBarManager() override;

    // Answers IChannelSlotTarget besides the ids of the object.
    Quillmark::tresult queryInterface(const Quillmark::FUID& iid, void** obj) override;

    // Makes the bar of each strip without channel, keeping one already there. The device may
    // be null; it outlives the manager.
    void build(Quillmark::IHostServiceDirectory* hostContext, KIV_Device* device);
    // Every bar sends its colour, strips 0 to 15 in order.
    void sendColours();
    // The bar of the strip, or null.
    ChColorBar* bar(Quillmark::int32 strip) const;

    // The strip's bar takes the channel and sends its colour; kInvalidArgument without a
    // bar. The slot flags are not used.
    Quillmark::tresult setSlotChannel(Quillmark::int32 slot, Quillmark::TrackMixer::IMixerObject* channel,
        Quillmark::int32 slotFlags) override;
    // Changes nothing: the bars keep their channels until the slots are assigned again. 0.
    Quillmark::tresult clearSlots() override;

private:
    std::map<Quillmark::uint8, Quillmark::IPtr<ChColorBar>> m_bars;
};

} // namespace JLU
