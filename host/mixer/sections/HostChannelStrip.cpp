/*
 * Finds a strip part by searching the tree of objects below a channel for an identifier.
 */
#include "host/mixer/sections/HostChannelStrip.h"

#include "host/parameters/HostMixerObject.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace hostsim {

namespace {

IMixerObject* findStripPart(IMixerObject& object, const char8* name)
{
    // A child is tested before its own descendants, and those before the next sibling, so a match
    // deep inside the first child wins over a second child of that name.
    for (int32 index = 0; index < object.countChildren(); ++index) {
        IMixerObject* child = object.getChild(index);
        if (!child)
            continue;
        if (std::strcmp(child->getIdentifier(), name) == 0)
            return child;
        if (IMixerObject* found = findStripPart(*child, name))
            return found;
    }
    return nullptr;
}

} // namespace

tresult HostChannelStrip::queryInterface(const FUID& iid, void** obj)
{
    if (answerInterface<IChannelStrip>(iid, this, obj))
        return kResultOk;
    return FObject::queryInterface(iid, obj);
}

IMixerObject* HostChannelStrip::getStripChild(const char8* name)
{
    // The null test protects strcmp; the channel's own identifier is not compared.
    return name ? findStripPart(m_channel, name) : nullptr;
}

} // namespace hostsim
