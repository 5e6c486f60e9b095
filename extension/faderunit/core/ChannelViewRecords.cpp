/*
 * Picks the records a unit's channel-view buttons work on and writes a recorded selection back to
 * the mixer. The accessors return references into SharedState for a linked unit and into its own
 * StripMap otherwise, so linked units share one set. selectRecorded goes through the mixer's
 * children and leaves each write to setChannelSelected.
 */
#include "extension/faderunit/core/ChannelViewRecords.h"

#include "extension/faderunit/core/SharedState.h"
#include "extension/faderunit/core/StripMap.h"
#include "extension/model/MixerChildLookup.h"

#include "base/modules/trackmixer/IConsoleDevice.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IMixerSelectionMode.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using Quillmark::TrackMixer::IConsoleDevice;
using Quillmark::TrackMixer::IMixerObject;

namespace {

// The mixer's selection mode while the channel-view buttons write a selection.
constexpr int32 kRecordSelectionMode = 3;

bool recordsLinked(const JLU::StripMap& map)
{
    return JLU::SharedState::instance().isLinked(map.unitIndex);
}

} // namespace

namespace JLU::ChannelViewRecords {

// The link is tested at each call, here and in the accessors below, so fetch the reference again
// after linking changes instead of keeping it.
String& currentAgent(StripMap& map)
{
    return recordsLinked(map) ? SharedState::instance().agentText : map.agentText;
}

std::vector<uint32>& hiddenRecord(StripMap& map)
{
    return recordsLinked(map) ? SharedState::instance().idList1 : map.idList1;
}

std::vector<uint32>& selectionRecord(StripMap& map)
{
    return recordsLinked(map) ? SharedState::instance().idList2 : map.idList2;
}

IPtr<FUnknown>& leftAnchor(StripMap& map)
{
    return recordsLinked(map) ? SharedState::instance().firstObject : map.firstObject;
}

IPtr<FUnknown>& rightAnchor(StripMap& map)
{
    return recordsLinked(map) ? SharedState::instance().lastObject : map.lastObject;
}

OPtr<IMixerObject> mixer(IHostServiceDirectory* hostContext)
{
    return findHostMixerObject(hostContext, "Mixer");
}

void setChannelSelected(IHostServiceDirectory* hostContext, IMixerObject* channel, bool selected, bool notify)
{
    IValue* value = channel ? channel->findValue("selected") : nullptr;
    const OPtr<IMixerObject> channels = mixer(hostContext);
    // Checked before the selection mode is touched, so this early return has nothing to restore.
    if (!value || !channels)
        return;
    // The interface is optional: without it the value is still written, under whatever mode the
    // mixer has.
    const OPtr<TrackMixer::IMixerSelectionMode> modes
        = adoptRef(queryInterfaceOf<TrackMixer::IMixerSelectionMode>(channels.get()));
    const int32 old = modes ? modes->getSelectionMode() : 0;
    if (modes)
        modes->setSelectionMode(kRecordSelectionMode);
    value->setValueNotify(selected ? 1 : 0, notify);
    // The mode belongs to the whole mixer, so the former one is put back after each write.
    if (modes)
        modes->setSelectionMode(old);
}

void selectRecorded(IHostServiceDirectory* hostContext, const std::vector<uint32>& record, bool notify)
{
    const OPtr<IMixerObject> channels = mixer(hostContext);
    if (!channels)
        return;
    const int32 count = channels->countChildren();
    // Entries match children by position, and nonzero means selected. With 5 children and the
    // record 1, 0, 7, children 0 and 2 are selected, 1 is deselected, and 3 and 4 are not written.
    for (int32 index = 0; index < count && size_t(index) < record.size(); ++index)
        setChannelSelected(hostContext, channels->getChild(index), record[size_t(index)] != 0, notify);
}

bool isHidden(IConsoleDevice* consoleDevice, IMixerObject* channel)
{
    // A testChannel result of 0 means yes here; a null device or channel counts as not hidden.
    return consoleDevice && channel && consoleDevice->testChannel(channel, "hidden") == 0;
}

} // namespace JLU::ChannelViewRecords
