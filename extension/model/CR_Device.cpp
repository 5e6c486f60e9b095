/*
 * Answers questions about the host's mixer channels and their output routing, and clears solo and
 * listen states. Channels are found by walking the mixer tree for a part of their identifier, and
 * their routing is read into a new list on each call, so no routing is cached.
 * connectedPortCount(), routingIndexOfPort() and spansPortBlocks() share walkRouting() and differ
 * only in their visitor.
 */
#include "extension/model/CR_Device.h"

#include "extension/model/MixerChildLookup.h"
#include "extension/model/SpeakerArrangementNames.h"

#include "base/core/string/String.h"
#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostPort.h"
#include "base/modules/host/IHostPortList.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/modules/trackmixer/IRoutingList.h"
#include "base/runtime/valueobjects/IValue.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>
#include <utility>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// Works on lower-case copies. Neither pointer may be null, which findNthMixerChannel() checks
// beforehand; an empty text matches every identifier.
bool containsIgnoringCase(const char8* identifier, const char8* text)
{
    std::string haystack(identifier);
    std::string needle(text);
    const auto lower = [](std::string& word) {
        std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    };
    lower(haystack);
    lower(needle);
    return haystack.find(needle) != std::string::npos;
}

// A fresh routing list filled with channel's output routing, or null.
OPtr<IRoutingList> outputRoutingOf(FUnknown* hostContext, IMixerObject* channel)
{
    OPtr<IRoutingList> list = queryHostService<IRoutingList>(hostContext);
    OPtr<IChannelRouting> routing = adoptRef(queryInterfaceOf<IChannelRouting>(channel));
    if (!list || !routing || routing->getOutputRouting(list.get()) != kResultOk)
        return nullptr;
    return list;
}

} // namespace

CR_Device::CR_Device(FUnknown* hostContext)
    : m_hostContext(hostContext)
    , m_mixer(JLU::findHostMixerObject(hostContext, "PLX Mixer"))
    , m_controlRoom(JLU::findHostMixerObject(hostContext, "PLX Control Room"))
    , m_ports(queryHostService<IHostPortList>(hostContext))
{
}

int32 CR_Device::getOutputSelect()
{
    IValue* select = m_controlRoom ? m_controlRoom->findValue("outputSelect") : nullptr;
    // 0 stands both for the first output and for a missing control room or value.
    return select ? select->getValue() : 0;
}

bool CR_Device::isSpeakerOutUnrouted()
{
    // The selection is a zero-based position among the matching channels, so 1 asks for the second
    // one. A channel that is not found counts as unrouted.
    IMixerObject* speakers = findNthMixerChannel(m_controlRoom.get(), "SpeakerOutChannel", getOutputSelect());
    return !speakers || connectedPortCount(speakers) == 0;
}

// Calls visit with port, speaker mask and index for each entry until it returns false. The result
// only tells whether the routing could be read, not whether the visitor stopped early.
template<class Visit>
bool CR_Device::walkRouting(IMixerObject* channel, Visit visit)
{
    OPtr<IRoutingList> list = outputRoutingOf(m_hostContext.get(), channel);
    if (!list)
        return false;
    for (int32 index = 0; index < list->countEntries(); ++index) {
        if (!visit(list->getPort(index), list->getSpeakerMask(index), index))
            break;
    }
    return true;
}

int32 CR_Device::connectedPortCount(IMixerObject* channel)
{
    int32 count = 0;
    walkRouting(channel, [&count](IHostPort* port, uint64, int32) {
        // An entry may have no port, so this can be less than the number of entries.
        count += port ? 1 : 0;
        return true;
    });
    return count;
}

bool CR_Device::routesToPort(IHostPort* port, IMixerObject* channel)
{
    return port && channel && routingIndexOfPort(port, channel) >= 0;
}

int32 CR_Device::routingIndexOfPort(IHostPort* port, IMixerObject* channel, uint64* mask)
{
    int32 found = -1;
    if (!port)
        return found;
    walkRouting(channel, [&](IHostPort* entry, uint64 entryMask, int32 index) {
        if (entry != port)
            return true;
        found = index;
        // Written only on a match, so the caller has to initialise the mask if it reads it after a
        // result of -1.
        if (mask)
            *mask = entryMask;
        return false;
    });
    return found;
}

