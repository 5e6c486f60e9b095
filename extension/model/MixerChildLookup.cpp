/*
 * Finds host mixer objects by exact name, either among an object's direct children or through the
 * host's object tree, and compares wide text with narrow text. A failed lookup gives null at every
 * stage, so the results can be passed on from one lookup to the next.
 */
#include "extension/model/MixerChildLookup.h"

#include "base/modules/host/IHostObjectTree.h"
#include "base/modules/host/IHostServiceDirectory.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using Quillmark::TrackMixer::IMixerObject;

namespace JLU {

IMixerObject* findChildByName(IMixerObject* object, const char8* name)
{
    if (!object || !name)
        return nullptr;
    for (int32 index = 0; index < object->countChildren(); ++index) {
        IMixerObject* child = object->getChild(index);
        // Children that are null or have no identifier are skipped and do not end the search.
        const char8* childName = child ? child->getIdentifier() : nullptr;
        if (childName && std::strcmp(childName, name) == 0)
            return child;
    }
    return nullptr;
}

bool textEquals(const char16* wide, const char8* narrow)
{
    if (!wide || !narrow)
        return false;
    for (; *wide && *narrow; ++wide, ++narrow) {
        // The cast to unsigned char prevents sign extension: where char is signed, byte 0xE9 would
        // otherwise widen to 0xFFE9 and not match 0x00E9.
        if (*wide != char16(static_cast<unsigned char>(*narrow)))
            return false;
    }
    // The loop stops at the shorter text's end, so both must end here; "Pan" against "Panner"
    // stops at the second "n" and is unequal.
    return *wide == 0 && *narrow == 0;
}

IMixerObject* findInsertsChild(IMixerObject* object)
{
    return findChildByName(object, "Inserts");
}

IMixerObject* findPannerChild(IMixerObject* object)
{
    return findChildByName(object, "Panner");
}

IMixerObject* findChannelsChild(IMixerObject* object)
{
    return findChildByName(object, "Channels");
}

OPtr<IMixerObject> findHostMixerObject(IHostServiceDirectory* hostContext, const char8* name)
{
    const OPtr<IHostObjectTree> tree = lookupHostService<IHostObjectTree>(hostContext);
    FUnknown* child = tree ? tree->findChild(name, 0) : nullptr;
    // The tree's pointer is used without taking ownership; the reference the caller receives is
    // the one from the interface query.
    return adoptRef(queryInterfaceOf<IMixerObject>(child));
}

OPtr<IMixerObject> findHostMixerObject(FUnknown* hostContext, const char8* name)
{
    const OPtr<IHostObjectTree> tree = queryHostService<IHostObjectTree>(hostContext);
    FUnknown* child = tree ? tree->findChild(name, 0) : nullptr;
    return adoptRef(queryInterfaceOf<IMixerObject>(child));
}

} // namespace JLU
