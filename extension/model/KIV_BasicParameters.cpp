#include "extension/model/KIV_BasicParameters.h"

#include "extension/model/KIV_Value.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IMixerObject.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

KIV_BasicParameters::KIV_BasicParameters(IMixerObject* channel, FUnknown* hostContext)
    : KIV_ChParameters(channel, hostContext, nullptr)
{
    addValuesByName(kNames.data(), kFirstFilterPosition);
    selectChild("InputFilter", -1);
    addValuesByName(kNames.data() + kFirstFilterPosition, int32(kNames.size()) - kFirstFilterPosition);
    setCurrentObject(channel);
    if (value(kInputPosition) || !channel)
        return;
    selectChild("MidiChannel", -1);
    IMixerObject* midi = currentObject();
    if (IValue* input = midi != channel ? midi->findValue("input") : nullptr)
        replaceValue(kInputPosition, input, midi->getValueName(input));
    setCurrentObject(channel);
}
