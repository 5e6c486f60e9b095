/*
 * Binds the values of a channel's insert section and gathers its plug-ins. Both constructors end
 * in bind() and differ only in the child identifier and the ids they pass.
 */
#include "extension/model/KIV_Inserts.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

#include <cstring>

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Inserts::KIV_Inserts(IMixerObject* object, FUnknown* hostContext)
    : KIV_ChParameters(object, hostContext, "Inserts")
{
    bind(object, "Slot", nullptr, 0);
}

KIV_Inserts::KIV_Inserts(
    IMixerObject* object, FUnknown* hostContext, const char8* pluginIdentifier, const int32* ids, int32 idCount)
    : KIV_ChParameters(object, hostContext, "Inserts")
{
    bind(object, pluginIdentifier, ids, idCount);
}

void KIV_Inserts::bind(IMixerObject* object, const char8* pluginIdentifier, const int32* ids, int32 idCount)
{
    IMixerObject* inserts = currentObject();
    if (!inserts)
        return;
    // The bypass value and the ids belong to the object, not to its "Inserts", so the current
    // object is switched for them and then restored.
    setCurrentObject(object);
    addValueByName("inserts:bypass");
    addValuesById(ids, idCount);
    setCurrentObject(inserts);
    for (int32 index = 0; index < inserts->countChildren(); ++index) {
        IMixerObject* child = inserts->getChild(index);
        // Only matching children are counted: if the second of three does not match, the third
        // becomes plugin(1).
        if (child && std::strcmp(child->getIdentifier(), pluginIdentifier) == 0)
            m_plugins.add(IPtr<KIV_Plugin>(adoptRef(new KIV_Plugin(child, hostContext())).get()));
    }
}

KIV_Plugin* KIV_Inserts::plugin(int32 index)
{
    return index >= 0 && index < countPlugins() ? m_plugins.at(index).get() : nullptr;
}
