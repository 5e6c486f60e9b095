/*
 * Both constructors let the base settle the current object first, then bind the names in kNames
 * order; without an object the value list stays empty.
 */
#include "extension/model/KIV_Plugin.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_Plugin::KIV_Plugin(IMixerObject* slot, FUnknown* hostContext)
    : KIV_SubDevice(slot, hostContext, nullptr)
{
    bindSlot();
}

KIV_Plugin::KIV_Plugin(IMixerObject* object, FUnknown* hostContext, const char8* childName)
    : KIV_SubDevice(object, hostContext, childName)
{
    bindSlot();
}

void KIV_Plugin::bindSlot()
{
    if (currentObject())
        addValuesByName(kNames.data(), int32(kNames.size()));
}
