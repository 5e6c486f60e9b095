/*
 * Builds one insert slot top down: it finds or creates the inserts part, adds the slot with its
 * switches and choice lists, then hangs the plug-in and its parameters below. Start values are set
 * with a false second argument, as part of the setup. The order of the addValue calls is the order
 * in which the slot keeps its values.
 */
#include "host/mixer/HostInsertPlugin.h"

#include "host/mixer/HostChoiceValue.h"
#include "host/mixer/HostMixer.h"
#include "host/mixer/HostMixerObject.h"

#include "base/core/object/OPtr.h"
#include "base/runtime/valueobjects/UIntValue.h"
#include "base/runtime/valueobjects/UValue.h"

#include <iterator>

using namespace Quillmark;

namespace hostsim {

namespace {

constexpr const char* kInsertPresets[] = { "Default", "Soft", "Hard" };
constexpr float kParameterMinimum = 0;
constexpr float kParameterMaximum = 100;
constexpr float kParameterStart = 50;

void addSwitch(HostMixerObject& object, const char* name, int32 initial)
{
    object.addValue(name, adoptRef(new UValue)).setValueNotify(initial, false);
}

} // namespace

HostMixerObject& addInsertPlugin(HostMixerObject& channel, const std::string& name, int parameterCount)
{
    HostMixerObject* inserts = channel.part(HostMixer::kInserts);
    // A channel without inserts gets the part here, so callers need not prepare one. Each slot has
    // the same name, so looking up "Slot" by name gives the first.
    HostMixerObject& slot = inserts ? inserts->addObject("Slot") : channel.addObject(HostMixer::kInserts).addObject("Slot");
    addSwitch(slot, "on", 1);
    addSwitch(slot, "bypass", 0);
    OPtr<HostChoiceValue> effect = adoptRef(new HostChoiceValue);
    effect->choices().addEntry("No Effect", 0);
    effect->choices().addEntry(name, 1);
    effect->showTitleAsText();
    effect->setValueNotify(1, false);
    slot.addValue(HostMixer::kEffectType, std::move(effect));
    addSwitch(slot, "edit", 0);
    OPtr<HostChoiceValue> presets = adoptRef(new HostChoiceValue);
    // Tags count from 0 in array order, so "Hard" gets 2, the same as the upper bound given to
    // "preset" below.
    for (int32 tag = 0; tag < int32(std::size(kInsertPresets)); ++tag)
        presets->choices().addEntry(kInsertPresets[tag], tag);
    slot.addValue("preset", adoptRef(new UIntValue(0, int32(std::size(kInsertPresets)) - 1)));
    slot.addValue("soundshelfPresetSyncronous", std::move(presets));
    addSwitch(slot, "readEnable", 0);
    addSwitch(slot, "writeEnable", 0);
    HostMixerObject& parameters = slot.addObject("Plugin", name).addObject("Parameters");
    for (int32 index = 0; index < parameterCount; ++index) {
        parameters.addParameter("Param " + std::to_string(index + 1), index + 1, kParameterMinimum, kParameterMaximum)
            .setFloatValue(kParameterStart, false);
    }
    return slot;
}

} // namespace hostsim
