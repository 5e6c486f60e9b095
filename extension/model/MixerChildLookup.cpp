#include "extension/faderunit/MixerChildLookup.h"

#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

IMixerObject* findMixerChild(IMixerObject* object, const char8* name)
{
    if (!object || !name)
        return nullptr;
    const int32 count = object->countChildren();
    for (int32 index = 0; index < count; ++index) {
        IMixerObject* child = object->getChild(index);
        const char8* childName = child ? child->getObjectName() : nullptr;
        if (childName && std::strcmp(childName, name) == 0)
            return child;
    }
    return nullptr;
}

IMixerObject* findInsertsChild(IMixerObject* object)
{
    return findMixerChild(object, "Inserts");
}

IMixerObject* findPannerChild(IMixerObject* object)
{
    return findMixerChild(object, "Panner");
}

IMixerObject* findChannelsChild(IMixerObject* object)
{
    return findMixerChild(object, "Channels");
}

OPtr<IMixerObject> findHostMixerObject(IHostServiceDirectory* hostContext, const char8* name)
{
    const OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(hostContext);
    FUnknown* child = tree ? tree->findChild(name, 0) : nullptr;
    return adoptRef(queryInterfaceOf<IMixerObject>(child));
}

} // namespace JLU
