/*
 * Fills the value list from a plug-in object's tree, and on a rebind empties it first so that
 * earlier values are not listed twice.
 */
#include "extension/model/KIV_PluginParameters.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_PluginParameters::KIV_PluginParameters(IMixerObject* plugin, FUnknown* hostContext)
    : KIV_SubDevice(plugin, hostContext, nullptr)
{
    addAllValues(plugin, m_includeOwn);
}

void KIV_PluginParameters::rebind()
{
    removeAllValues();
    // A change made through setIncludeOwn takes effect here; the constructor ran with false.
    addAllValues(currentObject(), m_includeOwn);
}