// The position of port among the visible audio ports, not in the whole host list. If the list
// holds a hidden audio port, then A, then B, all audio, B gets 1. Null, hidden, non-audio and
// unlisted ports give -1.
int32 CR_Device::audioPortIndex(IHostPort* port)
{
    if (!port || !m_ports)
        return -1;
    int32 visible = 0;
    for (int32 index = 0; index < m_ports->countPorts(); ++index) {
        IHostPort* candidate = m_ports->getPort(index);
        if (!candidate || !candidate->isKind(IHostPort::kAudioKind) || candidate->isHidden())
            continue;
        if (candidate == port)
            return visible;
        ++visible;
    }
    return -1;
}

// False only when at least one routed port has a visible position and all such ports share a
// block. With a block size of 8, for example, positions 6 and 7 both fall in block 0, while 7 and
// 8 fall in blocks 0 and 1 and give true.
bool CR_Device::spansPortBlocks(IMixerObject* channel)
{
    int32 firstBlock = -1;
    bool spans = false;
    const bool routed = channel && walkRouting(channel, [&](IHostPort* port, uint64, int32) {
        const int32 place = port ? audioPortIndex(port) : -1;
        if (place < 0)
            return true;
        const int32 block = place / kPortBlockSize;
        if (firstBlock < 0)
            firstBlock = block;
        // A later port cannot reset this, because the walk ends at the first port from another
        // block.
        spans = block != firstBlock;
        return !spans;
    });
    // No channel, no readable routing and no port with a visible position all count as spanning.
    return !routed || spans || firstBlock < 0;
}

void CR_Device::clearSoloListen(int32 flags)
{
    OPtr<IMixerObject> mixer = JLU::findHostMixerObject(m_hostContext.get(), "Mixer");
    if (!mixer)
        return;
    for (int32 index = 0; index < mixer->countChildren(); ++index) {
        IMixerObject* channel = mixer->getChild(index);
        if (!channel)
            continue;
        // The flags combine: 1 clears solo, 2 clears listen, 3 clears both. Channels that lack a
        // value are skipped.
        for (const auto& [bit, name] : { std::pair<int32, const char8*> { 1, "solo" }, { 2, "listen" } }) {
            IValue* value = (flags & bit) != 0 ? channel->findValue(name) : nullptr;
            if (value)
                value->setValueNotify(0, true);
        }
    }
}

IMixerObject* findNthMixerChannel(IMixerObject* object, const char8* text, int32 n)
{
    IMixerObject* channels = JLU::findChildByName(object, "Channels");
    if (!channels || !text)
        return nullptr;
    int32 count = 0;
    for (int32 index = 0; index < channels->countChildren(); ++index) {
        IMixerObject* channel = channels->getChild(index);
        const char8* identifier = channel ? channel->getIdentifier() : nullptr;
        if (!identifier || !containsIgnoringCase(identifier, text))
            continue;
        // Only matching channels advance the count, so n = 1 returns the second match however many
        // others lie between. A negative n never matches and ends in null.
        if (count++ == n)
            return channel;
    }
    return nullptr;
}

IMixerObject* findMixerChannel(IMixerObject* object, const char8* text)
{
    return findNthMixerChannel(object, text, 0);
}

// Joins the masks of all entries: 0x3 and 0xC give 0xF. Without a readable routing the result is
// 0.
uint64 outputSpeakerMask(FUnknown* hostContext, IMixerObject* channel)
{
    OPtr<IRoutingList> list = outputRoutingOf(hostContext, channel);
    uint64 mask = 0;
    for (int32 index = 0; list && index < list->countEntries(); ++index)
        mask |= list->getSpeakerMask(index);
    return mask;
}

void outputArrangementName(FUnknown* hostContext, IMixerObject* channel, String& name)
{
    name.assign("");
    // Tells an unreadable routing, which leaves the name empty, from one with a mask of 0, which
    // is still looked up.
    if (OPtr<IRoutingList> list = outputRoutingOf(hostContext, channel); !list)
        return;
    name.assign(getSpeakerArrangementName(outputSpeakerMask(hostContext, channel)));
}
