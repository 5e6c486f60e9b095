/*
 * Scans the direct children of a mixer object for an exact name; the three public functions share
 * one helper and differ only in the name they pass.
 */
#include "extension/faderunit/MixerChildLookup.h"

#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace {

IMixerObject* findMixerChildNamed(IMixerObject* object, const char8* name)
{
    if (!object)
        return nullptr;
    const int32 count = object->countChildren();
    for (int32 index = 0; index < count; ++index) {
        IMixerObject* child = object->getChild(index);
        // A null child or one without a name is skipped, so strcmp is not called with a null
        // pointer.
        const char8* childName = child ? child->getObjectName() : nullptr;
        if (childName && std::strcmp(childName, name) == 0)
            return child;
    }
    return nullptr;
}

} // namespace

namespace JLU {

IMixerObject* findInsertsChild(IMixerObject* object)
{
    return findMixerChildNamed(object, "Inserts");
}

IMixerObject* findPannerChild(IMixerObject* object)
{
    return findMixerChildNamed(object, "Panner");
}

IMixerObject* findChannelsChild(IMixerObject* object)
{
    return findMixerChildNamed(object, "Channels");
}

} // namespace JLU
