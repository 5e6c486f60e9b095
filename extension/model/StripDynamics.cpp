/*
 * Fills a dynamics part's value list from a table searched by the text of the slot's "effectType".
 * bindStripDynamics puts down the two fixed positions and leaves the rest to rebindStripDynamics,
 * which can run again when the effect changes. The part's current object is the state they share:
 * values are looked up on it, so the first binding switches it to the module and back.
 */
#include "extension/model/StripDynamics.h"

#include "extension/model/KIV_ChParameters.h"
#include "extension/model/MixerChildLookup.h"

#include "base/core/object/OPtr.h"
#include "base/modules/trackmixer/IChannelStrip.h"
#include "base/modules/trackmixer/IMixerObject.h"
#include "base/runtime/valueobjects/IValue.h"

using namespace Quillmark;
using namespace Quillmark::TrackMixer;

namespace {

// The buffer the host writes an effect's name into, in UTF-16 units.
constexpr int32 kEffectNameLength = 128;

void bindDynamicsParameter(KIV_ChParameters& part, const StripDynamicsParameter& parameter)
{
    if (parameter.name) {
        part.addValueByName(parameter.name);
        return;
    }
    // With id 5240 and fallback 4241, an object without 5240 gets 4241 at the same position.
    if (parameter.fallbackId != 0 && !part.currentObject()->findValueById(parameter.id)) {
        part.addValueById(parameter.fallbackId);
        return;
    }
    part.addValueById(parameter.id);
}

} // namespace

int32 bindStripDynamics(KIV_ChParameters& part, IMixerObject* channel, const StripDynamicsTable& table)
{
    part.setCurrentObject(channel);
    OPtr<IChannelStrip> strip = adoptRef(queryInterfaceOf<IChannelStrip>(channel));
    if (strip)
        part.setCurrentObject(strip->getStripChild(table.slot));
    if (part.currentObject()) {
        part.addValueByName("on");
        part.addValueByName("effectType");
    }
    IMixerObject* slot = part.currentObject();
    if (strip)
        part.setCurrentObject(strip->getStripChild(table.module));
    const int32 effectKind = rebindStripDynamics(part, table, 0);
    part.setCurrentObject(slot);
    return effectKind;
}

int32 rebindStripDynamics(KIV_ChParameters& part, const StripDynamicsTable& table, int32 effectKind)
{
    // Cut before the early returns, so no parameter of the previous effect outlives a failed
    // rebind; position 1, read below, survives.
    part.cutValues(kStripDynamicsFixedCount);
    if (!part.currentObject())
        return effectKind;
    KIV_Value* type = part.value(1);
    if (!type || !type->hostValue())
        return 0;
    char16 text[kEffectNameLength] = {};
    int32 length = kEffectNameLength;
    type->hostValue()->getTextBuffer(text, &length);
    for (size_t index = 0; index < table.effects.size(); ++index) {
        const StripDynamicsEffect& effect = table.effects[index];
        if (!JLU::textEquals(text, effect.name))
            continue;
        for (const StripDynamicsParameter& parameter : effect.parameters)
            bindDynamicsParameter(part, parameter);
        part.addValueByName("preset");
        part.addValueByName("bypass");
        // Counted from 1, since 0 means no match.
        return int32(index) + 1;
    }
    return 0;
}
